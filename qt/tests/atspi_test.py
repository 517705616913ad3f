"""The trace window as a screen reader meets it, over AT-SPI: the program in
a real X session (run under x_session.sh and dbus-run-session), its fields filled
and a search button pressed through the accessibility interfaces, then the
trace window's controls found by their roles and names.

    x_session.sh dbus-run-session -- python3 atspi_test.py build/qt/poisk
"""

import os
import subprocess
import sys
import time
import unittest

import pyatspi

PROGRAM = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else None


def wait_for(what, condition, seconds=30):
    """The condition's value, once it has one; a failure after `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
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

    def test_trace_window_names_its_controls(self):
        form = self.frame("Form1")
        fields = wait_for("the two fields", lambda: pyatspi.findAllDescendants(
            form, lambda a: a.getRole() == pyatspi.ROLE_TEXT and a.name.startswith("Ведите")))
        named = {field.name: field for field in fields}
        named["Ведите исходную строку:"].queryEditableText().setTextContents("abcabd")
        named["Ведите искомую подстроку:"].queryEditableText().setTextContents("abd")
        press(find(form, pyatspi.ROLE_PUSH_BUTTON, "Бауэр-Мур"))

        trace = self.frame("Ход поиска")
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
        press(wait_for("the toggle", lambda: pyatspi.findDescendant(
            trace, lambda a: a.name == "Проверь себя")))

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
