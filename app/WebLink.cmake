# SPDX-License-Identifier: MIT
# How a program of the game's is linked for a browser page: the game, and the start-up
# yardstick it is measured against (bench/web), the same way.
function(kronsel_web_link target)
    # The message boxes and the rules window wait in exec(), which in a browser only
    # Asyncify can do; the stack it saves grows with the windows open over each other.
    target_link_options(${target} PRIVATE "SHELL:-sASYNCIFY" "SHELL:-sASYNCIFY_STACK_SIZE=65536")
    # Asyncify doubles what it instruments. The libraries that shape, rasterise, decode and
    # match, and Qt's text, painting, style and value classes, never wait in a window's
    # exec(): they are left as they are (names as the linker demangles them).
    target_link_options(${target} PRIVATE
        "SHELL:-sASYNCIFY_REMOVE=['hb_*','OT::*','AAT::*','CFF::*','FT_*','ft_*','tt_*','af_*','cff_*','ps_*','png_*','pcre2_*','inflate*','deflate*','QString::*','QByteArray::*','QStringView::*','QLocale*','QUnicodeTables::*','QTextEngine::*','QTextLayout::*','QTextLine::*','QFontEngine*','QRasterPaintEngine::*','QRasterizer*','QImage::*','QPainterPath::*','QTransform::*','QRegion::*','QRegularExpression*','qt_blend*','qt_fetch*','comp_func*','qt_memfill*','QPainter::*','QPainterPrivate::*','QPaintEngine*','QPen*','QBrush*','QColor*','QFontMetrics*','QFontDatabase*','QPixmap*','QCommonStyle::*','QWindowsStyle::*','QTextDocument*','QTextCursor*','QTextFormat*','QTextBlock*']"
        -Oz)
    # The page forbids evaluating strings as code: the bindings between C++ and the page's
    # JavaScript are made without it.
    target_link_options(${target} PRIVATE "SHELL:-sDYNAMIC_EXECUTION=0")
    # Only a browser page runs it (no Node.js, no worker), and the game allocates little: the
    # small allocator will do.
    target_link_options(${target} PRIVATE "SHELL:-sENVIRONMENT=web" "SHELL:-sMALLOC=emmalloc")
endfunction()
