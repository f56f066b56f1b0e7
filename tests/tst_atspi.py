# SPDX-License-Identifier: MIT
"""The real game as a screen reader hears it over AT-SPI: a whole game typed into it with
the keyboard, heard by a listener that follows the focus as Orca does. It must hear
the move field's name at the start, each program move and, at the end, the result;
everything the log shows but the triangle list, in the log's order; a rejected move's
error; the picture, shown by F2, saying what it shows, and its drawing's description
following the moves; the names of the two move fields when Tab brings the keyboard to
them; and the log, read line by line as its caret moves. Then the game is closed as a
player closes it and must end cleanly.

Usage (inside tests/under_atspi.sh): python3 tst_atspi.py <game executable>
Exits 77 (skipped) where pyatspi is missing.
"""
import os
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time

try:
    import pyatspi
    from gi.repository import GLib
except ImportError as missing:
    print(f"SKIPPED: pyatspi is missing ({missing}; python3-pyatspi, scripts/deps installs it)", file=sys.stderr)
    sys.exit(77)

WAIT = 60  # seconds for any one thing to be heard; a sanitized game on a loaded machine is slow
SIDES = {tuple(sorted((k, k % 9 + 1))) for k in range(1, 10)}  # the polygon's own sides
RESULT = re.compile(r"^(Победила программа|Победил игрок) со счётом \d+:\d+\.$|^Ничья! Счёт \d+:\d+\.$")
PROGRAM_MOVE = re.compile(r"^Ход программы: (\d) - (\d)$")  # said as its two points, shown «69»


class Ear:
    """What a screen reader would say: announcements (a notification shown), the focus,
    and the line under the caret as it moves in the point of focus. Like Orca it handles
    the events a moment after they come, in their order, and takes a caret or selection
    in a focused object that is not yet its point of focus for the focus itself,
    silently: then a focus event on that object says nothing."""

    SETTLE_MS = 200  # the events of one key come together; they are handled once it is over

    def __init__(self):
        self.heard = []  # ("said", text) and ("focus", name), in order
        self.selections = []  # the name of every object whose text selection changed, as it came
        self.places = {}  # where on the screen each focus of heard was: x, y, width, height
        self.changed = threading.Condition()
        self.locus = None
        self.pending = []
        self.settle = None

    def hear(self, kind, text):
        with self.changed:
            self.heard.append((kind, text))
            self.changed.notify_all()

    def event(self, e):
        try:
            source = e.source
            role = source.getRole()
            name = source.name or ""  # as it is now: a later name change must not reach back
        except Exception:  # an object gone meanwhile
            return
        if e.type.startswith("object:text-selection-changed"):
            with self.changed:
                self.selections.append(name)
        self.pending.append((e.type, e.detail1, source, role, name))
        if self.settle is not None:
            GLib.source_remove(self.settle)
        self.settle = GLib.timeout_add(self.SETTLE_MS, self.handle)

    def handle(self):
        self.settle = None
        pending, self.pending = self.pending, []
        for kind, detail1, source, role, name in pending:
            if kind.startswith("object:state-changed:showing"):
                if detail1 and role == pyatspi.ROLE_NOTIFICATION:
                    self.hear("said", name)
            elif kind.startswith("object:state-changed:focused"):
                if detail1 and source != self.locus:
                    self.locus = source
                    try:
                        box = source.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                        place = (box.x, box.y, box.width, box.height)
                    except Exception:
                        place = None
                    with self.changed:
                        self.places[len(self.heard)] = place
                    self.hear("focus", name)
            elif kind.startswith("object:text-caret-moved") or kind.startswith("object:text-selection-changed"):
                try:
                    focused = source.getState().contains(pyatspi.STATE_FOCUSED)
                except Exception:
                    continue
                if focused and source != self.locus:
                    self.locus = source
                elif focused and kind.startswith("object:text-caret-moved"):
                    try:
                        text = source.queryText()
                        line = text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)[0]
                    except Exception:
                        continue
                    self.hear("line", line.rstrip("\n"))
        return False

    def ask(self, question):
        """question() asked in the listener's own loop, as the bus wants; its answer."""
        answer = []
        done = threading.Event()

        def run():
            try:
                answer.append(question())
            except Exception as error:  # told to the asker
                answer.append(error)
            done.set()
            return False

        GLib.idle_add(run)
        if not done.wait(WAIT):
            raise Failure(f"the bus did not answer within {WAIT} s")
        if isinstance(answer[0], Exception):
            raise Failure(f"asking the bus: {answer[0]}")
        return answer[0]

    def wait_for(self, start, test, what):
        """The first heard entry from index start on that test accepts; fails after WAIT."""
        deadline = time.monotonic() + WAIT
        with self.changed:
            while True:
                for i in range(start, len(self.heard)):
                    if test(*self.heard[i]):
                        return i, self.heard[i][1]
                left = deadline - time.monotonic()
                if left <= 0:
                    raise Failure(f"not heard within {WAIT} s: {what}; heard since: {self.heard[start:]}")
                self.changed.wait(left)

    def mark(self):
        with self.changed:
            return len(self.heard)


