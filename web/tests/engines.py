"""The three browser engines that the page is tested in, behind one interface:
Chromium (chromedriver, with its DevTools protocol), Firefox ESR (WebDriver
BiDi, firefox.py) and WebKitGTK (WebKitWebDriver and its MiniBrowser, under
Xvfb). Each gives a Selenium-like `driver` and the few things that each engine
does its own way; what an engine's driver cannot do at all is named in
`cannot`, with the reason, and the tests that need it are skipped there.

    engine = engines.start(name, origin)   # "chromium", "firefox" or "webkit"
"""

import glob
import inspect
import json
import os
import shutil

import browser
from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

PHONE = (375, 667)
# What the tests call a control: what a screen reader meets as one to use.
CONTROLS = "textarea, input, button, select"

# Watches the page for what must never happen: a script error, a promise
# rejected unhandled, anything the Content-Security-Policy blocks.
WATCH = """
if (!window.__poiskTrouble) {
    window.__poiskTrouble = [];
    addEventListener("error", (e) => __poiskTrouble.push("error: " + e.message));
    addEventListener("unhandledrejection", (e) => __poiskTrouble.push("rejection: " + e.reason));
    addEventListener("securitypolicyviolation",
        (e) => __poiskTrouble.push("blocked: " + e.violatedDirective + " " + e.blockedURI));
}
"""


def _cannot(driver):
    """What a W3C WebDriver has no command for, which Chromium's DevTools do."""
    return {
        "drop": f"{driver} cannot start a drag that brings data from outside the page",
        "compose": f"{driver} has no input method to compose text with",
        "insert": f"{driver} has no platform text input besides its keys",
        "accessibility-tree": f"{driver} gives names and roles, not a text box's lines",
    }


class Early:
    """A browser whose commands do not wait for a page to load: `go(url)`
    starts loading and returns at once."""

    def __init__(self, driver, go, trouble, quit):
        self.driver, self.go, self.trouble, self.quit = driver, go, trouble, quit


class Engine:
    name = ""
    cannot = {}  # what this engine's driver cannot do: capability -> reason

    def __init__(self, origin):
        self.origin = origin

    def load(self, url):
        """A fresh page at `url`, once its core has started."""
        raise NotImplementedError

    def wait_for_core(self):
        WebDriverWait(self.driver, 20).until(lambda d: d.execute_script(
            "return document.readyState === 'complete' && typeof core !== 'undefined'"
            " && core !== null"))

    def trouble(self):
        """What went wrong in the page since it was loaded: what the page saw,
        and what its policy reported to the test server."""
        try:
            seen = self.driver.execute_script("return window.__poiskTrouble || []")
        except Exception as error:  # a page that is gone says nothing more
            seen = [] if "no such" in str(error).lower() else [str(error)]
        return seen + browser.take_policy_reports()

    def requested(self):
        """The addresses the page asked for; None where the engine cannot tell."""
        return self.driver.execute_script(
            "return [location.href].concat(performance.getEntriesByType('resource')"
            ".map((e) => e.name))")

    def paste(self, element, text):
        """Pastes `text` into `element`, through the clipboard, as a user does:
        copied from a text area of the page's own (where the engine's clipboard
        is not open to scripts), then Ctrl+V."""
        start, end, focused = self.driver.execute_script(
            "const e = arguments[0];"
            "return [e.selectionStart, e.selectionEnd, document.activeElement === e]", element)
        helper = self.driver.execute_script(
            "const t = document.createElement('textarea'); t.value = arguments[0];"
            "document.body.append(t); t.focus(); t.select(); return t;", text)
        helper.send_keys(Keys.CONTROL, "c")
        self.driver.execute_script("arguments[0].remove()", helper)
        if focused:  # back to the field, its selection as it was
            self.driver.execute_script(
                "arguments[0].focus(); arguments[0].setSelectionRange(arguments[1], arguments[2])",
                element, start, end)
        else:
            element.click()
        element.send_keys(Keys.CONTROL, "v")

    def click_at(self, element, x, y):
        """A click of the mouse `x`, `y` CSS pixels from the centre of
        `element`, which is scrolled wholly into view first (a driver's
        offsets are from the centre of what is in view)."""
        self.driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", element)
        self._click_at(element, x, y)

    def _click_at(self, element, x, y):
        ActionChains(self.driver).move_to_element_with_offset(element, x, y).click().perform()

    def undo(self, element, redo=False):
        """Undo (or redo) as the user asks for it: Ctrl+Z, Ctrl+Shift+Z."""
        if redo:
            element.send_keys(Keys.CONTROL, Keys.SHIFT, "z")
        else:
            element.send_keys(Keys.CONTROL, "z")

    def all_named(self, name):
        """The controls that the engine's accessibility tree calls `name`: the
        rendered ones, since one that is not rendered is in no engine's tree,
        although WebKitWebDriver (on Debian 13) still names it."""
        return [e for e in self.driver.find_elements(By.CSS_SELECTOR, CONTROLS)
                if e.is_displayed() and _name(e) == name]

    def phone(self):
        """The page as on a 375-px phone, loaded anew."""
        raise NotImplementedError

    def dark(self):
        """Asks the pages that follow for dark mode; False where the driver
        cannot."""
        return False

    def printed(self, dark=False):
        """Shows the page open as it prints, the screen's scheme dark or not;
        False where the driver cannot."""
        return False

    def quit(self):
        self.driver.quit()


