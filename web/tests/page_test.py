"""The page in a real browser engine: headless Chromium (the default), Firefox
ESR or WebKitGTK, each through its own driver (engines.py).

Each test loads a fresh page, served over http from the site folder on
127.0.0.1 (or opened from disk), and finds the controls as a user or a screen
reader does: fields by their labels, buttons by their captions, the result box
by its accessible name, names as the engine computes them. After every test
the page must have seen no trouble, so a script that fails or anything the
page's Content-Security-Policy blocks fails the test. A test that needs what
an engine's driver cannot do is skipped there, with the reason.

    POISK_SITE=SITE_DIR [POISK_ENGINE=chromium|firefox|webkit] [POISK_AXE=axe.min.js] \
        python3 page_test.py [unittest's arguments]
"""

import json
import math
import os
import sys
import unittest
import urllib.parse

import browser
import engines
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

SITE = os.path.abspath(os.environ.get("POISK_SITE", ""))
AXE = os.environ.get("POISK_AXE")
ENGINE = os.environ.get("POISK_ENGINE", "chromium")

SOURCE = "Ведите исходную строку:"
PATTERN = "Ведите искомую подстроку:"
BOX = "Результаты поиска"
CAPTIONS = ["Простой поиск", "Бауэр-Мур", "Кнут-Морис-Пратт", "Очистить", "Выход"]
SIMPLE, BOYER_MOORE, KMP = CAPTIONS[:3]
SIMPLE_TITLE = "Результат ПРОСТОГО ПОИСКА :"
BOYER_MOORE_TITLE = "Результат МЕТОДА БОЙЕРА-МУРА :"
KMP_TITLE = "Результат МЕТОДА КНУТТА-МОРИССА-ПРАТТА :"
MISSING = "не все данные введены"
# The table's building part's stepping buttons, by their names.
TABLE_STEPPING = [f"{caption} (построение таблицы)" for caption in
                  ["В начало", "Назад", "Вперёд", "В конец"]]