class Failure(Exception):
    pass


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=WAIT)


def free_moves(taken):
    for a in range(0, 10):
        for b in range(a + 1, 10):
            if (a, b) not in SIDES and (a, b) not in taken:
                yield a, b


def picture_in_words(green, blue):
    """The picture's description for these connections, as the game words it: ten or
    fewer free ones named too."""
    def listed(connections):
        return ", ".join(f"{a} - {b}" for a, b in sorted(connections)) or "нет"
    free = set(free_moves(green | blue))
    words = f"Зелёные: {listed(green)}. Синие: {listed(blue)}. Свободных отрезков: {len(free)}."
    return words + (f" Свободные: {listed(free)}." if 0 < len(free) <= 10 else "")


def find(pid, test):
    """The first object of the game's accessible tree that test accepts."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            found = pyatspi.findDescendant(app, lambda x: x is not None and test(x))
            if found is not None:
                return found
    return None


def drawing_description(pid):
    """The description of the picture's drawing in the game's accessible tree, and its text,
    which a review of the screen reads."""
    drawing = find(pid, lambda x: x.getRole() == pyatspi.ROLE_IMAGE and x.name == "Рисунок")
    if drawing is None:
        return None, None
    text = drawing.queryText()
    return drawing.description, text.getText(0, text.characterCount)


def states(pid, name, role):
    """Whether the object is showing, visible and the default button; None where it is not."""
    found = find(pid, lambda x: x.name == name and x.getRole() == role)
    if found is None:
        return None
    state = found.getState()
    return tuple(state.contains(s) for s in (pyatspi.STATE_SHOWING, pyatspi.STATE_VISIBLE, pyatspi.STATE_IS_DEFAULT))


def default_buttons(pid):
    """The names of the buttons that say they are the window's default button."""
    buttons = []
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            pyatspi.findAllDescendants(app, lambda x: x is not None and x.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                       and x.getState().contains(pyatspi.STATE_IS_DEFAULT) and not buttons.append(x.name))
    return buttons


