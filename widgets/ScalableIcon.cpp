// SPDX-License-Identifier: MIT
#include "ScalableIcon.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace {

// Answers icon requests from stored pixmaps where the size matches, and otherwise calls the
// drawing function once per size and look. Painting goes through pixmap() too, so both share the
// drawn_ cache.
class GlyphEngine : public QIconEngine {
public:
    GlyphEngine(QPixmap normal, QPixmap disabled, GlyphDrawing drawing)
        : normal_(std::move(normal)), disabled_(std::move(disabled)), drawing_(drawing)
    {
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        // Every other mode, and disabled without an image of its own, uses the normal look.
        const bool ownDisabled = mode == QIcon::Disabled && !disabled_.isNull();
        const QPixmap& classic = ownDisabled ? disabled_ : normal_;
        if (size == classic.size() || size.isEmpty())
            return classic;
        // Height sits above the look bit and width above both: 24x20 disabled gives 24 << 33 | 20
        // << 1 | 1. Empty sizes have already returned, so neither number is negative.
        const quint64 key = quint64(size.width()) << 33 | quint64(size.height()) << 1 | quint64(ownDisabled);
        if (auto it = drawn_.constFind(key); it != drawn_.constEnd())
            return *it;
        QPixmap drawn(size);
        drawn.fill(Qt::transparent);
        {
            // Scoped so that painting has ended before the pixmap is stored and returned.
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.scale(qreal(size.width()) / classic.width(), qreal(size.height()) / classic.height());
            drawing_(painter, ownDisabled ? QIcon::Disabled : QIcon::Normal);
        }
        drawn_.insert(key, drawn);
        return drawn;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // A 16x16 rect at ratio 1.5 asks for 24x24 pixels, shown over 16x16 units; the ratio is
        // set on a copy, not on the cached pixmap.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap shown = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        shown.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), shown);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State) override
    {
        if (mode == QIcon::Disabled && disabled_.isNull())
            return {};
        return {normal_.size()};
    }

    // The clone starts with an empty cache.
    QIconEngine* clone() const override { return new GlyphEngine(normal_, disabled_, drawing_); }

private:
    QPixmap normal_;
    QPixmap disabled_;
    GlyphDrawing drawing_;
    QHash<quint64, QPixmap> drawn_;
};

} // namespace

QIcon ScalableIcon(const QIcon& classic, GlyphDrawing drawing)
{
    const auto image = [&classic](QIcon::Mode mode) {
        // No sizes for a mode gives a null pixmap, which the engine reads as no disabled look.
        const QList<QSize> sizes = classic.availableSizes(mode);
        return sizes.isEmpty() ? QPixmap() : classic.pixmap(sizes.first(), 1.0, mode);
    };
    return QIcon(new GlyphEngine(image(QIcon::Normal), image(QIcon::Disabled), drawing));
}