def found(title, comparisons, shifts, position):
    return [title, f"Сравнений : {comparisons}", f"Сдвигов : {shifts}",
            f"Искомая подстрока начинается с {position} символа", ""]


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server, cls.origin = browser.serve(SITE)
        cls.engine = engines.start(ENGINE, cls.origin)
        cls.driver = cls.engine.driver

    @classmethod
    def tearDownClass(cls):
        cls.engine.quit()
        cls.server.shutdown()

    def setUp(self):
        self.open(self.origin + "/index.html")

    def tearDown(self):
        self.assertEqual(self.engine.trouble(), [], "the page saw trouble")

    def needs(self, capability):
        """Skips the test where this engine's driver cannot do `capability`."""
        reason = self.engine.cannot.get(capability)
        if reason:
            self.skipTest(f"{ENGINE}: {reason}")

    # --- the page as a user meets it ---

    def open(self, url):
        """A fresh page, once its core has started."""
        self.engine.load(url)

    def field(self, label):
        element = self.driver.find_element(By.XPATH, f"//label[normalize-space()='{label}']")
        control = self.driver.execute_script("return arguments[0].control", element)
        self.assertIsNotNone(control, label)
        return control

    def button(self, caption):
        return self.driver.find_element(By.XPATH, f"//button[normalize-space()='{caption}']")

    def all_named(self, name):
        """The controls that a screen reader calls `name`."""
        return self.engine.all_named(name)

    def named(self, name):
        matches = self.all_named(name)
        self.assertEqual(len(matches), 1, name)
        return matches[0]

    def box(self):
        return self.named(BOX)

    def lines(self):
        # The box by its label's attribute: asking the engine for every
        # control's name, with a million characters in the page, can take
        # WebKit minutes. The names are tested on their own.
        box = self.driver.find_element(By.CSS_SELECTOR, f"[aria-label='{BOX}']")
        return box.get_property("value").split("\n")

    def announced(self):
        """What the live region of the reports holds."""
        return self.driver.find_element(By.ID, "announcement").get_attribute("textContent")

    def active(self):
        """The focused element, as the page's document has it (in a frame too)."""
        return self.driver.execute_script("return document.activeElement")

    def focused_name(self):
        return self.active().accessible_name

    def paste(self, element, text):
        self.engine.paste(element, text)

    def drop(self, element, text, offset=4):
        """Drops `text` near the left end of `element`, as a drag from elsewhere ends."""
        self.needs("drop")
        self.engine.drop(element, text, offset)

    def compose(self, element, text):
        """An input method composes `text` and then commits it."""
        self.needs("compose")
        element.click()
        self.engine.compose(text)

    def search(self, source, pattern, captions):
        self.paste(self.field(SOURCE), source)
        self.paste(self.field(PATTERN), pattern)
        for caption in captions:
            self.button(caption).click()

    def phone(self):
        self.engine.phone()

    # --- the searches ---

    def test_three_reports_on_one_input(self):
        # Cyrillic, one character each: a page that searched UTF-8 bytes
        # would count and place otherwise. The source goes on past the match.
        self.search("абвабгд", "абг", [SIMPLE, BOYER_MOORE, KMP])
        self.assertEqual(self.lines(), found(SIMPLE_TITLE, 8, 3, 4)
                         + found(BOYER_MOORE_TITLE, 5, 2, 4) + found(KMP_TITLE, 5, 2, 4))
        # The fields keep their texts, and a second run adds to the reports.
        self.assertEqual(self.field(SOURCE).get_property("value"), "абвабгд")
        self.button(SIMPLE).click()
        self.assertEqual(self.lines()[15:], found(SIMPLE_TITLE, 8, 3, 4))

    def test_missing_input(self):
        for source, pattern in [("", ""), ("абв", ""), ("", "абв")]:
            with self.subTest(source=source, pattern=pattern):
                self.open(self.origin + "/index.html")
                for label, text in [(SOURCE, source), (PATTERN, pattern)]:
                    if text:
                        self.field(label).send_keys(text)
                for caption in [SIMPLE, BOYER_MOORE, KMP]:
                    self.button(caption).click()
                self.assertEqual(self.lines(), [MISSING] * 3)

    def test_not_found_and_pattern_longer(self):
        self.search("абв", "абвг", [SIMPLE, BOYER_MOORE, KMP])
        self.assertEqual(self.lines(), ["Не корректный ввод данных", "",
                                        "Подстрока не найдена", "",
                                        KMP_TITLE, "Подстрока не найдена", ""])

    def test_million_characters(self):
        # As on the desktop: the pattern's only occurrence at the end of an
        # ordinary text, then the periodic worst case, whose simple-search
        # count passes 32 bits.
        self.search("а" * 999_997 + "мир", "мир", [SIMPLE, BOYER_MOORE, KMP])
        position = 999_998
        self.assertEqual(len(self.field(SOURCE).get_property("value")), 1_000_000)
        lines = self.lines()
        self.assertEqual(lines[0:5], found(SIMPLE_TITLE, 1_000_000, position - 1, position))
        self.assertEqual(lines[5], BOYER_MOORE_TITLE)
        self.assertEqual(lines[8], lines[3])
        self.assertEqual(lines[10:15], found(KMP_TITLE, 999_999, position - 1, position))

        self.button("Очистить").click()
        n, m = 999_999, 500_000
        self.search("а" * n + "б", "а" * (m - 1) + "б", [SIMPLE, KMP])
        p = n - m + 2
        self.assertEqual(self.lines(), found(SIMPLE_TITLE, p * m, p - 1, p)
                         + found(KMP_TITLE, p + m - 2, p - 1, p))

    # --- the fields ---

    def test_fields_keep_only_what_is_searched(self):
        emoji = "\U0001F600"
        cases = [
            # how, text put in, what the field then shows, its caret
            ("typed", "а中б", "аб", 2),
            ("inserted", "а" + emoji + "б\nв", "абв", 3),
            ("pasted", "мир\r\nи中\nдом", "миридом", 7),
            ("pasted", "«№ €—…»", "«№ €—…»", 7),
            ("dropped", "1\n2中3", "123", 3),
            ("composed", "а中б", "аб", 2),
        ]
        for how, text, kept, caret in cases:
            with self.subTest(how=how, text=text):
                capability = {"inserted": "insert", "dropped": "drop", "composed": "compose"}
                if self.engine.cannot.get(capability.get(how)):
                    self.skipTest(f"{ENGINE}: {self.engine.cannot[capability[how]]}")
                self.open(self.origin + "/index.html")
                source = self.field(SOURCE)
                source.click()
                if how == "typed":
                    source.send_keys(text)
                elif how == "inserted":
                    self.engine.insert(text)
                elif how == "pasted":
                    self.paste(source, text)
                elif how == "dropped":
                    self.drop(source, text)
                else:
                    self.compose(source, text)
                self.assertEqual(source.get_property("value"), kept)
                self.assertEqual(source.get_property("selectionStart"), caret)
                # What the field shows is what is searched, one character each.
                self.paste(self.field(PATTERN), kept)
                self.button(SIMPLE).click()
                self.assertEqual(self.lines(), found(SIMPLE_TITLE, len(kept), 0, 1))

    def test_caret_stays_after_what_is_kept(self):
        source = self.field(SOURCE)
        source.send_keys("абгд")
        self.driver.execute_script("arguments[0].setSelectionRange(2, 2)", source)
        source.send_keys("в中")
        self.assertEqual(source.get_property("selectionStart"), 3)
        self.paste(source, "\n!")
        source.send_keys("?")
        self.assertEqual(source.get_property("value"), "абв!?гд")

    def test_drop_lands_where_it_is_dropped(self):
        # Not at the caret, and with what the field keeps of it.
        source = self.field(SOURCE)
        source.send_keys("абв!?гд")
        self.drop(source, "中-")
        self.assertEqual(source.get_property("value"), "-абв!?гд")
        self.assertEqual(source.get_property("selectionStart"), 1)

    def test_caret_and_selection_rules(self):
        cases = [
            # how, field, text before, selection, text put in, then typed, result
            ("composed", SOURCE, "абвг", (2, 2), "x中", "!", "абx!вг"),
            ("pasted", SOURCE, "абвг", (1, 3), "x中", "", "аxг"),
            ("pasted", PATTERN, "", (0, 0), "а中б\nв", "", "абв"),
        ]
        for how, label, before, selection, text, typed, result in cases:
            with self.subTest(how=how, label=label, text=text):
                if how == "composed" and self.engine.cannot.get("compose"):
                    self.skipTest(f"{ENGINE}: {self.engine.cannot['compose']}")
                self.open(self.origin + "/index.html")
                field = self.field(label)
                field.click()
                self.driver.execute_script(
                    "arguments[0].value = arguments[1];"
                    "arguments[0].setSelectionRange(arguments[2], arguments[3])",
                    field, before, *selection)
                if how == "composed":
                    self.engine.compose(text)
                else:
                    self.paste(field, text)
                if typed:
                    field.send_keys(typed)
                self.assertEqual(field.get_property("value"), result)

    def test_insertion_without_beforeinput_after_a_filtered_one(self):
        # An on-screen keyboard's execCommand brings no beforeinput; after a
        # filtered paste it must still be held to the rule.
        source = self.field(SOURCE)
        self.paste(source, "x中y")
        self.assertEqual(source.get_property("value"), "xy")
        self.driver.execute_script(
            "arguments[0].focus(); document.execCommand('insertText', false, '中z')", source)
        self.assertEqual(source.get_property("value"), "xyz")
        self.paste(self.field(PATTERN), "z")
        self.button(SIMPLE).click()
        self.assertEqual(self.lines(), found(SIMPLE_TITLE, 3, 2, 3))

    def test_insertion_without_beforeinput_keeps_what_is_typed(self):
        # A typed character, then an insertion that brings no beforeinput.
        source = self.field(SOURCE)
        source.send_keys("а")
        self.driver.execute_script(
            "arguments[0].focus(); document.execCommand('insertText', false, '中z')", source)
        self.assertEqual(source.get_property("value"), "аz")

    def test_undo_after_a_dropped_character(self):
        source = self.field(SOURCE)
        source.send_keys("аб")
        self.paste(source, "ж\nз")
        self.assertEqual(source.get_property("value"), "абжз")
        self.engine.undo(source)
        self.assertEqual(source.get_property("value"), "аб")
        self.engine.undo(source, redo=True)
        self.assertEqual(source.get_property("value"), "абжз")
        self.assertEqual(source.get_property("selectionStart"), 4)

    def test_text_typed_before_the_core_started(self):
        # The core comes 1.5 s late: what is typed meanwhile is held to the
        # rule once it is there, with its selection, and nothing fails. A
        # browser of its own, whose commands do not wait for the page to load.
        early = self.engine.early()
        try:
            driver = early.driver
            early.go(self.origin + "/slow/index.html")
            source = WebDriverWait(driver, 10).until(
                lambda d: d.find_elements(By.ID, "edtStart"))[0]
            # The page's own script runs, its handlers on the fields, while
            # the core is still on its way.
            WebDriverWait(driver, 10).until(lambda d: d.execute_script(
                "return typeof coreReady !== 'undefined'"))
            self.assertEqual(driver.execute_script(
                "return core === null && typeof PoiskCore === 'undefined'"), True)
            source.send_keys("а中бв")
            driver.execute_script("arguments[0].setSelectionRange(3, 4)", source)
            self.assertEqual(driver.execute_script(
                "return core === null ? 'not yet' : 'started'"), "not yet")
            WebDriverWait(driver, 10).until(lambda d: d.execute_script(
                "return typeof core !== 'undefined' && core !== null"))
            self.assertEqual(source.get_property("value"), "абв")
            self.assertEqual([source.get_property("selectionStart"),
                              source.get_property("selectionEnd")], [2, 3])
            self.assertEqual(early.trouble(), [])
        finally:
            early.quit()

    def test_binding_keeps_both_ends_of_a_selection(self):
        kept = self.driver.execute_script("return core.KeepInField('а中бв中г', 1, 5)")
        # Both ends move back over what is taken out before them: 1 stays, 5 is 3.
        self.assertEqual(kept, {"text": "абвг", "selectionStart": 1, "selectionEnd": 3})
        self.assertIsNone(self.driver.execute_script("return core.KeepInField('абв', 0, 3)"))

    def test_kept_keystroke_passes_only_its_text(self):
        source = self.field(SOURCE)
        self.driver.execute_script(
            "arguments[0].value = 'а'.repeat(100000); window.vetted = [];"
            "const keep = core.KeepInField;"
            "core.KeepInField = (text, start, end) => { vetted.push(text.length);"
            " return keep.call(core, text, start, end); }", source)
        source.send_keys(Keys.END, "б")
        self.assertEqual(source.get_property("value")[-2:], "аб")
        self.assertEqual(self.driver.execute_script("return vetted"), [1])

    def test_fields_are_one_line(self):
        # Enter adds no line, and a field holds one line however it is fed.
        source = self.field(SOURCE)
        self.assertEqual(source.aria_role, "textbox")
        source.send_keys("аб", Keys.ENTER, "в", Keys.SHIFT, Keys.ENTER)
        self.assertEqual(source.get_property("value"), "абв")
        self.assertEqual(self.rect(source)[3], 21)

    def test_fields_are_single_line_for_a_screen_reader(self):
        self.needs("accessibility-tree")
        for selector, multiline in [("#edtStart", False), ("#edtPoisk", False), ("#mmoRez", True)]:
            self.assertEqual(self.engine.multiline(selector), multiline, selector)

    def test_newest_line_in_view(self):
        self.search("абвабгд", "абг", [])
        for _ in range(12):
            for caption in [SIMPLE, BOYER_MOORE, KMP]:
                self.button(caption).click()
        box = self.box()
        self.assertGreater(box.get_property("scrollHeight"), box.get_property("clientHeight"))
        self.assertGreaterEqual(box.get_property("scrollTop") + box.get_property("clientHeight"),
                                box.get_property("scrollHeight") - 1)

    # --- the commands and the keyboard ---

    def test_clear_empties_everything(self):
        self.search("абвабгд", "абг", [SIMPLE])
        self.box().send_keys(" и ещё строка")
        self.button("Очистить").click()
        self.assertEqual(self.box().get_property("value"), "")
        self.assertEqual(self.field(SOURCE).get_property("value"), "")
        self.assertEqual(self.field(PATTERN).get_property("value"), "")
        self.assertEqual(self.focused_name(), SOURCE)
        self.assertEqual(self.announced(), "")
        # Again, with everything empty.
        self.button("Очистить").click()
        self.assertEqual(self.box().get_property("value"), "")
        self.assertEqual(self.focused_name(), SOURCE)

    def test_exit_ends_the_program_in_the_page(self):
        self.search("абв", "б", [SIMPLE])
        self.button("Выход").click()
        for caption in CAPTIONS:
            self.assertFalse(self.button(caption).is_displayed(), caption)
        self.assertEqual(self.all_named(BOX), [])  # gone for a screen reader too
        self.assertFalse(self.panel_shown())  # the trace's panel with it
        for part in ["panelTitle", "panelHint", "work"]:  # its heading and hint too
            self.assertFalse(self.driver.find_element(By.ID, part).is_displayed(), part)
        ended = self.driver.find_element(By.XPATH, "//p[contains(., 'Программа завершена.')]")
        self.assertTrue(ended.is_displayed())
        again = self.button("Запустить снова")
        self.assertEqual(self.active(), again)
        again.send_keys(Keys.ENTER)
        # A new run: the window again, empty, the focus in the result box,
        # and the line that said the program had ended gone.
        self.assertFalse(ended.is_displayed())
        self.assertEqual(self.announced(), "")
        self.assertEqual(self.focused_name(), BOX)
        self.assertEqual(self.box().get_property("value"), "")
        self.assertEqual(self.field(SOURCE).get_property("value"), "")
        self.assertEqual(self.field(PATTERN).get_property("value"), "")

    def test_tab_order(self):
        order = [BOX, SOURCE, PATTERN] + CAPTIONS
        for layout in ["desktop", "phone"]:
            with self.subTest(layout=layout):
                self.open(self.origin + "/index.html")
                if layout == "phone":
                    self.phone()
                self.assertEqual(self.focused_name(), BOX)
                for name in order[1:]:
                    self.active().send_keys(Keys.TAB)
                    self.assertEqual(self.focused_name(), name)
                for name in reversed(order[:-1]):
                    self.active().send_keys(Keys.SHIFT, Keys.TAB)
                    self.assertEqual(self.focused_name(), name)

    def test_keys_press_the_focused_button(self):
        self.field(SOURCE).send_keys("абвабгд")
        self.field(PATTERN).send_keys("абг")
        for key, caption, title in [(Keys.ENTER, BOYER_MOORE, BOYER_MOORE_TITLE),
                                    (Keys.SPACE, KMP, KMP_TITLE)]:
            self.driver.execute_script("arguments[0].focus()", self.button(caption))
            self.active().send_keys(key)
        self.assertEqual(self.lines(), found(BOYER_MOORE_TITLE, 5, 2, 4)
                         + found(KMP_TITLE, 5, 2, 4))
        # Enter in a field runs nothing.
        self.field(SOURCE).send_keys(Keys.ENTER)
        self.assertEqual(len(self.lines()), 10)

    # --- screen readers ---

    def test_names_and_announcements(self):
        self.assertEqual(self.driver.title, "Поиск подстроки")
        self.assertEqual(self.driver.find_element(By.TAG_NAME, "html").get_attribute("lang"), "ru")
        for label in [SOURCE, PATTERN]:
            self.assertEqual(self.field(label).accessible_name, label)
        self.assertEqual(self.box().aria_role, "textbox")
        self.assertIsNone(self.box().get_attribute("aria-live"))
        status = self.driver.find_element(By.CSS_SELECTOR, "[role=status]")

        def announced():
            return [p.get_attribute("textContent") for p in status.find_elements(By.TAG_NAME, "p")]

        self.search("абвабгд", "абг", [SIMPLE])
        self.assertEqual(announced(), found(SIMPLE_TITLE, 8, 3, 4)[:4])
        # Only the newest report is announced; a repeat is a new announcement.
        said = status.find_elements(By.TAG_NAME, "p")
        self.button(KMP).click()
        self.assertEqual(announced(), found(KMP_TITLE, 5, 2, 4)[:4])
        said += status.find_elements(By.TAG_NAME, "p")
        self.button(KMP).click()
        self.assertEqual(announced(), found(KMP_TITLE, 5, 2, 4)[:4])
        self.assertFalse(set(status.find_elements(By.TAG_NAME, "p")) & set(said))

    def test_axe_finds_no_violation(self):
        if not AXE:
            self.skipTest("axe-core is not installed")
        with open(AXE, encoding="utf-8") as f:
            axe = f.read()
        for state in ["desktop", "phone", "reports", "trace", "trace on a phone", "ended",
                      "trace in dark mode"]:
            # Each state from a light page, but the dark one.
            with self.subTest(state=state):
                self.open(self.origin + "/index.html")
                if state == "trace in dark mode" and not self.engine.dark():
                    self.skipTest(f"{ENGINE}: its driver cannot ask for dark mode")
                if state in ["phone", "trace on a phone"]:
                    self.phone()
                if state == "reports":
                    self.search("абвабгд", "абг", [SIMPLE, BOYER_MOORE])
                elif state.startswith("trace"):
                    self.search("абвабгд", "абг", [KMP, BOYER_MOORE])
                    self.press("Вперёд")
                    if state == "trace on a phone":
                        self.figure_numbers()  # its region scrolls sideways there
                elif state == "ended":
                    self.button("Выход").click()
                if state == "trace in dark mode":
                    self.assertEqual(self.driver.execute_script(
                        "return matchMedia('(prefers-color-scheme: dark)').matches"), True)
                    self.assertEqual(self.driver.execute_script(
                        "return getComputedStyle(document.documentElement).backgroundColor"),
                        "rgb(30, 30, 30)")
                self.driver.execute_script(axe)
                result = self.driver.execute_async_script(
                    "axe.run(document).then((r) => arguments[0](r.violations),"
                    " (e) => arguments[0](String(e)))")
                self.assertEqual(result, [], json.dumps(result, ensure_ascii=False, indent=1))

    # --- the layouts ---

    def rect(self, element):
        """The element's box in the page's coordinates, whatever is scrolled."""
        return self.driver.execute_script(
            "const r = arguments[0].getBoundingClientRect();"
            "return [r.left + scrollX, r.top + scrollY, r.width, r.height];", element)

    def test_desktop_layout_as_designed(self):
        designed = {
            BOX: (16, 24, 297, 449), SOURCE: (328, 64, 241, 21), PATTERN: (328, 128, 241, 21),
            "Простой поиск": (384, 176, 129, 49), "Бауэр-Мур": (384, 248, 129, 49),
            "Кнут-Морис-Пратт": (384, 320, 129, 49), "Очистить": (320, 416, 113, 41),
            "Выход": (480, 416, 105, 41)}
        form = self.box().find_element(By.XPATH, "..")
        left, top, width, height = self.rect(form)
        self.assertEqual((width, height), (595, 482))
        for name, place in designed.items():
            element = self.named(name)
            x, y, w, h = self.rect(element)
            self.assertEqual((x - left, y - top, w, h), place, name)
            self.assertEqual(element.value_of_css_property("font-size"), "11px", name)
        for label, place in [(SOURCE, (328, 40)), (PATTERN, (328, 104))]:
            element = self.driver.find_element(By.XPATH, f"//label[normalize-space()='{label}']")
            x, y, w, _ = self.rect(element)
            self.assertEqual((x - left, y - top), place, label)
            self.assertGreaterEqual(w, self.driver.execute_script(
                "return arguments[0].scrollWidth", element))
        family = self.box().value_of_css_property("font-family")
        self.assertTrue(family.startswith("Tahoma"), family)

    def test_phone_layout_is_one_column(self):
        self.phone()
        self.search("абвабгд", "абг", [SIMPLE])
        # The panel follows the form, in the screen's width.
        panel = self.driver.find_element(By.ID, "panel")
        x, y, w, _ = self.rect(panel)
        self.assertGreaterEqual(y, sum(self.rect(self.button("Выход"))[1::2]))
        self.assertGreaterEqual(x, 0)
        self.assertLessEqual(x + w, 375)
        for element in panel.find_elements(By.CSS_SELECTOR,
                                           "button, input, select, #board, #rowsBox"):
            x, _, w, _ = self.rect(element)
            self.assertLessEqual(x + w, 375, element.accessible_name or element.get_attribute("id"))
        page_width = self.driver.execute_script("return window.innerWidth")
        self.assertEqual(page_width, 375)
        self.assertLessEqual(self.driver.execute_script(
            "return document.documentElement.scrollWidth"), page_width, "sideways scroll")
        controls = [self.box(), self.field(SOURCE), self.field(PATTERN)] + [
            self.button(c) for c in CAPTIONS]
        labels = [self.driver.find_element(By.XPATH, f"//label[normalize-space()='{t}']")
                  for t in [SOURCE, PATTERN]]
        bottom = 0
        for element in [controls[0], labels[0], controls[1], labels[1]] + controls[2:]:
            x, y, w, h = self.rect(element)
            name = element.accessible_name or element.text
            self.assertGreaterEqual(x, 0, name)
            self.assertLessEqual(x + w, page_width, name)
            self.assertGreaterEqual(y, bottom, name)  # below the one before it
            bottom = y + h
            # Nothing cut off inside it either.
            self.assertLessEqual(self.driver.execute_script(
                "return arguments[0].scrollWidth - arguments[0].clientWidth", element), 0, name)
            if element.tag_name == "button":
                self.assertGreaterEqual(w, 24, name)
                self.assertGreaterEqual(h, 24, name)

    # --- the panel: the trace of the last search ---

    def panel_rows(self):
        return [[cell.get_attribute("textContent") for cell in row.find_elements(By.TAG_NAME, "td")]
                for row in self.rows_table().find_elements(By.CSS_SELECTOR, "tbody tr")]

    def rows_table(self):
        return self.driver.find_element(
            By.XPATH, "//table[caption[normalize-space()='Ход поиска']]")

    def current_row(self):
        rows = self.rows_table().find_elements(By.CSS_SELECTOR, "tbody tr[aria-current='step']")
        self.assertEqual(len(rows), 1)
        return [cell.get_attribute("textContent") for cell in rows[0].find_elements(By.TAG_NAME, "td")]

    def step_of(self):
        return self.driver.find_element(By.ID, "stepOf").text

    def panel_shown(self):
        tables = self.driver.find_elements(By.XPATH, "//table[caption[normalize-space()='Ход поиска']]")
        return bool(tables) and tables[0].is_displayed()

    def press(self, caption):
        """Presses a button from the keyboard, as a user who tabs to it does."""
        button = self.button(caption)
        self.driver.execute_script("arguments[0].focus()", button)
        button.send_keys(Keys.ENTER)

    def test_trace_rows_are_the_cores(self):
        # One case for each method's kinds of rows: the simple search's
        # alignment past n - m + 1, Boyer-Moore's "конец образца" and its shift
        # at the match, KMP's chain of fall-backs and its restart.
        cases = [
            (SIMPLE, "xab", "abc", [
                "1|сравнение|1|1|1|≠|1|0", "2|сдвиг|2||||1|1", "3|сравнение|2|2|1|=|2|1",
                "4|сравнение|2|3|2|=|3|1", "5|не найдено|||||3|1"]),
            (BOYER_MOORE, "ab", "ab", [
                "1|сравнение|1|2|2|=|1|0", "2|сравнение|1|1|1|=|2|0", "3|конец образца|1||||3|0",
                "4|сдвиг|3||||3|1", "5|найдено|1||||3|1"]),
            (KMP, "aaac", "aaab", [
                "1|сравнение|1|1|1|=|1|0", "2|сравнение|1|2|2|=|2|0", "3|сравнение|1|3|3|=|3|0",
                "4|сравнение|1|4|4|≠|3|0", "5|сдвиг|2||||3|1", "6|сравнение|2|4|3|≠|3|1",
                "7|сдвиг|3||||3|2", "8|сравнение|3|4|2|≠|3|2", "9|сдвиг|4||||3|3",
                "10|сравнение|4|4|1|≠|3|3", "11|сдвиг|5||||3|4", "12|начало заново|5||||4|4",
                "13|не найдено|||||4|4"]),
        ]
        for caption, source, pattern, rows in cases:
            with self.subTest(method=caption):
                self.open(self.origin + "/index.html")
                self.search(source, pattern, [caption])
                headers = [th.get_attribute("textContent")
                           for th in self.rows_table().find_elements(By.CSS_SELECTOR, "thead th")]
                self.assertEqual(headers, ["Шаг", "Действие", "Начало образца", "Позиция в строке",
                                           "Позиция в подстроке", "Итог", "Сравнений", "Сдвигов"])
                self.assertEqual(self.step_of(), f"Шаг 1 из {len(rows)}")
                walked = ["|".join(self.current_row())]
                for _ in rows[1:]:
                    self.press("Вперёд")
                    walked.append("|".join(self.current_row()))
                self.assertEqual(walked, rows)
                # Past the end nothing moves.
                self.press("Вперёд")
                self.assertEqual(self.step_of(), f"Шаг {len(rows)} из {len(rows)}")
                # The rows shown are those around the current one, in order.
                self.assertEqual(["|".join(r) for r in self.panel_rows()],
                                 rows[max(0, len(rows) - 7):])

    def test_trace_stepping_and_going_to_a_step(self):
        self.search("aaac", "aaab", [KMP])
        self.press("В конец")
        self.assertEqual(self.current_row()[:2], ["13", "не найдено"])
        # The focus stays on the button pressed.
        self.assertEqual(self.focused_name(), "В конец")
        self.press("Назад")
        self.assertEqual(self.current_row()[:2], ["12", "начало заново"])
        self.assertEqual(self.focused_name(), "Назад")
        self.press("В начало")
        self.assertEqual(self.step_of(), "Шаг 1 из 13")
        self.assertEqual(self.focused_name(), "В начало")
        step = self.field("Шаг")
        step.send_keys(Keys.CONTROL, "a")
        step.send_keys("9", Keys.ENTER)
        self.assertEqual(self.current_row(), ["9", "сдвиг", "4", "", "", "", "3", "3"])
        self.assertEqual(self.focused_name(), "Шаг")
        # The board says the step in words, with the counts.
        sentence = self.driver.find_element(By.ID, "sentence").text
        self.assertIn("таблице отказов", sentence)
        self.assertIn("сдвигается на 1 позицию", sentence)
        counts = self.driver.find_element(By.ID, "counts").text
        self.assertIn("Сравнений : 3", counts)
        self.assertIn("Сдвигов : 3", counts)
        # The failure entry used is marked.
        marked = self.driver.find_elements(By.CSS_SELECTOR, "#methodTable mark")
        self.assertEqual([m.text for m in marked], ["j = 2 «a» → 1"])

    def test_trace_board(self):
        self.search("abcabd", "abd", [BOYER_MOORE])
        board = self.driver.find_element(By.ID, "board")
        rows = board.find_elements(By.CSS_SELECTOR, ".row")

        def row(i):
            return [c.get_attribute("textContent") for c in rows[i].find_elements(By.CSS_SELECTOR, ".cell")]

        # Step 1: d against c at position 3, shown as "≠" and not by colour only.
        self.assertEqual(row(0)[:6], ["1", "2", "3", "4", "5", "6"])
        self.assertEqual(row(1)[:6], ["a", "b", "c", "a", "b", "d"])
        self.assertEqual(row(2)[:3], ["", "", "≠"])
        self.assertEqual(row(3)[:3], ["a", "b", "d"])
        self.press("Вперёд")
        rows = board.find_elements(By.CSS_SELECTOR, ".row")
        self.assertEqual(row(3)[:6], ["", "", "", "a", "b", "d"])  # moved 3 on
        marked = self.driver.find_elements(By.CSS_SELECTOR, "#methodTable mark")
        self.assertEqual([m.text for m in marked], ["другие → 3"])
        self.assertIn("по таблице сдвигов образец сдвигается на 3 позиции",
                      self.driver.find_element(By.ID, "sentence").text)
        # The simple search's last alignments hang past the text's end.
        self.open(self.origin + "/index.html")
        self.search("xab", "abc", [SIMPLE])
        self.field("Шаг").send_keys(Keys.CONTROL, "a")
        self.field("Шаг").send_keys("4", Keys.ENTER)
        self.assertIn("выступает за конец строки", self.driver.find_element(By.ID, "sentence").text)
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "#board .pattern .hanging")), 1)

    def test_trace_panel_empty_without_rows(self):
        self.assertFalse(self.panel_shown())
        self.search("абвабгд", "абг", [SIMPLE])
        self.assertTrue(self.panel_shown())
        self.button("Очистить").click()
        self.assertFalse(self.panel_shown())
        # Missing input and the simple search's longer pattern have no rows.
        self.paste(self.field(SOURCE), "абв")
        self.button(BOYER_MOORE).click()
        self.assertFalse(self.panel_shown())
        self.paste(self.field(PATTERN), "абвг")
        self.button(BOYER_MOORE).click()
        self.assertTrue(self.panel_shown())  # Boyer-Moore's one row, "не найдено"
        self.assertEqual(self.current_row(), ["1", "не найдено", "", "", "", "", "0", "0"])
        self.button(SIMPLE).click()
        self.assertFalse(self.panel_shown())

    def test_trace_tab_order(self):
        self.search("абвабгд", "абг", [KMP])
        self.driver.execute_script("arguments[0].focus()", self.button("Выход"))
        # The table's building comes first, then the search's steps.
        for name in TABLE_STEPPING + ["Заполнить самому", "В начало", "Назад", "Вперёд", "В конец",
                                      "Шаг", "Воспроизвести", "Темп", "Проверь себя",
                                      "Новая задача"]:
            self.active().send_keys(Keys.TAB)
            self.assertEqual(self.focused_name(), name)

    def test_trace_announces_steps_taken_by_hand(self):
        self.search("aaac", "aaab", [KMP])
        status = self.driver.find_element(By.ID, "stepAnnouncement")
        self.assertEqual(status.get_attribute("role"), "status")
        self.assertEqual(status.get_attribute("textContent"), "")  # the report says the opening
        self.press("Вперёд")
        said = status.get_attribute("textContent")
        self.assertTrue(said.startswith("Шаг 2 из 13. Символ строки № 2 «a»"), said)
        self.assertTrue(said.endswith("Сравнений : 2. Сдвигов : 0."), said)
        # Played steps are not announced; the play ends with the last step.
        self.driver.execute_script("document.getElementById('cmbPace').value = '20'")
        self.press("Воспроизвести")
        WebDriverWait(self.driver, 10).until(
            lambda d: self.button_text("btnPlay") == "Воспроизвести")
        self.assertEqual(self.step_of(), "Шаг 13 из 13")
        self.assertEqual(status.get_attribute("textContent"), said)

    def button_text(self, id):
        return self.driver.find_element(By.ID, id).get_attribute("textContent")

    def go_to_typed(self, text):
        step = self.field("Шаг")
        step.send_keys(Keys.CONTROL, "a")
        step.send_keys(Keys.DELETE)
        if text:
            step.send_keys(text)
        step.send_keys(Keys.ENTER)
        return step

    def test_play_stops_on_the_tick_that_shows_the_last_step(self):
        # At one step a second, the last step and the stop come in one tick:
        # the moment the last step shows, the play has ended.
        self.search("aaac", "aaab", [KMP])
        self.go_to_typed("12")
        self.driver.execute_script("document.getElementById('cmbPace').value = '1'")
        self.press("Воспроизвести")
        self.assertEqual(self.button_text("btnPlay"), "Остановить")
        ended = WebDriverWait(self.driver, 10).until(lambda d: d.execute_script(
            "return document.getElementById('stepOf').textContent === 'Шаг 13 из 13'"
            " && document.getElementById('btnPlay').textContent"))
        self.assertEqual(ended, "Воспроизвести")
        # Play at the last step starts again from step 1; a new pace keeps playing.
        self.press("Воспроизвести")
        self.assertEqual(self.step_of(), "Шаг 1 из 13")
        self.driver.execute_script(
            "const pace = document.getElementById('cmbPace'); pace.value = '20';"
            " pace.dispatchEvent(new Event('change'))")
        self.assertEqual(self.button_text("btnPlay"), "Остановить")
        WebDriverWait(self.driver, 10).until(lambda d: self.step_of() == "Шаг 13 из 13")

    def test_board_positions_stand_over_their_characters(self):
        cases = [(BOYER_MOORE, "мама мыла раму", "раму", 1, "4"),
                 (SIMPLE, "а" * 30 + "б", "а" * 12 + "б", 40, None)]
        for caption, source, pattern, step, framed in cases:
            with self.subTest(method=caption):
                self.open(self.origin + "/index.html")
                self.search(source, pattern, [caption])
                if step > 1:
                    self.go_to_typed(str(step))
                rects = self.driver.execute_script("""
                    return [...document.querySelectorAll('#board .row')].map((row) =>
                        [...row.querySelectorAll('.cell')].map((c) => {
                            const r = c.getBoundingClientRect();
                            return [r.left, r.right, c.textContent, c.className];
                        }));""")
                positions, text, _, under = rects
                self.assertEqual(len(positions), len(text))
                for label, character, pattern_cell in zip(positions, text, under):
                    for cell in (character, pattern_cell):
                        self.assertAlmostEqual((label[0] + label[1]) / 2, (cell[0] + cell[1]) / 2,
                                               delta=0.5, msg=label[2])
                        self.assertAlmostEqual(label[1] - label[0], cell[1] - cell[0], delta=0.5)
                # The framed pair stands under its own position number.
                compared = [i for i, cell in enumerate(text) if "differ" in cell[3] or
                            "equal" in cell[3]]
                self.assertEqual(len(compared), 1)
                sentence = self.driver.find_element(By.ID, "sentence").text
                self.assertIn(f"№ {positions[compared[0]][2]} ", sentence)
                if framed:
                    self.assertEqual(positions[compared[0]][2], framed)

    def board_first(self):
        return self.driver.execute_script(
            "return document.querySelector('#board .positions .cell').textContent")

    def test_board_holds_still_while_the_text_fits(self):
        self.search("абабвабабаг", "абабаг", [KMP])
        size = int(self.step_of().split()[-1])
        for _ in range(size - 1):
            self.assertEqual(self.board_first(), "1", self.step_of())
            self.press("Вперёд")
        self.assertEqual(self.board_first(), "1")
        # A shift of Boyer-Moore marks the character that chose it.
        self.open(self.origin + "/index.html")
        self.search("abcabd", "abd", [BOYER_MOORE])
        self.press("Вперёд")
        chose = self.driver.find_elements(By.CSS_SELECTOR, "#board .source .chose")
        self.assertEqual([c.get_attribute("textContent") for c in chose], ["c"])

    def test_board_fits_its_box_after_a_change_of_width(self):
        self.search("а" * 200, "аб", [SIMPLE])
        board = self.driver.find_element(By.ID, "board")

        def fits():
            return self.driver.execute_script("""
                const board = document.getElementById('board');
                const cells = board.querySelectorAll('.source .cell');
                const last = cells[cells.length - 1].getBoundingClientRect();
                const box = board.getBoundingClientRect();
                return [cells.length, last.right <= box.right, box.right - last.right];""")

        wide = fits()
        self.assertTrue(wide[1], wide)
        for width in ["320px", "900px"]:
            self.driver.execute_script(f"document.getElementById('panel').style.maxWidth = '{width}';"
                                       f"document.getElementById('panel').style.width = '{width}'")
            WebDriverWait(self.driver, 10).until(lambda d: fits()[0] != wide[0])
            now = fits()
            self.assertTrue(now[1], now)
            # No room left for another column either.
            cell = self.rect(board.find_element(By.CSS_SELECTOR, ".source .cell"))[2]
            self.assertLess(now[2], 2 * cell + 16, now)
            wide = now

    def test_rows_box_keeps_its_arrows_while_it_scrolls_sideways(self):
        n, m = 999_999, 500_000
        for phone, scrolls in [(False, False), (True, True)]:
            with self.subTest(phone=phone):
                self.open(self.origin + "/index.html")
                if phone:
                    self.phone()
                self.search("а" * n + "б", "а" * (m - 1) + "б", [SIMPLE])
                self.go_to_typed("125000499997")
                box = self.driver.find_element(By.ID, "rowsBox")
                self.assertEqual(self.driver.execute_script(
                    "return arguments[0].scrollWidth > arguments[0].clientWidth", box), scrolls)
                self.driver.execute_script("arguments[0].focus()", box)
                self.active().send_keys(Keys.ARROW_RIGHT)
                self.assertEqual(self.current_row()[0],
                                 "125000499997" if scrolls else "125000499998")
                self.active().send_keys(Keys.END)  # Home and End step there too
                self.assertEqual(self.step_of().split()[1], self.step_of().split()[-1])

    def test_step_field_spinner_goes_to_the_step_it_shows(self):
        self.search("aaac", "aaab", [KMP])
        self.go_to_typed("5")
        step = self.field("Шаг")
        _, _, w, h = self.rect(step)
        # The spinner's upper arrow, at the field's right end.
        self.engine.click_at(step, w / 2 - 6, -h / 4)
        WebDriverWait(self.driver, 10).until(lambda d: self.step_of() != "Шаг 5 из 13")
        self.assertEqual(self.step_of(), "Шаг 6 из 13")
        self.assertEqual(step.get_property("value"), "6")

    def test_step_field_keeps_no_value_never_entered(self):
        self.search("aaac", "aaab", [KMP])
        step = self.field("Шаг")
        step.send_keys(Keys.CONTROL, "a")
        step.send_keys("7")
        step.send_keys(Keys.TAB)  # left without Enter
        self.assertEqual(self.focused_name(), "Воспроизвести")
        self.assertEqual(step.get_property("value"), "1")
        self.assertEqual(self.step_of(), "Шаг 1 из 13")

    def test_step_field_refuses_what_is_no_number_as_such(self):
        # What a number field cannot hold leaves it no value: that is not
        # an empty field, and is refused as a value that names no step.
        self.search("aaac", "aaab", [KMP])
        self.go_to_typed("1e")
        refusal = self.driver.find_element(By.ID, "stepError").get_attribute("textContent")
        self.assertEqual(refusal, self.driver.execute_script("return core.StepTyped('1e', 13).refusal"))
        self.assertNotEqual(refusal, self.driver.execute_script(
            "return core.StepTyped('', 13).refusal"))
        self.go_to_typed("")
        self.assertEqual(self.driver.find_element(By.ID, "stepError").get_attribute("textContent"),
                         self.driver.execute_script("return core.StepTyped('', 13).refusal"))

    def test_board_holds_still_and_starts_anew_with_a_search(self):
        # Going back, the pattern stays on the board, which does not move.
        self.search("а" * 200 + "б", "аб", [SIMPLE])
        self.go_to_typed("301")  # alignment 101
        first = self.board_first()
        self.assertNotEqual(first, "1")
        for _ in range(3):
            self.press("Назад")
        self.assertEqual(self.current_row()[2], "100")
        self.assertEqual(self.board_first(), first)
        # A pattern wider than the board: a new search's board is drawn as
        # on a fresh page, not from the last search's window.
        texts = ("а" * 300 + "б", "а" * 99 + "б")
        self.open(self.origin + "/index.html")
        self.search(*texts, [BOYER_MOORE])
        fresh = self.board_first()
        self.press("В конец")
        self.assertNotEqual(self.board_first(), fresh)
        self.button(BOYER_MOORE).click()
        self.assertEqual(self.step_of().split()[1], "1")
        self.assertEqual(self.board_first(), fresh)

    def test_step_by_hand_stops_a_play(self):
        self.search("aaac", "aaab", [KMP])
        self.driver.execute_script("document.getElementById('cmbPace').value = '1'")
        for how in ["button", "field", "key", "strip"]:
            with self.subTest(how=how):
                self.press("В начало")
                self.press("Воспроизвести")
                self.assertEqual(self.button_text("btnPlay"), "Остановить")
                if how == "button":
                    self.press("В конец")
                elif how == "field":
                    self.go_to_typed("9")
                elif how == "key":
                    self.active().send_keys(Keys.END)  # on "Воспроизвести"
                else:
                    strip = self.strip("KmpSearch")
                    self.driver.execute_script("arguments[0].focus()", strip)
                    strip.send_keys(Keys.END, Keys.ENTER)
                self.assertEqual(self.button_text("btnPlay"), "Воспроизвести")

    def test_step_field_shows_the_step_shown(self):
        self.search("aaac", "aaab", [KMP])
        step = self.field("Шаг")
        error = self.driver.find_element(By.ID, "stepError")

        def refused(typed, at):
            self.go_to_typed(typed)
            self.assertEqual(self.step_of(), f"Шаг {at} из 13", typed)
            self.assertEqual(step.get_property("value"), str(at), typed)
            self.assertEqual(step.get_attribute("aria-invalid"), "true", typed)
            self.assertIn("от 1 до 13", error.get_attribute("textContent"))
            self.assertIn("stepError", step.get_attribute("aria-describedby"))

        self.go_to_typed("5")
        for typed in ["abc", "", "999", "0"]:
            refused(typed, 5)
        self.go_to_typed("1")
        self.assertIsNone(step.get_attribute("aria-invalid"))  # cleared by a valid value
        self.assertTrue(error.get_attribute("hidden") is not None)
        refused("-1", 1)
        self.press("В конец")
        self.assertIsNone(step.get_attribute("aria-invalid"))  # cleared by a step
        for typed in ["1e3", "5.5", "2.5"]:
            refused(typed, 13)
        self.assertNotIn("2.5", self.step_of())
        # The arrows go to the step they show.
        self.go_to_typed("7")
        step.send_keys(Keys.ARROW_UP)
        self.assertEqual(self.step_of(), "Шаг 8 из 13")
        self.assertEqual(step.get_property("value"), "8")
        step.send_keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN)
        self.assertEqual(self.step_of(), "Шаг 6 из 13")
        self.assertEqual(step.get_property("value"), "6")
        # Wide enough for twelve digits.
        self.assertGreaterEqual(self.driver.execute_script(
            "return arguments[0].clientWidth", step),
            self.driver.execute_script("""
                const probe = document.createElement('span');
                probe.textContent = '999999999999';
                probe.style.font = getComputedStyle(arguments[0]).font;
                document.body.append(probe);
                const width = probe.getBoundingClientRect().width;
                probe.remove();
                return width;""", step))

    def test_step_keys_on_the_panel(self):
        self.search("aaac", "aaab", [KMP])
        forward = self.button("Вперёд")
        self.assertEqual(forward.get_attribute("aria-keyshortcuts"), "ArrowRight")
        self.driver.execute_script("arguments[0].focus()", forward)
        for key, expected in [(Keys.ARROW_RIGHT, 2), (Keys.END, 13), (Keys.ARROW_LEFT, 12),
                              (Keys.HOME, 1)]:
            self.active().send_keys(key)
            self.assertEqual(self.step_of(), f"Шаг {expected} из 13")
        self.assertIn("Home", self.driver.find_element(By.ID, "keysHint").text)
        # The table's list is named by its heading.
        names = self.driver.execute_script("""
            const list = document.querySelector('#methodTable ul');
            return document.getElementById(list.getAttribute('aria-labelledby')).textContent;""")
        self.assertEqual(names, "Таблица отказов")

    def test_rows_table_breaks_no_word_or_number(self):
        n, m = 999_999, 500_000
        self.search("а" * n + "б", "а" * (m - 1) + "б", [SIMPLE])
        self.go_to_typed("125000499997")
        for phone in [False, True]:
            if phone:
                self.phone()
                self.search("абвабгд", "абг", [SIMPLE])
            broken = self.driver.execute_script("""
                const broken = [];
                for (const cell of document.querySelectorAll('#rows td, #rows th')) {
                    const words = cell.textContent.split(' ');
                    for (const node of cell.childNodes) {
                        const range = document.createRange();
                        range.selectNodeContents(node);
                        const lines = new Set([...range.getClientRects()].map((r) => r.top));
                        if (lines.size > words.length) broken.push(cell.textContent);
                    }
                    if (cell.tagName === 'TD' && cell.getClientRects()[0].height >
                        2 * parseFloat(getComputedStyle(cell).lineHeight || 20)) {
                        broken.push(cell.textContent);
                    }
                }
                return broken;""")
            self.assertEqual(broken, [], f"phone: {phone}")
            box = self.driver.find_element(By.ID, "rowsBox")
            self.assertEqual(box.get_attribute("role"), "region")
            self.assertEqual(box.get_attribute("tabindex"), "0")
            self.assertEqual(box.accessible_name, "Ход поиска")
            self.assertLessEqual(self.driver.execute_script(
                "return document.documentElement.scrollWidth - innerWidth"), 0)
        body = self.driver.execute_script("return getComputedStyle(document.body).fontSize")
        cell = self.driver.execute_script(
            "return getComputedStyle(document.querySelector('#rows td')).fontSize")
        self.assertGreaterEqual(float(cell[:-2]), float(body[:-2]))

    def test_past_the_end_shown_by_more_than_a_background(self):
        self.search("xab", "abc", [SIMPLE])
        self.go_to_typed("4")
        for selector in ["#board .pattern .hanging", "#board .source .past"]:
            cell = self.driver.find_element(By.CSS_SELECTOR, selector)
            self.assertNotEqual(cell.value_of_css_property("border-top-style"), "none", selector)

    # --- "Проверь себя" and "Как строится таблица" ---

    def practise(self):
        """Turns practice on with the toggle, from the keyboard."""
        self.press("Проверь себя")
        self.assertEqual(self.button("Проверь себя").get_attribute("aria-pressed"), "true")

    def by_id_text(self, id):
        return self.driver.find_element(By.ID, id).get_attribute("textContent")

    def choose(self, word):
        """Chooses an action of the question by its radio button's label."""
        radio = self.driver.find_element(
            By.XPATH, f"//*[@role='radiogroup']//label[normalize-space()='{word}']/input")
        radio.click()
        self.assertTrue(radio.get_property("checked"), word)

    def answer(self, word, numbers, enter):
        """Answers the question: the action, then its fields in order; Enter
        in the last field, or "Проверить"."""
        self.choose(word)
        fields = self.driver.find_elements(By.CSS_SELECTOR, "#practiceFields input")
        self.assertEqual(len(fields), len(numbers), word)
        for field, number in zip(fields, numbers):
            field.send_keys(Keys.CONTROL, "a")
            field.send_keys(number)
        if enter and fields:
            fields[-1].send_keys(Keys.ENTER)
        else:
            self.button("Проверить").click()

    def test_practice_answers_right_and_wrong(self):
        # Worked out from each trace's rows (test_trace_rows_are_the_cores,
        # and the README's Boyer-Moore on "abcabd"): the step shown, then
        # answers one after another, each the action, its numbers, whether
        # it is right, and a part of what the verdict says.
        cases = [
            (SIMPLE, "xab", "abc", 1, 5, [
                ("сдвиг", ["2"], True, "начинается теперь с 2 символа строки"),
                ("сравнение", ["2", "2"], False, "Символ строки № 2 «a» сравнивается с символом "
                                                 "подстроки № 1"),
                ("сравнение", ["3", "2"], True, "Символ строки № 3"),
            ], "Верно: 2 из 3 ответов. Подсказок: 0."),
            (BOYER_MOORE, "abcabd", "abd", 1, 8, [
                ("сдвиг", ["5"], False, "По таблице сдвигов «c» → 3."),
                ("сравнение", ["6", "3"], True, "Символ строки № 6 «d»"),
                ("сравнение", ["5", "2"], True, "Символ строки № 5"),
                ("сравнение", ["4", "1"], True, "Символ строки № 4"),
                ("конец образца", [], True, ""),
                ("найдено", ["4"], False, ""),
                ("найдено", ["4"], True, "найден"),
            ], "Трасса пройдена. Верно: 5 из 7 ответов. Подсказок: 0."),
            (KMP, "aaac", "aaab", 4, 13, [
                ("сдвиг", ["3"], True, "j = 4 заменяется на 3"),
                ("сравнение", ["4", "2"], False, "символом подстроки № 3"),
                ("сдвиг", ["1"], False, "По таблице отказов j = 3 → 2."),
            ], "Верно: 1 из 3 ответов. Подсказок: 0."),
        ]
        for caption, source, pattern, at, size, answers, score in cases:
            with self.subTest(method=caption):
                self.open(self.origin + "/index.html")
                self.search(source, pattern, [caption])
                if at > 1:
                    self.go_to_typed(str(at))
                self.practise()
                verdict = self.driver.find_element(By.ID, "practiceVerdict")
                self.assertEqual(verdict.get_attribute("role"), "status")
                for i, (word, numbers, right, said) in enumerate(answers):
                    self.assertEqual(self.by_id_text("practicePrompt"),
                                     f"Что будет на шаге {at + i + 1}?")
                    self.answer(word, numbers, enter=i % 2 == 0)
                    # The step asked about is shown, and the verdict says so.
                    self.assertEqual(self.step_of(), f"Шаг {at + i + 1} из {size}")
                    text = verdict.get_attribute("textContent")
                    self.assertTrue(text.startswith("Верно. " if right else "Неверно. "), text)
                    self.assertIn(said, text)
                    self.assertIn(self.by_id_text("sentence"), text)
                self.assertEqual(self.by_id_text("practiceScore"), score)
                if at + len(answers) == size:
                    # At the end the form goes, and the focus to the score.
                    self.assertFalse(self.button("Проверить").is_displayed())
                    self.assertEqual(self.active().get_attribute("id"), "practiceScore")

    def test_practice_refusals_hint_and_stepping_back(self):
        self.search("aaac", "aaab", [KMP])
        self.practise()
        score = self.driver.find_element(By.ID, "practiceScore")
        self.assertEqual(score.text, "Верно: 0 из 0 ответов. Подсказок: 0.")
        group = self.driver.find_element(By.CSS_SELECTOR, "[role=radiogroup]")
        self.assertEqual(group.accessible_name, "Что будет на шаге 2?")
        # No action chosen: refused at the radio group, which takes the focus.
        self.button("Проверить").click()
        self.assertEqual(group.get_attribute("aria-invalid"), "true")
        self.assertIn("Выберите", self.by_id_text("practiceError"))
        self.assertEqual(self.active().get_attribute("type"), "radio")
        # A number that is none: refused at its field; nothing counted.
        self.answer("сравнение", ["2", "x"], enter=True)
        field = self.field("Позиция в подстроке")
        self.assertEqual(field.get_attribute("aria-invalid"), "true")
        self.assertIn("Позиция в подстроке", self.by_id_text("practiceError"))
        self.assertEqual(self.active(), field)
        self.assertEqual(self.step_of(), "Шаг 1 из 13")
        self.assertEqual(score.text, "Верно: 0 из 0 ответов. Подсказок: 0.")
        # The hint names the rule, and counts once for the question.
        for _ in range(2):
            self.button("Подсказка").click()
            self.assertNotEqual(self.by_id_text("practiceHint"), "")
            self.assertEqual(score.text, "Верно: 0 из 0 ответов. Подсказок: 1.")
        self.answer("сравнение", ["2", "2"], enter=True)
        self.assertEqual(self.step_of(), "Шаг 2 из 13")
        self.assertEqual(score.text, "Верно: 1 из 1 ответа. Подсказок: 1.")
        self.assertIsNone(field.get_attribute("aria-invalid"))
        # Stepping back asks again, without the last verdict; so does the field.
        self.press("Назад")
        self.assertEqual(self.step_of(), "Шаг 1 из 13")
        self.assertEqual(self.by_id_text("practicePrompt"), "Что будет на шаге 2?")
        self.assertEqual(self.by_id_text("practiceVerdict"), "")
        self.go_to_typed("9")
        self.assertEqual(self.by_id_text("practicePrompt"), "Что будет на шаге 10?")
        self.press("В начало")
        self.assertEqual(self.step_of(), "Шаг 0 из 13")
        self.assertEqual(self.by_id_text("practicePrompt"), "Что будет на шаге 1?")
        # The trace's end asks nothing more and says the score.
        self.go_to_typed("13")
        self.assertFalse(self.driver.find_element(By.ID, "practicePrompt").is_displayed())
        self.assertTrue(score.text.startswith("Трасса пройдена. Верно: 1 из 1 ответа."), score.text)

    def test_nothing_after_the_step_while_practising(self):
        self.search("aaac", "aaab", [KMP])
        self.go_to_typed("4")
        self.practise()
        for caption in ["Вперёд", "В конец", "Воспроизвести"]:
            self.assertEqual(self.button(caption).get_attribute("aria-disabled"), "true", caption)
        for caption in ["Вперёд", "В конец", "Воспроизвести"]:
            self.press(caption)
            self.assertEqual(self.step_of(), "Шаг 4 из 13", caption)
        self.assertEqual(self.button_text("btnPlay"), "Воспроизвести")
        for key in [Keys.ARROW_RIGHT, Keys.END]:
            self.button("Назад").send_keys(key)
            self.assertEqual(self.step_of(), "Шаг 4 из 13")
        # The rows stop at the current one.
        self.assertEqual([row[0] for row in self.panel_rows()], ["1", "2", "3", "4"])
        # The figure goes nowhere, and says it is unavailable.
        strip = self.strip("KmpSearch")
        self.assertEqual(strip.get_attribute("aria-disabled"), "true")
        self.driver.execute_script("arguments[0].focus()", strip)
        self.active().send_keys(Keys.END, Keys.ENTER)
        strip.click()
        self.assertEqual(self.step_of(), "Шаг 4 из 13")
        # A click on a board cell fills the position field it matches.
        self.choose("сравнение")
        cells = self.driver.find_elements(By.CSS_SELECTOR, "#board .source .cell")
        cells[2].click()
        self.assertEqual(self.field("Позиция в строке").get_property("value"), "3")
        pattern = self.driver.find_elements(By.CSS_SELECTOR, "#board .pattern .in")
        pattern[1].click()
        self.assertEqual(self.field("Позиция в подстроке").get_property("value"), "2")
        # Off: the panel as before, at the step reached.
        self.press("Проверь себя")
        self.assertEqual(self.button("Проверь себя").get_attribute("aria-pressed"), "false")
        self.assertFalse(self.driver.find_element(By.ID, "practice").is_displayed())
        self.assertEqual(self.button("Вперёд").get_attribute("aria-disabled"), "false")
        self.assertEqual([row[0] for row in self.panel_rows()], [str(i) for i in range(1, 8)])
        self.press("Вперёд")
        self.assertEqual(self.step_of(), "Шаг 5 из 13")

    def test_practice_link_and_new_task(self):
        self.search("abcabd", "abd", [BOYER_MOORE])
        self.practise()
        self.assertTrue(self.hash().endswith("&practice=1"), self.hash())
        self.answer("сдвиг", ["4"], enter=True)
        link = self.hash()
        self.assertTrue(link.startswith("#method=bm&step=2&"), link)
        # The link opens practice at its step, asking about the next.
        self.open(self.origin + "/index.html" + link)
        WebDriverWait(self.driver, 10).until(
            lambda d: self.by_id_text("practicePrompt") == "Что будет на шаге 3?")
        self.assertEqual(self.button("Проверь себя").get_attribute("aria-pressed"), "true")
        self.assertEqual(self.step_of(), "Шаг 2 из 8")
        for bad in ["practice=2", "practice="]:
            with self.subTest(link=bad):
                self.open(self.origin + "/index.html" + link.replace("practice=1", bad))
                line = self.driver.find_element(By.ID, "linkLine")
                WebDriverWait(self.driver, 10).until(lambda d: line.is_displayed())
                self.assertIn(f"непонятная часть «{bad}»", line.text)
                self.assertFalse(self.panel_shown())
        # A new task: fresh texts, one report of the method on show, asked
        # about its first step (shown at step 0), with the score anew.
        self.open(self.origin + "/index.html")
        self.search("aaac", "aaab", [KMP])
        before = len(self.lines())
        self.press("Новая задача")
        WebDriverWait(self.driver, 10).until(lambda d: len(self.lines()) > before)
        source = self.field(SOURCE).get_property("value")
        pattern = self.field(PATTERN).get_property("value")
        self.assertTrue(12 <= len(source) <= 30 and 2 <= len(pattern) <= 6, (source, pattern))
        self.assertLessEqual(len(set(source + pattern)), 4)
        # One report, found or not.
        report = self.lines()[before:]
        self.assertEqual(report[0], KMP_TITLE)
        self.assertEqual(len(report), 3 if report[1] == "Подстрока не найдена" else 5, report)
        self.assertTrue(self.step_of().startswith("Шаг 0 из "), self.step_of())
        self.assertEqual(self.button("Проверь себя").get_attribute("aria-pressed"), "true")
        self.assertEqual(self.by_id_text("practicePrompt"), "Что будет на шаге 1?")
        self.assertEqual(self.by_id_text("practiceScore"), "Верно: 0 из 0 ответов. Подсказок: 0.")

    def test_practice_at_step_0(self):
        # Step 0, before the first: the pattern under the text's start,
        # nothing marked or counted, no row; step 1 is asked about from it.
        self.search("xab", "abc", [SIMPLE])
        self.practise()
        self.assertEqual(self.step_of(), "Шаг 1 из 5")  # turned on, it stays at its step
        self.assertEqual(self.button("В начало").get_attribute("aria-disabled"), "false")
        # "Назад", "В начало", Home, ← and the field's ↓ all reach it.
        for start, go in [("1", lambda: self.press("Назад")),
                          ("3", lambda: self.press("В начало")),
                          ("3", lambda: self.button("Назад").send_keys(Keys.HOME)),
                          ("1", lambda: self.button("Назад").send_keys(Keys.ARROW_LEFT)),
                          ("1", lambda: self.field("Шаг").send_keys(Keys.ARROW_DOWN))]:
            self.go_to_typed(start)
            self.assertEqual(self.step_of(), f"Шаг {start} из 5")
            go()
            self.assertEqual(self.step_of(), "Шаг 0 из 5", start)
            self.assertEqual(self.by_id_text("practicePrompt"), "Что будет на шаге 1?")
        self.assertEqual(self.by_id_text("sentence"),
                         "Поиск ещё не начался: образец стоит под началом строки.")
        self.assertEqual(self.by_id_text("comparisons"), "Сравнений : 0")
        self.assertEqual(self.by_id_text("shifts"), "Сдвигов : 0")
        self.assertEqual(self.panel_rows(), [])
        self.assertEqual(self.field("Шаг").get_property("value"), "0")
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, "#board .equal, #board .differ"),
                         [])
        columns = self.driver.find_elements(By.CSS_SELECTOR, "#board .pattern .cell")
        self.assertEqual([c.get_attribute("textContent") for c in columns[:3]], ["a", "b", "c"])
        self.assertEqual(self.driver.find_element(By.CSS_SELECTOR, "#board .positions .cell")
                         .get_attribute("textContent"), "1")
        for caption, unavailable in [("В начало", "true"), ("Назад", "true"),
                                     ("Вперёд", "true")]:
            self.assertEqual(self.button(caption).get_attribute("aria-disabled"), unavailable,
                             caption)
        self.assertEqual(self.by_id_text("stepAnnouncement"),
                         "Шаг 0 из 5. Поиск ещё не начался: образец стоит под началом строки. "
                         "Сравнений : 0. Сдвигов : 0.")
        # Its link opens there again; without practice step 0 is no step.
        link = self.hash()
        self.assertTrue(link.startswith("#method=simple&step=0&") and
                        link.endswith("&practice=1"), link)
        self.open(self.origin + "/index.html" + link)
        WebDriverWait(self.driver, 10).until(
            lambda d: self.by_id_text("practicePrompt") == "Что будет на шаге 1?")
        self.assertEqual(self.step_of(), "Шаг 0 из 5")
        self.open(self.origin + "/index.html" + link.replace("&practice=1", ""))
        line = self.driver.find_element(By.ID, "linkLine")
        WebDriverWait(self.driver, 10).until(lambda d: line.is_displayed())
        self.assertIn("неверный номер шага «0»", line.text)
        self.assertFalse(self.panel_shown())
        # Step 1 asked and answered from step 0.
        self.open(self.origin + "/index.html" + link)
        WebDriverWait(self.driver, 10).until(
            lambda d: self.by_id_text("practicePrompt") == "Что будет на шаге 1?")
        self.answer("сравнение", ["1", "1"], enter=True)
        self.assertEqual(self.step_of(), "Шаг 1 из 5")
        self.assertTrue(self.by_id_text("practiceVerdict").startswith("Верно. "))
        self.assertEqual(self.by_id_text("practiceScore"), "Верно: 1 из 1 ответа. Подсказок: 0.")
        self.assertEqual([row[0] for row in self.panel_rows()], ["1"])
        # Off at step 0: the panel as before, at step 1, where it begins.
        self.press("В начало")
        self.assertEqual(self.step_of(), "Шаг 0 из 5")
        self.press("Проверь себя")
        self.assertEqual(self.step_of(), "Шаг 1 из 5")
        self.assertEqual(self.button("В начало").get_attribute("aria-disabled"), "true")
        self.press("Назад")
        self.assertEqual(self.step_of(), "Шаг 1 из 5")
        self.assertEqual([row[0] for row in self.panel_rows()], ["1", "2", "3", "4", "5"])

    def table_step(self):
        return self.by_id_text("tableStepLine")

    def table_button(self, caption):
        return self.button(f"{caption} (построение таблицы)")

    def test_table_building_steps_and_keys(self):
        self.search("aaac", "aaab", [KMP])
        part = self.driver.find_element(By.ID, "tableBuild")
        self.assertEqual(part.find_element(By.TAG_NAME, "h3").text, "Как строится таблица")
        # It opens at its last step: the finished table, the search at step 1.
        self.assertEqual(self.table_step(), "Шаг 6 из 6; сравнений: 2")
        self.assertIn("Таблица готова", self.by_id_text("tableSentence"))
        for caption, unavailable in [("В начало", "false"), ("Назад", "false"),
                                     ("Вперёд", "true"), ("В конец", "true")]:
            button = self.table_button(caption)
            self.assertEqual(button.get_attribute("aria-disabled"), unavailable, caption)
            self.assertEqual(button.accessible_name, f"{caption} (построение таблицы)")

        def marked():
            return [m.text for m in self.driver.find_elements(By.CSS_SELECTOR, "#tableEntries mark")]

        def cells(kind):
            return [c.get_attribute("textContent") for c in self.driver.find_elements(
                By.CSS_SELECTOR, f"#tablePattern .characters .{kind}")]

        self.assertEqual(marked(), ["j = 4 «b» → 3"])
        # The keys, with the focus on one of its buttons, as on the search's.
        back = self.table_button("Назад")
        self.assertEqual(back.get_attribute("aria-keyshortcuts"), "ArrowLeft")
        self.driver.execute_script("arguments[0].focus()", back)
        status = self.driver.find_element(By.ID, "tableAnnouncement")
        for key, line, framed, underlined, mark in [
            (Keys.ARROW_LEFT, "Шаг 5 из 6; сравнений: 2", ["a", "a"], ["a", "a"], []),
            (Keys.HOME, "Шаг 1 из 6; сравнений: 0", [], [], ["j = 1 «a» → 0"]),
            (Keys.ARROW_RIGHT, "Шаг 2 из 6; сравнений: 0", [], [], ["j = 2 «a» → 1"]),
            (Keys.END, "Шаг 6 из 6; сравнений: 2", [], ["a", "a", "a"], ["j = 4 «b» → 3"]),
        ]:
            self.active().send_keys(key)
            self.assertEqual(self.table_step(), line)
            self.assertEqual(cells("framed"), framed, line)
            self.assertEqual(cells("underlined"), underlined, line)
            self.assertEqual(marked(), mark, line)
            self.assertTrue(status.get_attribute("textContent").startswith(line + ". "))
        self.assertEqual(self.step_of(), "Шаг 1 из 13")  # the search's steps untouched
        # An entry not yet written shows none.
        self.press_table("В начало")
        self.assertIn("j = 4 «b» → \u2014", self.by_id_text("tableEntries"))
        self.assertEqual(self.focused_name(), "В начало (построение таблицы)")
        # Boyer-Moore: the character at i framed; the simple search said in words.
        self.open(self.origin + "/index.html")
        self.search("abcabd", "abd", [BOYER_MOORE])
        self.assertEqual(self.table_step(), "Шаг 3 из 3")
        self.assertEqual(cells("framed"), ["b"])
        self.assertEqual(marked(), ["«b» → 1"])
        self.button(SIMPLE).click()
        self.assertEqual(self.driver.find_element(By.ID, "tableNone").text,
                         "У простого поиска нет таблицы.")
        self.assertFalse(self.driver.find_element(By.ID, "tableBody").is_displayed())

    def press_table(self, caption):
        button = self.table_button(caption)
        self.driver.execute_script("arguments[0].focus()", button)
        button.send_keys(Keys.ENTER)

    def test_table_link(self):
        self.search("aaac", "aaab", [KMP])
        self.assertFalse("table=" in self.hash())  # at its last step the link says nothing
        self.press_table("Назад")
        link = self.hash()
        self.assertTrue(link.endswith("&table=5"), link)
        self.open(self.origin + "/index.html" + link)
        WebDriverWait(self.driver, 10).until(lambda d: self.table_step().startswith("Шаг 5 "))
        self.assertEqual(self.step_of(), "Шаг 1 из 13")
        for bad, said in [(link.replace("table=5", "table=7"), "шага 7 нет, у построения таблицы "
                                                                "шагов 6"),
                          (link.replace("table=5", "table=x"), "непонятная часть «table=x»"),
                          (link.replace("method=kmp", "method=simple"),
                           "непонятная часть «table=5»")]:
            with self.subTest(link=bad):
                self.open(self.origin + "/index.html" + bad)
                line = self.driver.find_element(By.ID, "linkLine")
                WebDriverWait(self.driver, 10).until(lambda d: line.is_displayed())
                self.assertIn(said, line.text)
                self.assertFalse(self.panel_shown())

    def test_table_filled_in(self):
        # KMP's "aaab" is 0, 1, 2, 3; Boyer-Moore's "abab" is «a» 1 (set at
        # i = 3, step 4, over the 3 of i = 1), «b» 2, другие 4.
        cases = [
            (KMP, "aaab", ["0", "1", "5", "x"], [True, True, False, False], "Верно: 2 из 4",
             2, "Неверно: запись равна 2; её задаёт шаг 4.", 4, 3),
            (BOYER_MOORE, "abab", ["3", "2", "4"], [False, True, True], "Верно: 2 из 3",
             0, "Неверно: запись равна 1; её задаёт шаг 4.", 4, None),
        ]
        for caption, pattern, typed, right, score, wrong, said, setter, refused in cases:
            with self.subTest(method=caption):
                self.open(self.origin + "/index.html")
                self.search("abcd", pattern, [caption])
                fill = self.button("Заполнить самому")
                self.press("Заполнить самому")
                self.assertEqual(fill.get_attribute("aria-expanded"), "true")
                fields = self.driver.find_elements(By.CSS_SELECTOR, "#fillInFields input")
                self.assertEqual(len(fields), len(typed))
                self.assertEqual(self.active(), fields[0])
                for field, text in zip(fields, typed):
                    field.send_keys(text)
                fields[-1].send_keys(Keys.ENTER)  # the keyboard alone checks
                self.assertEqual(self.by_id_text("fillInScore"), score)
                for field, ok in zip(fields, right):
                    self.assertEqual(field.get_attribute("aria-invalid"), str(not ok).lower())
                described = self.driver.find_element(
                    By.ID, fields[wrong].get_attribute("aria-describedby"))
                self.assertEqual(described.text, said)
                # A value that is no number is refused, and offered no step.
                if refused is not None:
                    item = fields[refused].find_element(By.XPATH, "..")
                    self.assertEqual([b for b in item.find_elements(By.TAG_NAME, "button")
                                      if b.is_displayed()], [])
                # The wrong one offers the step that sets it.
                go = self.button(f"К шагу {setter}")
                self.driver.execute_script("arguments[0].focus()", go)
                go.send_keys(Keys.ENTER)
                self.assertTrue(self.table_step().startswith(f"Шаг {setter} из "))
                self.press("Заполнить самому")
                self.assertEqual(fill.get_attribute("aria-expanded"), "false")

    def test_practice_and_table_fit_a_phone_and_axe_finds_nothing(self):
        for layout in ["desktop", "phone", "dark"]:
            with self.subTest(layout=layout):
                self.open(self.origin + "/index.html")
                if layout == "phone":
                    self.phone()
                if layout == "dark" and not self.engine.dark():
                    self.skipTest(f"{ENGINE}: its driver cannot ask for dark mode")
                self.search("abcabd", "abd", [BOYER_MOORE])
                self.practise()
                self.choose("сравнение")
                self.button("Проверить").click()  # a refusal shown
                self.press("Заполнить самому")
                self.button("Проверить таблицу").click()
                self.assertNotEqual(self.by_id_text("fillInScore"), "")
                self.figure_numbers()  # the figure's numbers open beside them
                if layout == "phone":
                    width = self.driver.execute_script("return innerWidth")
                    self.assertEqual(width, 375)
                    for element in self.driver.find_elements(
                            By.CSS_SELECTOR, "#practice *, #tableBuild *"):
                        if element.is_displayed():
                            x, _, w, _ = self.rect(element)
                            self.assertLessEqual(x + w, width, element.get_attribute("outerHTML"))
                    self.assertLessEqual(self.driver.execute_script(
                        "return document.documentElement.scrollWidth"), width, "sideways scroll")
                if not AXE:
                    continue
                with open(AXE, encoding="utf-8") as f:
                    self.driver.execute_script(f.read())
                result = self.driver.execute_async_script(
                    "axe.run(document).then((r) => arguments[0](r.violations),"
                    " (e) => arguments[0](String(e)))")
                self.assertEqual(result, [], json.dumps(result, ensure_ascii=False, indent=1))
        if not AXE:
            self.skipTest("axe-core is not installed")

    # --- the figure "Где идёт работа" and the link to a step ---

    def figure_numbers(self):
        """The figure's table: per stretch, its positions, then each method's
        comparisons and shifts."""
        self.driver.execute_script(
            "const d = document.getElementById('workNumbers'); if (!d.open) d.open = true")
        WebDriverWait(self.driver, 10).until(
            lambda d: d.find_elements(By.CSS_SELECTOR, "#workTable tbody tr"))
        return [[int(c.get_attribute("textContent")) for c in row.find_elements(By.TAG_NAME, "td")]
                for row in self.driver.find_elements(By.CSS_SELECTOR, "#workTable tbody tr")]

    def test_figure_numbers_are_the_command_lines(self):
        # As `poisk-cli --profile=600 METHOD SOURCE PATTERN` prints them, a
        # stretch a character for these short texts, per method in the
        # buttons' order.
        cases = {
            ("abcabd", "abd"): {
                "simple": [(1, 1, 3, 0), (2, 2, 1, 1), (3, 3, 1, 1), (4, 4, 3, 1), (5, 5, 0, 0),
                           (6, 6, 0, 0)],
                "bm": [(1, 1, 1, 0), (2, 2, 0, 0), (3, 3, 0, 0), (4, 4, 4, 1), (5, 5, 0, 0),
                       (6, 6, 0, 1)],
                "kmp": [(1, 1, 2, 0), (2, 2, 0, 0), (3, 3, 0, 1), (4, 4, 3, 1), (5, 5, 0, 0),
                        (6, 6, 0, 0)]},
            ("aaac", "aaab"): {
                "simple": [(1, 1, 4, 0), (2, 2, 3, 1), (3, 3, 2, 1), (4, 4, 1, 2)],
                "bm": [(1, 1, 1, 0), (2, 2, 0, 0), (3, 3, 0, 0), (4, 4, 0, 1)],
                "kmp": [(1, 1, 3, 0), (2, 2, 0, 1), (3, 3, 0, 1), (4, 4, 1, 2)]},
        }
        for (source, pattern), expected in cases.items():
            with self.subTest(source=source):
                self.open(self.origin + "/index.html")
                self.search(source, pattern, [KMP])
                rows = self.figure_numbers()
                got = {method: [(r[0], r[1], r[2 + 2 * i], r[3 + 2 * i]) for r in rows]
                       for i, method in enumerate(["simple", "bm", "kmp"])}
                self.assertEqual(got, expected)
                labels = self.strip_labels()
                self.assertEqual(len(labels), 3)
                self.assertTrue(labels[0].startswith("Простой поиск — Сравнений : "), labels)
                self.assertIn("больше всего работы", self.driver.find_element(By.ID, "workTable").text)
                self.assertIn("шкала", self.driver.find_element(By.ID, "workScale").text)

    def strip_labels(self):
        return self.driver.execute_script(
            "return [...document.querySelectorAll('.stripLabel')].map((p) => p.textContent)")

    def strip(self, method):
        return self.driver.find_element(By.ID, f"strip{method}")

    def test_figure_strips_go_to_a_step(self):
        self.search("abcabd", "abd", [KMP])
        before = self.lines()
        strip = self.strip("KmpSearch")
        self.assertEqual(strip.get_attribute("role"), "slider")
        self.assertEqual(strip.get_attribute("aria-valuenow"), "1")  # the current step's stretch
        # Keys: Right to stretch 4, Enter goes to the first step at start 4.
        self.driver.execute_script("arguments[0].focus()", strip)
        for _ in range(3):
            self.active().send_keys(Keys.ARROW_RIGHT)
        self.assertEqual(self.strip("KmpSearch").get_attribute("aria-valuenow"), "4")
        self.assertEqual(self.step_of(), "Шаг 1 из 11")  # moving the selection goes nowhere
        self.active().send_keys(Keys.ENTER)
        # The first step whose start is at 4: the one before it starts before 4.
        row = self.current_row()
        self.assertEqual(row[2], "4")
        self.assertEqual(self.focused_name(), self.strip("KmpSearch").accessible_name)
        self.press("Назад")
        self.assertLess(int(self.current_row()[2]), 4)
        self.press("Вперёд")
        self.driver.execute_script("arguments[0].focus()", self.strip("KmpSearch"))
        self.active().send_keys(Keys.HOME)
        self.assertEqual(self.strip("KmpSearch").get_attribute("aria-valuenow"), "1")
        self.active().send_keys(Keys.END)
        self.assertEqual(self.strip("KmpSearch").get_attribute("aria-valuenow"), "6")
        # A click on another method's strip opens that method's trace there.
        other = self.strip("BoyerMooreSearch")
        box = self.rect(other)
        self.driver.execute_script(
            "const r = arguments[0].getBoundingClientRect();"
            "arguments[0].dispatchEvent(new MouseEvent('click', {bubbles: true,"
            " clientX: r.left + r.width * 3.5 / 6, clientY: r.top + r.height / 2}))", other)
        self.assertGreater(box[2], 0)
        self.assertEqual(self.driver.find_element(By.ID, "traceTitle").text, BOYER_MOORE)
        self.assertEqual(self.current_row()[:3], ["2", "сдвиг", "4"])
        self.assertEqual(self.lines(), before)  # only a search button writes reports

    def hash(self):
        return self.driver.execute_script("return location.hash")

    def test_link_to_a_step(self):
        self.search("барабан на баране", "баран", [BOYER_MOORE])
        self.press("Вперёд")
        link = self.hash()
        self.assertTrue(link.startswith("#method=bm&step=2&source="), link)
        depth = self.driver.execute_script("return history.length")
        self.press("Вперёд")
        self.assertTrue(self.hash().startswith("#method=bm&step=3&"))
        self.assertEqual(self.driver.execute_script("return history.length"), depth)
        # Opening it fills the fields, runs the search once, at that step.
        self.open(self.origin + "/index.html" + link)
        WebDriverWait(self.driver, 10).until(lambda d: self.panel_shown())
        self.assertEqual(self.step_of(), "Шаг 2 из 15")
        self.assertEqual(self.field(SOURCE).get_property("value"), "барабан на баране")
        self.assertEqual(self.lines(), found(BOYER_MOORE_TITLE, 10, 4, 12))
        # Bad links run nothing and say why in one line.
        bad = [
            ("#method=horspool&step=1&source=ab&pattern=b", "неизвестный метод «horspool»"),
            ("#method=kmp&step=99&source=ab&pattern=b", "шага 99 нет, у этого поиска шагов"),
            ("#method=kmp&step=1&source=%E0%A4&pattern=b", "неверная кодировка"),
            ("#method=kmp&step=1&source=a%E4%B8%AD&pattern=b", "нет в Windows-1251"),
            ("#method=kmp&step=2", "слишком длинными"),
            ("#method=kmp&step=x&source=ab&pattern=b", "неверный номер шага"),
            ("#method=kmp&method=kmp&step=1&source=ab&pattern=b", "непонятная часть «method=kmp»"),
            ("#method=kmp&step=1&source=ab&pattern=b&from=1", "непонятная часть «from=1»"),
            ("#method=kmp&step=0&source=ab&pattern=b", "неверный номер шага «0»"),
            ("#method=kmp&step=1x&source=ab&pattern=b", "неверный номер шага «1x»"),
            ("#method=kmp&step=1&source=ab", "только один из двух текстов"),
        ]
        for hash, said in bad:
            with self.subTest(link=hash):
                self.open(self.origin + "/index.html" + hash)
                line = self.driver.find_element(By.ID, "linkLine")
                WebDriverWait(self.driver, 10).until(lambda d: line.is_displayed())
                self.assertIn(said, line.text)
                self.assertEqual(self.lines(), [""])
                self.assertFalse(self.panel_shown())
        # A search that opens hides a bad link's line.
        self.search("ab", "b", [KMP])
        self.assertFalse(self.driver.find_element(By.ID, "linkLine").is_displayed())
        # Texts too long to travel stay out of the address; method and step stay.
        self.open(self.origin + "/index.html")
        self.search("а" * 1000, "аб", [SIMPLE])
        self.assertEqual(self.hash(), "#method=simple&step=1")

    def test_link_to_the_last_step_and_a_bare_hash(self):
        quote = urllib.parse.quote
        self.open(self.origin + "/index.html#method=bm&step=15"
                  f"&source={quote('барабан на баране')}&pattern={quote('баран')}")
        WebDriverWait(self.driver, 10).until(lambda d: self.panel_shown())
        self.assertEqual(self.step_of(), "Шаг 15 из 15")
        # A bare "#" is no link: nothing runs, nothing is said.
        self.open(self.origin + "/index.html#")
        self.assertFalse(self.driver.find_element(By.ID, "linkLine").is_displayed())
        self.assertEqual(self.driver.find_element(By.ID, "linkLine").get_attribute("textContent"),
                         "")
        self.assertEqual(self.lines(), [""])
        self.assertFalse(self.panel_shown())

    def test_figure_on_a_phone_and_at_a_million(self):
        self.phone()
        self.search("абвабгд", "абг", [SIMPLE])
        work = self.driver.find_element(By.ID, "work")
        x, _, w, _ = self.rect(work)
        self.assertLessEqual(x + w, 375)
        self.assertLessEqual(self.driver.execute_script(
            "return document.documentElement.scrollWidth - innerWidth"), 0)
        # The worst case opens three traces, and the page's memory stays small.
        self.open(self.origin + "/index.html")
        n, m = 999_999, 500_000
        self.search("а" * n + "б", "а" * (m - 1) + "б", [SIMPLE])
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, ".strip")), 3)
        self.assertLess(self.driver.execute_script("return core.HeapBytes()"), 128 << 20)
        labels = self.strip_labels()
        p = n - m + 2
        self.assertEqual(labels[0], f"Простой поиск — Сравнений : {p * m}, Сдвигов : {p - 1}")

    def test_figure_numbers_region_on_a_phone(self):
        # The numbers scroll sideways at 375 px, in a region that takes the
        # focus and is named; the arrows there scroll, they do not step.
        self.phone()
        self.search("абвабгд", "абг", [SIMPLE])
        self.figure_numbers()
        region = self.driver.find_element(By.ID, "workTable")
        self.assertGreater(self.driver.execute_script(
            "return arguments[0].scrollWidth - arguments[0].clientWidth", region), 0)
        self.assertEqual(region.get_attribute("role"), "region")
        self.assertEqual(region.get_attribute("tabindex"), "0")
        self.assertEqual(region.accessible_name, "Числа по отрезкам")
        self.driver.execute_script("arguments[0].focus()", region)
        self.active().send_keys(Keys.ARROW_RIGHT)
        self.assertEqual(self.step_of(), "Шаг 1 из 12")

    def test_strip_labels_keep_each_count_with_its_number(self):
        # At 375 px, and in every narrower width of the strips, a label
        # breaks between its parts only.
        self.phone()
        self.search("абвабгд", "абг", [SIMPLE, BOYER_MOORE])
        broken, wrapped = self.driver.execute_script("""
            const strips = document.getElementById('strips');
            const broken = [];
            let wrapped = 0;
            const lines = (range) => new Set([...range.getClientRects()]
                .filter((r) => r.width > 0).map((r) => Math.round(r.top))).size;
            for (let width = strips.clientWidth; width >= 100; width -= 4) {
                strips.style.width = `${width}px`;
                for (const label of document.querySelectorAll('.stripLabel')) {
                    const whole = document.createRange();
                    whole.selectNodeContents(label);
                    wrapped += lines(whole) > 1;
                    // The text nodes, and where each begins in the label's text.
                    const nodes = [];
                    const walker = document.createTreeWalker(label, NodeFilter.SHOW_TEXT);
                    for (let at = 0, node; (node = walker.nextNode()); at += node.length) {
                        nodes.push([node, at]);
                    }
                    const place = (offset) => {
                        const [node, at] = nodes.filter(([, at]) => at <= offset).pop();
                        return [node, Math.min(offset - at, node.length)];
                    };
                    for (const count of label.textContent.matchAll(/(Сравнений|Сдвигов) : \\d+/g)) {
                        const range = document.createRange();
                        range.setStart(...place(count.index));
                        range.setEnd(...place(count.index + count[0].length));
                        if (lines(range) > 1) {
                            broken.push(`${width}: ${count[0]}`);
                        }
                    }
                }
            }
            strips.style.width = '';
            return [broken, wrapped];""")
        self.assertEqual(broken, [])
        self.assertGreater(wrapped, 0)  # the labels did wrap
        self.assertEqual(self.strip_labels()[0], "Простой поиск — Сравнений : 8, Сдвигов : 3")

    # The colours a strip's canvas is painted in: for each strip, its palette
    # (from `prefix`: "--" on the screen, "--print-" on paper) and which of
    # the colours `wanted` stand in its pixels, drawn wholly opaque.
    PAINTED = """
        const w = arguments[0] ? document.querySelector('iframe').contentWindow : window;
        const hex = (colour) => {
            const g = w.document.createElement('canvas').getContext('2d');
            g.fillStyle = colour.trim();
            return g.fillStyle;
        };
        return [...w.document.querySelectorAll('.strip')].map((strip) => {
            const style = w.getComputedStyle(strip);
            const canvas = strip.querySelector('canvas');
            const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            const seen = new Set();
            for (let i = 0; i < data.length; i += 4) {
                if (data[i + 3] === 255) {
                    seen.add('#' + [0, 1, 2].map((k) => data[i + k].toString(16).padStart(2, '0'))
                        .join(''));
                }
            }
            return {bar: hex(style.getPropertyValue(arguments[1] + 'bar')),
                    chosen: hex(style.getPropertyValue(arguments[1] + 'chosen')),
                    found: arguments[2].filter((c) => seen.has(c))};
        });"""

    def painted(self, framed, prefix="--", wanted=()):
        return self.driver.execute_script(self.PAINTED, framed, prefix, list(wanted))

    def wait_painted(self, framed, prefix, wanted, expected):
        """Waits until every strip shows exactly the colours `expected` of
        `wanted` (the figure is drawn anew on an event of its own)."""
        try:
            WebDriverWait(self.driver, 10).until(lambda d: all(
                set(s["found"]) == expected for s in self.painted(framed, prefix, wanted)))
        except Exception:
            self.fail(f"the strips show {self.painted(framed, prefix, wanted)}, not {expected}")

    def test_figure_follows_a_change_of_colour_scheme(self):
        # The page in a frame whose colour scheme changes while it is open,
        # as the system's would.
        self.needs("scheme")
        self.driver.get(self.origin + "/scheme-frame.html?" + self.origin + "/index.html")
        inside = "const w = document.querySelector('iframe').contentWindow, d = w.document;"
        WebDriverWait(self.driver, 20).until(lambda d: self.driver.execute_script(
            inside + "return d.readyState === 'complete' && !!d.getElementById('btnMoriss')"))
        self.driver.execute_script(inside + """
            d.getElementById('edtStart').value = 'abcabd';
            d.getElementById('edtPoisk').value = 'abd';
            d.getElementById('btnMoriss').click();""")
        WebDriverWait(self.driver, 20).until(lambda d: self.driver.execute_script(
            inside + "return d.querySelectorAll('.strip canvas').length === 3"))

        def step(button):  # a step draws anew only the strip of the method shown
            self.driver.execute_script(inside + f"d.getElementById('{button}').click()")

        def new_parts():  # the practice form and the table's building, as drawn
            return self.driver.execute_script(inside + """
                const style = (s) => w.getComputedStyle(d.querySelector(s));
                return [style('#practice').borderTopColor, style('#tablePattern').backgroundColor,
                        style('#tablePattern .framed').backgroundColor];""")

        step("btnForward")
        # Practising, with a step of the table's building framed: these
        # parts follow the scheme too, and a step by "Назад" draws anew.
        step("btnPractice")
        step("btnTableBack")
        step("btnTableBack")  # KMP's comparison at t = 3
        light = self.painted(True)[0]
        light_parts = new_parts()
        self.assertEqual(light_parts, ["rgb(160, 160, 160)", "rgb(255, 255, 255)",
                                       "rgb(255, 224, 102)"])
        self.driver.execute_script("document.querySelector('iframe').style.colorScheme = 'dark'")
        WebDriverWait(self.driver, 10).until(lambda d: self.driver.execute_script(
            inside + "return w.matchMedia('(prefers-color-scheme: dark)').matches"))
        dark = self.painted(True)[0]
        self.assertNotEqual((light["bar"], light["chosen"]), (dark["bar"], dark["chosen"]))
        wanted = [light["bar"], light["chosen"], dark["bar"], dark["chosen"]]
        self.wait_painted(True, "--", wanted, {dark["bar"], dark["chosen"]})
        self.assertEqual(new_parts(), ["rgb(119, 119, 119)", "rgb(17, 17, 17)", "rgb(107, 82, 0)"])
        step("btnBack")
        self.assertEqual([set(s["found"]) for s in self.painted(True, "--", wanted)],
                         [{dark["bar"], dark["chosen"]}] * 3)
        self.driver.execute_script("document.querySelector('iframe').style.colorScheme = 'light'")
        self.wait_painted(True, "--", wanted, {light["bar"], light["chosen"]})
        self.assertEqual(new_parts(), light_parts)

    def test_print(self):
        # Black on white, whatever the screen's scheme: the step, the method's
        # table, the rows, the figure and the step of the table's building;
        # no buttons, fields or hints, nor the practice form or the table's
        # filling in. Where the driver cannot show the page as it prints, its
        # print rules are put to the screen instead (and the strips, drawn
        # for the screen, are not looked at).
        self.search("abcabd", "abd", [BOYER_MOORE])
        self.press("Вперёд")
        self.figure_numbers()
        self.practise()
        self.press_table("Назад")
        self.press("Заполнить самому")
        unprinted = ["button", "#edtStep", "#cmbPace", ".hint", "#practice", "#practiceFields",
                     "#fillIn", "#tableControls"]
        for dark in [False, True]:
            with self.subTest(dark=dark):
                if dark and not self.engine.dark():
                    self.skipTest(f"{ENGINE}: its driver cannot ask for dark mode")
                self.assertEqual(self.driver.execute_script(
                    "return matchMedia('screen and (prefers-color-scheme: dark)').matches"), dark)
                screen = self.painted(False)[0]
                self.wait_painted(False, "--", [screen["bar"], screen["chosen"]],
                                  {screen["bar"], screen["chosen"]})
                printed = self.engine.printed(dark)
                if not printed:
                    self.driver.execute_script("""
                        for (const sheet of document.styleSheets) {
                            for (const rule of sheet.cssRules) {
                                if (rule.media && rule.media.mediaText === 'print') {
                                    rule.media.mediaText = 'all';
                                }
                            }
                        }""")
                seen = self.driver.execute_script("""
                    const shown = (s) => [...document.querySelectorAll(s)].map(
                        (e) => e.getClientRects().length > 0);
                    const style = (s, p) => [...document.querySelectorAll(s)].map(
                        (e) => getComputedStyle(e)[p]);
                    const out = {};
                    for (const s of arguments[0]) out[s] = shown(s);
                    for (const s of arguments[1]) out['color ' + s] = style(s, 'color');
                    for (const s of arguments[2]) out['background ' + s] = style(s, 'backgroundColor');
                    return out;""",
                    ["#board", "#sentence", "#counts", "#methodTable li", "#rows td", "#work",
                     ".strip canvas", "#workTable td", "#tablePattern", "#tableSentence",
                     "#tableStepLine", "#tableEntries li"] + unprinted,
                    ["html", "#traceTitle", "#board .cell", "#sentence", "#counts",
                     "#methodTable li", "#rows td", ".stripLabel", "#workTable td",
                     "#tableBuildTitle", "#tablePattern .cell", "#tableSentence",
                     "#tableStepLine", "#tableEntries li"],
                    ["html", "#board", "#rows", ".strip", "#tablePattern"])
                for part, values in seen.items():
                    self.assertTrue(values, part)  # there is such a part
                    if part.startswith("color "):
                        self.assertEqual(set(values), {"rgb(0, 0, 0)"}, part)
                    elif part.startswith("background "):
                        self.assertEqual(set(values), {"rgb(255, 255, 255)"}, part)
                    else:  # each element of the part printed, or none
                        self.assertEqual(set(values), {part not in unprinted}, part)
                if printed:
                    paper = self.painted(False, "--print-")[0]
                    wanted = [screen["bar"], paper["bar"], paper["chosen"]]
                    self.wait_painted(False, "--print-", wanted, {paper["bar"], paper["chosen"]})

    def test_figure_slider_keys_and_values(self):
        self.search("abcabd", "abd", [SIMPLE])
        strip = self.strip("SimpleSearch")
        self.assertEqual(strip.get_attribute("aria-valuemax"), "6")
        self.assertEqual(len(self.figure_numbers()), 6)
        self.driver.execute_script("arguments[0].focus()", strip)

        def value():
            return [self.strip("SimpleSearch").get_attribute(a)
                    for a in ["aria-valuenow", "aria-valuetext"]]

        # At step 1 the selection is the current step's stretch, and says so.
        self.assertEqual(value(), ["1", "Отрезок 1 из 6, позиции 1–1: сравнений 3, сдвигов 0;"
                                        " здесь текущий шаг"])
        for key, now in [(Keys.ARROW_UP, "2"), (Keys.ARROW_UP, "3"), (Keys.ARROW_DOWN, "2"),
                         (Keys.END, "6"), (Keys.ARROW_RIGHT, "6"), (Keys.ARROW_UP, "6"),
                         (Keys.HOME, "1"), (Keys.ARROW_LEFT, "1"), (Keys.ARROW_DOWN, "1"),
                         (Keys.ARROW_RIGHT, "2")]:
            self.active().send_keys(key)
            self.assertEqual(value()[0], now, key)
        # Another stretch is not the current step's.
        self.assertEqual(value()[1], "Отрезок 2 из 6, позиции 2–2: сравнений 1, сдвигов 1")
        # No other strip says it is.
        for other in ["BoyerMooreSearch", "KmpSearch"]:
            self.assertNotIn("текущий", self.strip(other).get_attribute("aria-valuetext"))
        self.assertEqual(self.step_of(), "Шаг 1 из 12")

    def test_figure_click_and_selection_follow_the_steps(self):
        # The simple search's trace on "abcabd": the first step whose start
        # reaches each position (5 is never reached: the last step, at 4).
        self.search("abcabd", "abd", [SIMPLE])
        first_step = {1: 1, 2: 4, 3: 6, 4: 8, 5: 12}
        for stretch, expected in first_step.items():
            with self.subTest(stretch=stretch):
                strip = self.strip("SimpleSearch")
                self.driver.execute_script(
                    "const r = arguments[0].getBoundingClientRect();"
                    "arguments[0].dispatchEvent(new MouseEvent('click', {bubbles: true,"
                    " clientX: r.left + r.width * (arguments[1] - 0.5) / 6,"
                    " clientY: r.top + r.height / 2}))", strip, stretch)
                self.assertEqual(self.step_of(), f"Шаг {expected} из 12")
                # The selection is the stretch of the step gone to.
                self.assertEqual(strip.get_attribute("aria-valuenow"), str(min(stretch, 4)))
        # Steps taken otherwise move the selection to the step's stretch.
        self.press("В начало")
        for steps, start in [(3, "2"), (2, "3"), (2, "4")]:
            for _ in range(steps):
                self.press("Вперёд")
            self.assertEqual(self.current_row()[2], start)
            self.assertEqual(self.strip("SimpleSearch").get_attribute("aria-valuenow"), start)
            self.assertIn("здесь текущий шаг",
                          self.strip("SimpleSearch").get_attribute("aria-valuetext"))

    def bar_height(self, method, stretch, count):
        """The height, in CSS pixels, of the bar of stretch `stretch` (1-based,
        of `count`) on `method`'s strip, in its bar colour."""
        return self.driver.execute_script("""
            const strip = document.getElementById(`strip${arguments[0]}`);
            const canvas = strip.querySelector('canvas');
            const g = canvas.getContext('2d');
            const ratio = canvas.width / canvas.getBoundingClientRect().width;
            const x = Math.floor(canvas.width * (arguments[1] - 0.5) / arguments[2]);
            const column = g.getImageData(x, 0, 1, canvas.height).data;
            const probe = document.createElement('canvas').getContext('2d');
            probe.fillStyle = getComputedStyle(strip).getPropertyValue('--bar').trim();
            const bar = probe.fillStyle.match(/[0-9a-f]{2}/g).map((h) => parseInt(h, 16));
            let high = 0;
            for (let i = 0; i < column.length; i += 4) {
                high += column[i + 3] === 255 && [0, 1, 2].every((k) => column[i + k] === bar[k]);
            }
            return high / ratio;""", method, stretch, count)

    def test_figure_scale_caption_names_the_scale_drawn(self):
        # Each case: the texts, the scale, and a stretch whose bar is measured
        # (its strip, its index, and how many stretches the strip has).
        cases = [
            (("abcabd", "abd"), "линейная", ("SimpleSearch", 2, 6)),
            (("a" * 200 + "b", "a" * 99 + "b"), "логарифмическая", ("BoyerMooreSearch", 2, 201)),
        ]
        for (source, pattern), scale, (method, stretch, count) in cases:
            with self.subTest(scale=scale):
                self.open(self.origin + "/index.html")
                self.search(source, pattern, [SIMPLE])
                self.assertEqual(self.driver.find_element(By.ID, "workScale").text,
                                 f"Высота столбика — число сравнений на отрезке; шкала {scale}.")
                self.assertEqual(self.strip(method).get_attribute("aria-valuemax"), str(count))
                rows = self.figure_numbers()
                most = max(max(r[2::2]) for r in rows)
                comparisons = rows[stretch - 1][2 + 2 * ["SimpleSearch", "BoyerMooreSearch",
                                                         "KmpSearch"].index(method)]
                drawn = (comparisons / most * 64 if scale == "линейная"
                         else max(1, math.log1p(comparisons) / math.log1p(most) * 64))
                self.assertAlmostEqual(self.bar_height(method, stretch, count), drawn, delta=1.5)

    def test_figure_never_has_more_than_600_stretches(self):
        # A strip wider than 600 pixels: 1,200 characters make 600 stretches
        # of two, and 700 characters 350 of two (not 700 of one).
        for length, stretches in [(1200, 600), (700, 350)]:
            with self.subTest(length=length):
                self.open(self.origin + "/index.html")
                self.search("а" * (length - 1) + "б", "аб", [SIMPLE])
                strip = self.strip("SimpleSearch")
                self.assertGreater(self.rect(strip)[2], 702)
                self.assertEqual(strip.get_attribute("aria-valuemax"), str(stretches))
                self.assertEqual(len(self.figure_numbers()), stretches)

    def test_searched_texts_keep_to_the_fields_rule(self):
        # Texts set around the fields' filters, by a script, are searched as
        # the fields would keep them.
        self.driver.execute_script(
            "document.getElementById('edtStart').value = 'а\\nб中в';"
            "document.getElementById('edtPoisk').value = '\\u{1F600}в'")
        self.button(SIMPLE).click()
        self.assertEqual(self.lines(), found(SIMPLE_TITLE, 3, 2, 3))

    def test_trace_announcements_and_ends(self):
        self.search("aaac", "aaab", [KMP])
        status = self.driver.find_element(By.ID, "stepAnnouncement")
        # At step 1 "В начало" and "Назад" cannot move: they say so, and
        # announce nothing when pressed.
        self.assertEqual(self.button("Назад").get_attribute("aria-disabled"), "true")
        self.assertEqual(self.button("В начало").get_attribute("aria-disabled"), "true")
        self.press("В начало")
        self.assertEqual(status.get_attribute("textContent"), "")
        self.go_to_typed("12")
        self.assertEqual(self.button("Вперёд").get_attribute("aria-disabled"), "false")
        self.assertEqual(self.button("Назад").get_attribute("aria-disabled"), "false")
        self.assertNotEqual(status.get_attribute("textContent"), "")
        # A new search empties what the last step said.
        self.button(SIMPLE).click()
        self.assertEqual(status.get_attribute("textContent"), "")

    def test_trace_million_characters(self):
        n, m = 999_999, 500_000
        self.search("а" * n + "б", "а" * (m - 1) + "б", [SIMPLE])
        p = n - m + 2
        rows = (p - 1) * (m + 1) + m + 1
        self.assertEqual(self.step_of(), f"Шаг 1 из {rows}")
        self.press("В конец")
        self.assertEqual(self.current_row(), [str(rows), "найдено", str(p), "", "", "",
                                              str(p * m), str(p - 1)])
        self.assertEqual(self.lines(), found(SIMPLE_TITLE, p * m, p - 1, p))
        self.field("Шаг").send_keys(Keys.CONTROL, "a")
        self.field("Шаг").send_keys(str(2**32 + 5), Keys.ENTER)
        self.assertEqual(self.current_row()[0], str(2**32 + 5))

    # --- loading ---

    def test_works_from_disk(self):
        self.open("file://" + urllib.parse.quote(os.path.join(SITE, "index.html")))
        self.assertEqual(self.focused_name(), BOX)
        for label, text in [(SOURCE, "абвабгд"), (PATTERN, "абг")]:
            self.field(label).send_keys(text)
        self.button(KMP).click()
        self.assertEqual(self.lines(), found(KMP_TITLE, 5, 2, 4))

    def test_nothing_from_another_origin(self):
        self.search("абвабгд", "абг", [SIMPLE, BOYER_MOORE, KMP])
        requested = self.engine.requested()
        self.assertIn(self.origin + "/core.js", requested)
        for url in requested:
            self.assertTrue(url.startswith(self.origin + "/") or url.startswith("data:"), url)
        policy = self.driver.find_element(
            By.CSS_SELECTOR, "meta[http-equiv='Content-Security-Policy']").get_attribute("content")
        self.assertIn("default-src 'none'", policy)
        self.assertNotIn("unsafe-eval'", policy.replace("'wasm-unsafe-eval'", ""))


if __name__ == "__main__":
    if not os.path.isfile(os.path.join(SITE, "index.html")):
        sys.exit(__doc__)
    unittest.main(verbosity=2)