def play(ear, game, folder):
    # The main window on the screen with the keyboard in it: the first start button.
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(game.pid)],
                            check=True, capture_output=True, text=True, timeout=WAIT).stdout.split()[0]
    xdotool("windowfocus", "--sync", window)
    ear.wait_for(0, lambda kind, text: kind == "focus" and text == "Начать игру (прогр. ходит первой)",
                 "the first start button focused")
    # Before any game the reader has seen the «П» mark there, empty; no button, the focused
    # one neither, says it is the default: Enter presses only the focused one.
    if ear.ask(lambda: states(game.pid, "", pyatspi.ROLE_LABEL)) is None:
        raise Failure("the program's mark is not there, empty, before the first game")
    if ear.ask(lambda: default_buttons(game.pid)):
        raise Failure(f"default buttons before the game: {ear.ask(lambda: default_buttons(game.pid))}")

    # The program moves first; the player answers with the first free connection each time.
    mark = ear.mark()
    xdotool("key", "Return")
    # The start hands the keyboard to the move field, which says its name; a caret of the
    # field cleared before its focus would have made it silent.
    ear.wait_for(mark, lambda kind, text: kind == "focus" and text == "Ход игрока", "the move field's name at the start")
    # The mark, shown before the reader asked, is showing and visible to it once named.
    deadline = time.monotonic() + WAIT
    while (mark_states := ear.ask(lambda: states(game.pid, "П", pyatspi.ROLE_LABEL))) != (True, True, False):
        if time.monotonic() > deadline:
            raise Failure(f"the program's mark after the start (showing, visible, default): {mark_states}")
        time.sleep(0.2)
    taken = set()
    said_lines = []  # every line announced but the program's moves, in order
    heard_moves = []
    for move in range(1, 19):
        _, text = ear.wait_for(mark, lambda kind, text: kind == "said" and PROGRAM_MOVE.match(text.split("\n")[-1]),
                               f"the program's move {move}")
        lines = text.split("\n")
        a, b = map(int, PROGRAM_MOVE.match(lines[-1]).groups())
        heard_moves.append((a, b))
        taken.add((min(a, b), max(a, b)))
        said_lines += lines[:-1]
        if move == 3:
            # The player's last move was made by the move button: as it went off, the focus
            # passed through the program's field to the move field, and that field told no
            # selection (a reader says «Текст не выделен»).
            ear.wait_for(button_pressed, lambda kind, text: kind == "focus" and text == "Ход игрока",
                         "the move field after the move button")
            time.sleep(0.5)
            with ear.changed:
                told = [name for name in ear.selections[selections_before:] if name == "Ход программы"]
            if told:
                raise Failure(f"the program's field told {len(told)} selection changes as the focus passed")
            # "Where am I" in the move field tells the number above it.
            field = ear.ask(lambda: (lambda f: (f.name, f.description))(find(game.pid, lambda x: x.name == "Ход игрока")))
            if field != ("Ход игрока", "Ваш ход № 3"):
                raise Failure(f"the move field's name and description: {field}")
        if move == 1:
            # A side of the polygon is refused, and the error said.
            mark = ear.mark()
            xdotool("type", "--delay", "30", "12")
            xdotool("key", "space")
            ear.wait_for(mark, lambda kind, text: kind == "said" and text == "Ошибка ввода! Эти точки нельзя соединить!",
                         "the error of a move along a side")
            # F2 shows the picture, which takes no keyboard: it says that it is shown and
            # what it shows.
            mark = ear.mark()
            xdotool("key", "F2")
            shown = f'Рисунок "Кронсель" открыт. {picture_in_words({(a, b)}, set())}'
            ear.wait_for(mark, lambda kind, text: kind == "said" and text == shown, "the picture shown, in words")
        if len(taken) >= 26:
            # Near the end the picture names the connections left, in its description and
            # in the text a review of the screen reads.
            program_moves = {tuple(sorted(m)) for m in heard_moves}
            near_end = picture_in_words(program_moves, taken - program_moves)
            deadline = time.monotonic() + WAIT
            while (words := ear.ask(lambda: drawing_description(game.pid))) != (near_end, near_end):
                if time.monotonic() > deadline:
                    raise Failure(f"the picture's words near the end: {words}, not {near_end!r}")
                time.sleep(0.2)
        a, b = next(free_moves(taken))
        taken.add((a, b))
        mark = ear.mark()
        xdotool("type", "--delay", "30", f"{a}{b}")
        if move == 2:
            xdotool("key", "Tab")
            ear.wait_for(mark, lambda kind, text: kind == "focus" and text == "Походить", "the move button")
            button_pressed = ear.mark()
            with ear.changed:
                selections_before = len(ear.selections)
        xdotool("key", "space")

    # The player's 18th move ends the game: his comment, the end of the scoring, the result.
    _, text = ear.wait_for(mark, lambda kind, text: kind == "said" and RESULT.match(text.split("\n")[-1]),
                           "the result")
    lines = text.split("\n")
    said_lines += lines
    if "Конец!!! Сделаны все возможные ходы" not in lines:
        raise Failure(f"the end of the game not said: {lines}")

    # All of it is what the saved log holds, in its order, but for the triangles.
    logs = [name for name in os.listdir(folder) if name.startswith("GameLog_")]
    if len(logs) != 1:
        raise Failure(f"one saved log expected, found {logs}")
    with open(os.path.join(folder, logs[0]), encoding="cp1251", newline="") as log:
        saved = log.read().split("\r\n")[:-1]
    untold = [line for line in saved if not line.startswith("Треугольник ")]
    if said_lines != untold:
        raise Failure(f"heard lines differ from the saved log's\nheard: {said_lines}\nsaved: {untold}")
    if any(line.startswith("Треугольник ") for line in said_lines):
        raise Failure("the triangle list was said")
    if len(untold) >= len(saved):
        raise Failure("the game left no triangles to leave unsaid")
    # Each program move was announced once, as its two points.
    with ear.changed:
        said = [text for kind, text in ear.heard if kind == "said"]
    moves_said = [text.split("\n")[-1] for text in said if text.split("\n")[-1].startswith("Ход программы: ")]
    if moves_said != [f"Ход программы: {a} - {b}" for a, b in heard_moves]:
        raise Failure(f"the program's moves as announced: {moves_said}")
    print(f"heard {len(heard_moves)} program moves, {len(said_lines)} log lines, and: {lines[-1]}")

    # The keyboard comes to the move fields by Tab (the move button is off now): each says
    # its name, the program's field while it holds the program's last move.
    mark = ear.mark()
    xdotool("key", "shift+Tab")
    ear.wait_for(mark, lambda kind, text: kind == "focus" and text == "Выйти (игра будет потеряна)", "the exit button")
    for field in ("Ход игрока", "Ход программы"):
        mark = ear.mark()
        xdotool("key", "Tab")
        _, name = ear.wait_for(mark, lambda kind, text: kind == "focus", f"the focus coming to «{field}»")
        if name != field:
            raise Failure(f"Tab to «{field}»: heard the focus of «{name}»")
    # The program's field reads its move as two points, all of it selected by the Tab.
    def program_field():
        field = find(game.pid, lambda x: x.name == "Ход программы")
        text = field.queryText()
        return text.getText(0, text.characterCount), text.getSelection(0)
    last = "{} - {}".format(*heard_moves[-1])
    if ear.ask(program_field) != (last, (0, len(last))):
        raise Failure(f"the program's field read {ear.ask(program_field)}, not {last!r} selected")
    print("heard the focus of both move fields by name")

    # The picture, open all game long, describes the finished board.
    program_moves = {tuple(sorted(m)) for m in heard_moves}
    whole = picture_in_words(program_moves, taken - program_moves)  # the program played green
    deadline = time.monotonic() + WAIT
    while (description := ear.ask(lambda: drawing_description(game.pid))[0]) != whole:
        if time.monotonic() > deadline:
            raise Failure(f"the picture's description: {description!r}, not {whole!r}")
        time.sleep(0.2)
    print("the picture's drawing described the whole board")

    # The move table, out of the Tab order, is there for a review with its rows and
    # columns: each cell under its row's and column's headings, and the program's mark «П»
    # beside the program's row.
    def table_and_mark():
        desktop = pyatspi.Registry.getDesktop(0)
        table = pyatspi.findDescendant(desktop, lambda x: x is not None and x.name == "Таблица ходов")
        mark = pyatspi.findDescendant(desktop, lambda x: x is not None and x.name == "П" and x.getRole() == pyatspi.ROLE_LABEL)
        grid = table.queryTable()
        cells = [[grid.getAccessibleAt(r, c).name for c in range(grid.nColumns)] for r in range(grid.nRows)]
        headings = ([grid.getRowDescription(r) for r in range(grid.nRows)],
                    [grid.getColumnDescription(c) for c in range(grid.nColumns)])
        first = grid.getAccessibleAt(1, 1)
        row_box = grid.getAccessibleAt(1, 0).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        mark_box = mark.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (cells, headings, grid.getRowAtIndex(first.getIndexInParent()),
                grid.getColumnAtIndex(first.getIndexInParent()), mark.getState().contains(pyatspi.STATE_SHOWING),
                mark.description, (row_box.y, row_box.height), (mark_box.y, mark_box.height))

    cells, headings, row, column, mark_showing, mark_hint, row_box, mark_box = ear.ask(table_and_mark)
    program_row = [f"{a} - {b}" for a, b in heard_moves]  # said as two points, shown «69»
    if cells[0] != ["Ход"] + [str(n) for n in range(1, 19)] or cells[1] != ["Зел"] + program_row \
            or cells[2][0] != "Син" or len(cells[2]) != 19:
        raise Failure(f"the move table over the bus: {cells}")
    if headings != (["Ход", "Зел", "Син"], cells[0]) or (row, column) != (1, 1):
        raise Failure(f"the move table's headings: {headings}, its first move at {(row, column)}")
    if not mark_showing or mark_hint != "Этот значок означает, что ряд принадлежит программе" \
            or abs((mark_box[0] + mark_box[1] / 2) - (row_box[0] + row_box[1] / 2)) > row_box[1] / 2:
        raise Failure(f"the program's mark: showing {mark_showing}, {mark_hint!r}, at {mark_box} beside {row_box}")
    print("the move table read by its rows and columns, the program's mark beside its row")

    # The log, next in the Tab order, is read line by line as its caret moves.
    mark = ear.mark()
    xdotool("key", "Tab")
    ear.wait_for(mark, lambda kind, text: kind == "focus" and text == "Лог игры", "the focus coming to the log")
    for keys, line in ((("ctrl+Home",), saved[0]), (("Down",), saved[1]), (("Down",), saved[2]),
                       (("Up",), saved[1]), (("ctrl+End",), saved[-1])):
        mark = ear.mark()
        xdotool("key", *keys)
        _, heard = ear.wait_for(mark, lambda kind, text: kind == "line", f"the log's line after {keys}")
        if heard != line:
            raise Failure(f"{keys} in the log read {heard!r}, not {line!r}")
    print("read the log line by line")

    # A review of the screen (Orca's flat review) finds the log's lines in its window by the
    # characters' places, each line as its range [start, end) is measured: the lines in the
    # view where they are drawn, one below the other, the lines scrolled away outside the
    # window (the review clips to the window, not to the view), all in order and one line
    # high each.
    def log_lines_on_screen():
        log = find(game.pid, lambda x: x.name == "Лог игры" and x.getRole() == pyatspi.ROLE_TEXT)
        view = log.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        window = find(game.pid, lambda x: x.getRole() == pyatspi.ROLE_FRAME and x.name.startswith("Логическая игра"))
        frame = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        text = log.queryText()
        places = []
        offset = 0
        while offset < text.characterCount:
            line, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
            offset = max(end, offset + 1)
            if places and places[-1][0] == (line, start):
                continue  # the line break at its end, asked for as Orca asks: the same line
            _, y, width, height = text.getRangeExtents(start, end, pyatspi.DESKTOP_COORDS)
            first = text.getCharacterExtents(start, pyatspi.DESKTOP_COORDS)
            places.append(((line, start), y, height, first[1], first[3]))
        return places, (view.y, view.height), (frame.y, frame.height)

    for keys, at_end in ((("ctrl+Home",), False), (("ctrl+End",), True)):
        mark = ear.mark()
        xdotool("key", *keys)
        ear.wait_for(mark, lambda kind, text: kind == "line", f"the log's line after {keys}")
        places, (top, height), (frame_top, frame_height) = ear.ask(log_lines_on_screen)
        # A line too long for the view is read as the view draws it, on two lines; between
        # two lines only the line break or the blank where it wraps.
        whole = ""
        log = "\n".join(saved)
        for (line, start), *_ in places:
            gap = log[len(whole):start]
            whole += (gap if gap in ("\n", " ") else "?") + line if whole else line
        if whole != log:
            raise Failure(f"the log's lines as read: {[line for (line, _), *_ in places]}")
        in_view = [k for k, (_, y, line_height, *_) in enumerate(places) if y >= top and y + line_height <= top + height]
        shown_from = len(places) - 4 if at_end else 0
        if in_view != list(range(shown_from, shown_from + 4)):
            raise Failure(f"after {keys} the log's lines in the view {top}+{height}: {in_view} of {places}")
        step = places[shown_from + 1][1] - places[shown_from][1]
        for k, (_, y, line_height, char_y, char_height) in enumerate(places):
            where = f"after {keys} the log's line {k} at {y}+{line_height}, its first character at {char_y}+{char_height}"
            if line_height != step or char_height != step or char_y != y:
                raise Failure(f"{where}: not one line {step} high: {places}")
            if k in in_view and y != places[shown_from][1] + (k - shown_from) * step:
                raise Failure(f"{where}: not where the view draws it: {places}")
            if k not in in_view and frame_top - line_height < y < frame_top + frame_height:
                raise Failure(f"{where}: scrolled away, yet in the window {frame_top}+{frame_height}")
            if k > 0 and y <= places[k - 1][1]:
                raise Failure(f"{where}: not below the line before: {places}")
    print("the log's lines placed where drawn, scrolled to either end")

    # Closed as a player closes it: the exit button, then Yes, the question's first button.
    # Yes is clicked: Qt keeps a copy of every key it shows the accessibility bus until the
    # bus answers, and a key that ends the game leaves that copy behind for LeakSanitizer.
    mark = ear.mark()
    xdotool("key", "shift+Tab", "shift+Tab", "shift+Tab")
    exit_button, _ = ear.wait_for(mark, lambda kind, text: kind == "focus" and text == "Выйти (игра будет потеряна)",
                                  "the exit button")
    xdotool("key", "space")
    at, _ = ear.wait_for(exit_button + 1, lambda kind, text: kind == "focus" and text != "Выйти (игра будет потеряна)",
                         "the exit question's buttons")
    place = ear.places.get(at)
    if not place:
        raise Failure("the exit question's button has no place on the screen")
    x, y, width, height = place
    xdotool("mousemove", "--sync", str(x + width // 2), str(y + height // 2), "click", "1")


def main():
    game_path = os.path.abspath(sys.argv[1])
    ear = Ear()
    # Name and description changes too, as every screen reader listens to them: the bus's
    # client keeps the names and descriptions it has read and learns of new ones only from them.
    for kind in ("object:state-changed:showing", "object:state-changed:focused", "object:text-caret-moved",
                 "object:text-selection-changed", "object:property-change:accessible-name",
                 "object:property-change:accessible-description"):
        pyatspi.Registry.registerEventListener(ear.event, kind)

    folder = tempfile.mkdtemp(prefix="kronsel-atspi-")
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    errors = open(os.path.join(folder, "game.err"), "w+")
    # Started after the listener is registered: the game asks the bus what is listened to.
    game = subprocess.Popen([game_path], cwd=folder, env=env, stderr=errors)
    outcome = []

    def drive():
        try:
            play(ear, game, folder)
            try:
                code = game.wait(WAIT)
            except subprocess.TimeoutExpired:
                raise Failure("the game did not end after Yes to the exit question")
            if code != 0:
                raise Failure(f"the game ended with exit code {code}")
            outcome.append(None)
        except Exception as failure:  # every failure ends the run with its message
            outcome.append(failure)
        finally:
            GLib.idle_add(pyatspi.Registry.stop)

    def killed():
        outcome.append(Failure("killed"))
        pyatspi.Registry.stop()
        return GLib.SOURCE_REMOVE

    # Killed at a time limit, the game is ended with the run.
    GLib.unix_signal_add(GLib.PRIORITY_HIGH, signal.SIGTERM, killed)
    threading.Thread(target=drive, daemon=True).start()
    pyatspi.Registry.start()
    if game.poll() is None:
        game.kill()
        game.wait()
    errors.seek(0)
    stderr = errors.read()
    errors.close()
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))
    os.rmdir(folder)
    failure = outcome[0] if outcome else Failure("the listener stopped early")
    if re.search(r"AddressSanitizer|LeakSanitizer|runtime error:", stderr):
        failure = failure or Failure("the sanitizers reported")
    if failure:
        print(f"FAIL: {failure}\nthe game's error output:\n{stderr}", file=sys.stderr)
        return 1
    print("PASS: the game heard over AT-SPI")
    return 0


if __name__ == "__main__":
    sys.exit(main())