class ChromiumEngine(Engine):
    name = "chromium"
    cannot = {}

    def __init__(self, origin):
        super().__init__(origin)
        self.chromium = browser.Chromium(logs=True)
        self.driver = self.chromium.driver
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    def load(self, url):
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "", "features": []})
        # A headless page need not have the focus, without which the
        # clipboard refuses the text that a paste is to take.
        self.driver.execute_cdp_cmd("Emulation.setFocusEmulationEnabled", {"enabled": True})
        self.driver.get("about:blank")
        self.driver.get_log("browser")
        self.driver.get_log("performance")
        self.driver.get(url)
        self.wait_for_core()

    def trouble(self):
        return [entry["message"] for entry in self.driver.get_log("browser")
                if entry["level"] == "SEVERE"] + browser.take_policy_reports()

    def requested(self):
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls

    def paste(self, element, text):
        error = self.driver.execute_async_script(
            "navigator.clipboard.writeText(arguments[0])"
            ".then(() => arguments[1](null), (e) => arguments[1](String(e)))", text)
        assert error is None, error
        if self.driver.switch_to.active_element != element:
            element.click()
        element.send_keys(Keys.CONTROL, "v")

    def drop(self, element, text, offset=4):
        rect = element.rect
        data = {"items": [{"mimeType": "text/plain", "data": text}], "dragOperationsMask": 1}
        for kind in ["dragEnter", "dragOver", "drop"]:
            self.driver.execute_cdp_cmd("Input.dispatchDragEvent", {
                "type": kind, "x": rect["x"] + offset, "y": rect["y"] + rect["height"] / 2,
                "data": data})

    def compose(self, text):
        """An input method composes `text` at the caret, then commits it."""
        self.driver.execute_cdp_cmd("Input.imeSetComposition",
                                    {"text": text, "selectionStart": 1, "selectionEnd": 1})
        self.driver.execute_cdp_cmd("Input.insertText", {"text": text})

    def insert(self, text):
        """Text inserted at the caret as the platform's text input does."""
        self.driver.execute_cdp_cmd("Input.insertText", {"text": text})

    def multiline(self, selector):
        root = self.driver.execute_cdp_cmd("DOM.getDocument", {})["root"]["nodeId"]
        node = self.driver.execute_cdp_cmd(
            "DOM.querySelector", {"nodeId": root, "selector": selector})["nodeId"]
        ax = self.driver.execute_cdp_cmd(
            "Accessibility.getPartialAXTree", {"nodeId": node, "fetchRelatives": False})
        properties = {p["name"]: p["value"]["value"] for p in ax["nodes"][0]["properties"]
                      if "value" in p["value"]}
        return properties.get("multiline")

    def phone(self):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": PHONE[0], "height": PHONE[1], "deviceScaleFactor": 2, "mobile": True})

    def dark(self):
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        return True

    def printed(self, dark=False):
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "media": "print",
            "features": [{"name": "prefers-color-scheme", "value": "dark" if dark else "light"}]})
        return True

    def early(self):
        early = browser.Chromium(logs=True, wait_for_load=False)
        return Early(early.driver, early.driver.get,
                     lambda: [e["message"] for e in early.driver.get_log("browser")
                              if e["level"] == "SEVERE"], early.quit)

    def quit(self):
        self.chromium.quit()


