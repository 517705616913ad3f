"""The trace window as a screen reader meets it, over AT-SPI: the program in
a real X session (run under x_session.sh and dbus-run-session), its fields filled
and a search button pressed through the accessibility interfaces, then the
trace window's controls found by their roles and names.

    x_session.sh dbus-run-session -- python3 atspi_test.py build/qt/poisk build/cli/poisk-cli
"""

import os
import subprocess
import sys
import time
import unittest

import pyatspi
from gi.repository import GLib

PROGRAM = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else None
CLI = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else None
METHODS = [("simple", "Простой поиск"), ("bm", "Бауэр-Мур"), ("kmp", "Кнут-Морис-Пратт")]


def wait_for(what, condition, seconds=30):
    """The condition's value, once it has one; a failure after `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        # The events heard are dispatched from the main context.
        while GLib.MainContext.default().iteration(False):
            pass
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"never came: {what}")
        time.sleep(0.1)


def find(root, role, name=None):
    """The first descendant with this role (and name), or None."""
    match = pyatspi.findDescendant(
        root, lambda a: a.getRole() == role and (name is None or a.name == name))
    return match


def press(button):
    actions = button.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) in ("Press", "press", "click", "Toggle", "toggle"):
            actions.doAction(i)
            return
    raise AssertionError(f"{button.name} has no press action")


def click(accessible):
    """A click of the first mouse button at the middle of `accessible`, as a user's."""
    x, y, width, height = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    # Qt gives the extents in its device-independent pixels; the X server's
    # pointer moves in the screen's.
    scale = float(os.environ.get("QT_SCALE_FACTOR", "1"))
    pyatspi.Registry.generateMouseEvent(int((x + width // 2) * scale),
                                        int((y + height // 2) * scale), "b1c")


def inside(accessible, frame):
    """True where all of `accessible` is within `frame` on the screen."""
    x, y, width, height = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    fx, fy, fwidth, fheight = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return fx <= x and fy <= y and x + width <= fx + fwidth and y + height <= fy + fheight


def profile(method, source, pattern, stretches):
    """The rows of `poisk-cli --profile`, without its header."""
    out = subprocess.run([CLI, f"--profile={stretches}", method, source, pattern], check=True,
                         capture_output=True, text=True).stdout
    return [line.split("\t") for line in out.splitlines()[1:]]


class TraceWindowOverAtSpi(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        cls.program = subprocess.Popen([PROGRAM], env=environment)
        # The program ends with the test, however its start went.
        cls.addClassCleanup(cls.end_program)
        cls.app = wait_for("the program on the bus", lambda: cls.still_running() and next(
            (a for a in pyatspi.Registry.getDesktop(0)
             if a is not None and a.get_process_id() == cls.program.pid), None))

    @classmethod
    def still_running(cls):
        """True while the program runs; a failure, with its status, once it has ended."""
        status = cls.program.poll()
        if status is not None:
            raise AssertionError(f"the program ended with status {status}")
        return True

    @classmethod
    def end_program(cls):
        cls.program.terminate()
        try:
            cls.program.wait(10)
        except subprocess.TimeoutExpired:
            cls.program.kill()
            cls.program.wait()

    def frame(self, title):
        return wait_for(f"the window {title}", lambda: next(
            (w for w in self.app if w is not None and w.name == title), None))

    def trace_window(self):
        """The trace window, opened by F6 from the form where the screen had
        no room for it beside the form (at 2x)."""
        def showing():
            return next((w for w in self.app if w is not None and w.name == "Ход поиска"
                         and w.getState().contains(pyatspi.STATE_SHOWING)), None)
        try:
            return wait_for("the trace window beside the form", showing, seconds=3)
        except AssertionError:
            # The keys go to the form once it has been clicked.
            click(find(self.frame("Form1"), pyatspi.ROLE_TEXT, "Результаты поиска"))
            wait_for("the form active", lambda: self.frame("Form1").getState().contains(
                pyatspi.STATE_ACTIVE))
            pyatspi.Registry.generateKeyboardEvent(0xffc3, None, pyatspi.KEY_SYM)  # F6
            return wait_for("the trace window opened by F6", showing)

    def search(self, source, pattern, button):
        form = self.frame("Form1")
        fields = wait_for("the two fields", lambda: pyatspi.findAllDescendants(
            form, lambda a: a.getRole() == pyatspi.ROLE_TEXT and a.name.startswith("Ведите")))
        named = {field.name: field for field in fields}
        named["Ведите исходную строку:"].queryEditableText().setTextContents(source)
        named["Ведите искомую подстроку:"].queryEditableText().setTextContents(pattern)
        press(find(form, pyatspi.ROLE_PUSH_BUTTON, button))
        return form

    def test_figure_strips_and_numbers(self):
        for source, pattern, button in [("abracadabra " * 12 + "abd", "abd", "Бауэр-Мур"),
                                        ("a" * 150 + "ab", "aab", "Кнут-Морис-Пратт")]:
            with self.subTest(source=source[:20], pattern=pattern):
                self.figure(source, pattern, button)

    def figure(self, source, pattern, button):
        form = self.search(source, pattern, button)
        trace = self.trace_window()
        work = wait_for("the figure", lambda: find(trace, pyatspi.ROLE_PANEL, "Где идёт работа")
                        or find(trace, pyatspi.ROLE_GROUPING, "Где идёт работа"))
        strips = {title: wait_for(f"the strip {title}", lambda: find(work, pyatspi.ROLE_SLIDER,
                                                                     title))
                  for _, title in METHODS}
        # Each stretch a character: the text is narrower than the strip.
        for title, strip in strips.items():
            value = strip.queryValue()
            wait_for(f"{title}: as many stretches as characters",
                     lambda: value.maximumValue == len(source))
            self.assertEqual(value.minimumValue, 1)
        shown = strips[button]
        self.assertEqual(shown.queryValue().currentValue, 1)
        self.assertTrue(shown.description.startswith(f"Отрезок 1 из {len(source)}, позиции 1–1:"),
                        shown.description)
        self.assertTrue(shown.description.endswith("; здесь текущий шаг"), shown.description)

        # The numbers, against the command line's profile.
        numbers = pyatspi.findDescendant(work, lambda a: a.name == "Числа по отрезкам")
        if not numbers.getState().contains(pyatspi.STATE_CHECKED):
            press(numbers)
        table = wait_for("the numbers", lambda: find(
            work, pyatspi.ROLE_TABLE, "Сравнения и сдвиги по отрезкам текста")).queryTable()
        wait_for("the numbers' rows", lambda: table.nRows == len(source))
        cells = [[table.getAccessibleAt(r, c).name for c in range(table.nColumns)]
                 for r in range(table.nRows)]
        for i, (method, title) in enumerate(METHODS):
            expected = profile(method, source, pattern, len(source))
            self.assertEqual([row[:2] + row[2 + 2 * i:4 + 2 * i] for row in cells], expected,
                             title)
            comparisons = sum(int(row[2]) for row in expected)
            shifts = sum(int(row[3]) for row in expected)
            self.assertIsNotNone(find(work, pyatspi.ROLE_LABEL,
                                      f"{title} — Сравнений : {comparisons}, Сдвигов : {shifts}"))

        # A screen reader's setting of the value, then Enter, and a click on
        # another method's strip: that method's trace, and no new report.
        box = find(form, pyatspi.ROLE_TEXT, "Результаты поиска").queryText()
        report = box.getText(0, -1)
        other = strips["Простой поиск"]
        # Where the window scrolls (at 2x), the strip focused is scrolled into view.
        if not inside(other, trace):
            other.queryComponent().grabFocus()
            wait_for("the strip scrolled into view", lambda: inside(other, trace))
        click(other)
        wait_for("the simple search shown", lambda: find(trace, pyatspi.ROLE_LABEL,
                                                         "Простой поиск"))
        middle = len(source) // 2 + 1
        wait_for("the stretch clicked, selected", lambda: other.queryValue().currentValue in
                 (middle - 1, middle, middle + 1))
        self.assertTrue(other.description.endswith("; здесь текущий шаг"), other.description)
        self.assertEqual(box.getText(0, -1), report)
        other.queryValue().currentValue = 3
        wait_for("stretch 3 selected", lambda: other.description.startswith(
            f"Отрезок 3 из {len(source)}, позиции 3–3:"))
        pyatspi.Registry.generateKeyboardEvent(0xff50, None, pyatspi.KEY_SYM)  # Home
        wait_for("stretch 1 selected by Home", lambda: other.queryValue().currentValue == 1)
        pyatspi.Registry.generateKeyboardEvent(0xff53, None, pyatspi.KEY_SYM)  # Right
        wait_for("stretch 2 selected by Right", lambda: other.queryValue().currentValue == 2)
        self.assertEqual(box.getText(0, -1), report)

    def test_trace_window_names_its_controls(self):
        self.search("abcabd", "abd", "Бауэр-Мур")

        trace = self.frame("Ход поиска")
        # The window may be open already: this search's step 1 is shown.
        wait_for("step 1 of this search", lambda: find(trace, pyatspi.ROLE_LABEL, "Шаг 1 из 8"))
        for caption in ["В начало", "Назад", "Вперёд", "В конец", "Воспроизвести"]:
            self.assertIsNotNone(find(trace, pyatspi.ROLE_PUSH_BUTTON, caption), caption)
        step = find(trace, pyatspi.ROLE_TEXT, "Шаг")
        self.assertIsNotNone(step)
        # "Назад" at step 1 cannot move: unavailable, yet it keeps the focus.
        back = find(trace, pyatspi.ROLE_PUSH_BUTTON, "Назад")
        states = back.getState()
        self.assertFalse(states.contains(pyatspi.STATE_ENABLED))
        self.assertTrue(states.contains(pyatspi.STATE_FOCUSABLE))

        table = find(trace, pyatspi.ROLE_TABLE, "Ход поиска")
        self.assertIsNotNone(table)
        cells = table.queryTable()
        headers = [cells.getColumnHeader(c).name for c in range(cells.nColumns)]
        self.assertEqual(headers, ["Шаг", "Действие", "Начало образца", "Позиция в строке",
                                   "Позиция в подстроке", "Итог", "Сравнений", "Сдвигов"])
        self.assertEqual(list(cells.getSelectedRows()), [0])
        self.assertEqual(cells.getAccessibleAt(0, 1).name, "сравнение")

        # The board is named by its sentence, and follows the step.
        sentence = "Символ строки № 3 «c» сравнивается с символом подстроки № 3 «d»: они не равны."
        self.assertIsNotNone(wait_for("the board's name", lambda: pyatspi.findDescendant(
            trace, lambda a: a.name == sentence and a.getRole() != pyatspi.ROLE_LABEL)))
        press(find(trace, pyatspi.ROLE_PUSH_BUTTON, "Вперёд"))
        wait_for("step 2 selected", lambda: list(cells.getSelectedRows()) == [1])
        self.assertTrue(wait_for("the board's new name", lambda: pyatspi.findDescendant(
            trace, lambda a: a.name.startswith("Под последним символом образца")
            and a.getRole() != pyatspi.ROLE_LABEL)))
        self.assertTrue(back.getState().contains(pyatspi.STATE_ENABLED))

        # A button that becomes unavailable, or available again, says so by
        # a state-change event.
        heard = []

        def hear(event):
            if event.source is not None and event.source.getRole() == pyatspi.ROLE_PUSH_BUTTON:
                heard.append((event.source.name, event.detail1))

        pyatspi.Registry.registerEventListener(hear, "object:state-changed:enabled")
        self.addCleanup(pyatspi.Registry.deregisterEventListener, hear,
                        "object:state-changed:enabled")
        press(find(trace, pyatspi.ROLE_PUSH_BUTTON, "В конец"))
        for name in ["Вперёд", "В конец"]:
            wait_for(f"{name} unavailable, said", lambda: (name, 0) in heard)
        press(find(trace, pyatspi.ROLE_PUSH_BUTTON, "Назад"))
        for name in ["Вперёд", "В конец"]:
            wait_for(f"{name} available again, said", lambda: (name, 1) in heard)

    def test_trace_window_practice_and_table(self):
        form = self.frame("Form1")
        fields = wait_for("the two fields", lambda: pyatspi.findAllDescendants(
            form, lambda a: a.getRole() == pyatspi.ROLE_TEXT and a.name.startswith("Ведите")))
        named = {field.name: field for field in fields}
        named["Ведите исходную строку:"].queryEditableText().setTextContents("abcabd")
        named["Ведите искомую подстроку:"].queryEditableText().setTextContents("abd")
        press(find(form, pyatspi.ROLE_PUSH_BUTTON, "Кнут-Морис-Пратт"))
        trace = self.frame("Ход поиска")

        # The practice's radio buttons by their action words, its fields by
        # their labels.
        press(wait_for("the toggle", lambda: pyatspi.findDescendant(
            trace, lambda a: a.name == "Проверь себя")))
        radios = wait_for("the radio group", lambda: pyatspi.findAllDescendants(
            trace, lambda a: a.getRole() == pyatspi.ROLE_RADIO_BUTTON
            and a.getState().contains(pyatspi.STATE_SHOWING)))
        self.assertEqual(sorted(r.name for r in radios),
                         sorted(["сравнение", "сдвиг", "начало заново", "найдено", "не найдено"]))
        press(next(r for r in radios if r.name == "сравнение"))
        for label in ["Позиция в строке", "Позиция в подстроке"]:
            wait_for(f"the field {label}", lambda: find(trace, pyatspi.ROLE_TEXT, label))
        # The figure's strips go to no step meanwhile, and say so.
        strip = wait_for("the strip", lambda: find(trace, pyatspi.ROLE_SLIDER, "Кнут-Морис-Пратт"))
        wait_for("the strip unavailable", lambda: not strip.getState().contains(
            pyatspi.STATE_ENABLED))
        press(wait_for("the toggle", lambda: pyatspi.findDescendant(
            trace, lambda a: a.name == "Проверь себя")))
        wait_for("the strip available again", lambda: strip.getState().contains(
            pyatspi.STATE_ENABLED))

        # The table's building: its own stepping buttons, and at its last
        # step "Вперёд" unavailable; the fields to fill in by their labels.
        press(wait_for("the table's part", lambda: pyatspi.findDescendant(
            trace, lambda a: a.name == "Как строится таблица")))
        wait_for("the table's Вперёд beside the search's", lambda: len([
            b for b in pyatspi.findAllDescendants(
                trace, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == "Вперёд")
            if b.getState().contains(pyatspi.STATE_SHOWING)]) == 2)
        shown = [b for b in pyatspi.findAllDescendants(
            trace, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == "Вперёд")
            if b.getState().contains(pyatspi.STATE_SHOWING)]
        self.assertEqual(sorted(b.getState().contains(pyatspi.STATE_ENABLED) for b in shown),
                         [False, True])
        press(pyatspi.findDescendant(trace, lambda a: a.name == "Заполнить самому"))
        for label in ["j = 1 «a»", "j = 2 «b»", "j = 3 «d»"]:
            wait_for(f"the field {label}", lambda: find(trace, pyatspi.ROLE_TEXT, label))


if __name__ == "__main__":
    if not PROGRAM:
        sys.exit(__doc__)
    unittest.main(verbosity=2)