class FirefoxEngine(Engine):
    name = "firefox"
    cannot = _cannot("WebDriver BiDi")

    def __init__(self, origin):
        super().__init__(origin)
        import firefox
        self.firefox = firefox.Firefox()
        self.driver = self.firefox.driver
        # Before any script of the page: the watch for trouble.
        self.firefox.command("script.addPreloadScript",
                             {"functionDeclaration": "() => {" + WATCH + "}"})

    def load(self, url):
        self.driver.set_viewport(1000, 700)
        self.driver.get("about:blank")
        self.driver.take_events("log.entryAdded")
        self.driver.take_events("network.beforeRequestSent")
        self.driver.get(url)
        self.wait_for_core()

    def trouble(self):
        logged = [e.get("text", "") for e in self.driver.take_events("log.entryAdded")
                  if e.get("level") == "error"]
        return logged + super().trouble()

    def requested(self):
        return [e["request"]["url"] for e in self.driver.take_events("network.beforeRequestSent")]

    def _click_at(self, element, x, y):
        self.driver.perform([{
            "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": [
                {"type": "pointerMove", "x": round(x), "y": round(y),
                 "origin": {"type": "element", "element": {"sharedId": element.id}}},
                {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}])

    def all_named(self, name):
        controls = self.driver.find_elements(By.CSS_SELECTOR, CONTROLS)
        return [e for e in self.driver.locate(name=name) if e in controls]

    def phone(self):
        url = self.driver.execute_script("return location.href")
        self.driver.set_viewport(*PHONE)
        self.driver.get(url)
        self.wait_for_core()

    def early(self):
        # The same browser: a BiDi navigation need not wait for the page.
        return Early(self.driver, self.driver.start_loading, self.trouble, lambda: None)

    def quit(self):
        self.firefox.quit()


class WebKitEngine(Engine):
    name = "webkit"
    cannot = dict(_cannot("WebKitWebDriver"), scheme=(
        "WebKitGTK takes no colour scheme from a frame's embedder, and WebKitWebDriver cannot"
        " change the system's while a page is open"))

    def __init__(self, origin):
        super().__init__(origin)
        self.driver = self.start()
        self.framed = False

    @staticmethod
    def start(wait_for_load=True):
        """MiniBrowser under WebKitWebDriver. Selenium's constructor differs
        between Debian 12 (4.8: an executable path) and 13 (a Service)."""
        options = webdriver.WebKitGTKOptions()
        options.binary_location = (os.environ.get("POISK_MINIBROWSER") or
                                   _minibrowser())
        options.add_argument("--automation")
        options.add_argument("--javascript-can-access-clipboard=true")
        if not wait_for_load:
            options.page_load_strategy = "none"
        executable = (os.environ.get("POISK_WEBKITDRIVER") or shutil.which("WebKitWebDriver")
                      or "/usr/bin/WebKitWebDriver")
        if "service" in inspect.signature(webdriver.WebKitGTK.__init__).parameters:
            from selenium.webdriver.webkitgtk.service import Service
            return webdriver.WebKitGTK(options=options,
                                       service=Service(executable_path=executable))
        # Debian 12's constructor opens a new connection to the driver for
        # every command unless told to keep one, and WebKitWebDriver never
        # closes them: at an ordinary user's limit of 1,024 descriptors the
        # driver stops answering, or its browser dies, partway through a run.
        return webdriver.WebKitGTK(executable_path=executable, options=options, keep_alive=True)

    def load(self, url):
        if self.framed:
            self.driver.switch_to.default_content()
            self.framed = False
        self.driver.set_window_size(1000, 700)
        self.driver.get("about:blank")
        self.driver.get(url)
        self.wait_for_core()
        # WebKitWebDriver keeps no console: the page watches itself from here on.
        self.driver.execute_script(WATCH)

    def undo(self, element, redo=False):
        # MiniBrowser keeps Ctrl+Z for itself, and WebKitWebDriver's keys do
        # not reach it (typing is not undone either): the editor's own command.
        self.driver.execute_script(
            "arguments[0].focus(); document.execCommand(arguments[1])", element,
            "redo" if redo else "undo")

    def phone(self):
        # The window stops at 447 px: the phone is a 375-px frame in it.
        url = self.driver.execute_script("return location.href")
        self.driver.get(self.origin + "/phone-frame.html?" + url)
        frame = self.driver.find_element(By.TAG_NAME, "iframe")
        self.driver.switch_to.frame(frame)
        self.framed = True
        self.wait_for_core()
        self.driver.execute_script(WATCH)

    def early(self):
        driver = self.start(wait_for_load=False)
        return Early(driver, driver.get,
                     lambda: driver.execute_script("return window.__poiskTrouble || []"),
                     driver.quit)


def _name(element):
    """The element's accessible name; none for one that is not rendered,
    which WebKitWebDriver will not name."""
    try:
        return element.accessible_name
    except WebDriverException:
        return None


def _minibrowser():
    """The MiniBrowser of the WebKitGTK library installed: webkit2gtk-4.1 (GTK 3)
    or webkitgtk-6.0 (GTK 4), whichever Debian's driver brought."""
    for pattern in ["/usr/lib/*/webkit2gtk-4.*/MiniBrowser", "/usr/lib/*/webkitgtk-6.*/MiniBrowser"]:
        found = sorted(glob.glob(pattern))
        if found:
            return found[-1]
    return shutil.which("MiniBrowser") or "MiniBrowser"


ENGINES = {"chromium": ChromiumEngine, "firefox": FirefoxEngine, "webkit": WebKitEngine}


def start(name, origin):
    return ENGINES[name](origin)
