"""Debian's Firefox ESR, driven over WebDriver BiDi with python3-websocket, behind
the part of Selenium's WebDriver interface that the page tests use.

geckodriver is not in Debian, so Selenium cannot drive Firefox here; Firefox
itself speaks WebDriver BiDi on a socket. Elements are the engine's own nodes,
passed by their shared ids; keys and pointer actions are the engine's trusted
input; accessible names and roles come from the engine's accessibility tree
(browsingContext.locateNodes), not from the page's markup.
"""

import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time

import websocket

# Selenium's key codes (WebDriver's), which BiDi takes as they are.
MODIFIERS = {"\ue008", "\ue009", "\ue00a", "\ue03d"}  # Shift, Control, Alt, Meta


class BiDiError(Exception):
    pass


class Element:
    def __init__(self, driver, shared_id):
        self.driver = driver
        self.id = shared_id

    def __eq__(self, other):
        return isinstance(other, Element) and other.id == self.id

    def __hash__(self):
        return hash(self.id)

    def _call(self, body, *args):
        return self.driver.execute_script(body, self, *args)

    # --- what Selenium's WebElement offers ---

    def get_property(self, name):
        return self._call("return arguments[0][arguments[1]]", name)

    def get_attribute(self, name):
        # As Selenium's: the property where there is one, else the attribute.
        return self._call(
            "const p = arguments[0][arguments[1]];"
            "if (p !== undefined && p !== null && typeof p !== 'object' && typeof p !== 'function')"
            "  return String(p);"
            "return arguments[0].getAttribute(arguments[1])", name)

    @property
    def text(self):
        return self._call("return arguments[0].innerText")

    @property
    def tag_name(self):
        return self._call("return arguments[0].tagName.toLowerCase()")

    @property
    def rect(self):
        return self._call(
            "const r = arguments[0].getBoundingClientRect();"
            "return {x: r.left + scrollX, y: r.top + scrollY, width: r.width, height: r.height}")

    def is_displayed(self):
        return self._call("return arguments[0].checkVisibility({visibilityProperty: true})")

    def value_of_css_property(self, name):
        return self._call("return getComputedStyle(arguments[0]).getPropertyValue(arguments[1])",
                          name)

    def find_element(self, by, value):
        return self.driver._find(by, value, self, single=True)

    def find_elements(self, by, value):
        return self.driver._find(by, value, self, single=False)

    @property
    def accessible_name(self):
        return self.driver.accessible_name(self)

    @property
    def aria_role(self):
        return self.driver.accessible_role(self)

    def click(self):
        self._call("arguments[0].scrollIntoView({block: 'center', inline: 'nearest'})")
        self.driver.perform([{
            "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": [
                {"type": "pointerMove", "x": 0, "y": 0,
                 "origin": {"type": "element", "element": {"sharedId": self.id}}},
                {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}])

    def send_keys(self, *keys):
        # As Selenium does: the element gets the focus unless it has it, with
        # the caret at the end of a text control's text.
        self._call(
            "const e = arguments[0];"
            "if (document.activeElement !== e) {"
            "  e.focus();"
            "  if (typeof e.setSelectionRange === 'function' && e.type !== 'number')"
            "    e.setSelectionRange(e.value.length, e.value.length);"
            "}")
        held = []
        actions = []
        for char in "".join(keys):
            if char in MODIFIERS:
                if char not in held:
                    held.append(char)
                    actions.append({"type": "keyDown", "value": char})
            elif char == "\ue000":  # NULL: releases the held modifiers
                actions += [{"type": "keyUp", "value": m} for m in reversed(held)]
                held = []
            else:
                actions += [{"type": "keyDown", "value": char}, {"type": "keyUp", "value": char}]
        actions += [{"type": "keyUp", "value": m} for m in reversed(held)]
        self.driver.perform([{"type": "key", "id": "keyboard", "actions": actions}])


class _SwitchTo:
    def __init__(self, driver):
        self.driver = driver

    @property
    def active_element(self):
        return self.driver.execute_script("return document.activeElement")


class Firefox:
    """A headless Firefox ESR with a profile of its own, removed when it quits,
    in a tab that it opened itself (Firefox's first tab has no focus under
    automation). Firefox is the one that POISK_FIREFOX names, or firefox-esr
    or firefox on the PATH."""

    def __init__(self, width=1000, height=700):
        self.profile = tempfile.mkdtemp(prefix="poisk-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as prefs:
            # A file's origin is its own: the page from disk gets no more than
            # the page over http.
            prefs.write('user_pref("security.fileuri.strict_origin_policy", true);\n'
                        # Nothing from the network but the page.
                        'user_pref("browser.shell.checkDefaultBrowser", false);\n'
                        'user_pref("app.update.enabled", false);\n')
        executable = (os.environ.get("POISK_FIREFOX") or shutil.which("firefox-esr")
                      or shutil.which("firefox"))
        env = dict(os.environ, MOZ_HEADLESS="1", MOZ_HEADLESS_WIDTH=str(width),
                   MOZ_HEADLESS_HEIGHT=str(height))
        self.process = subprocess.Popen(
            [executable, "--headless", "--no-remote", "--profile", self.profile,
             "--remote-debugging-port=0", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env, text=True)
        address = None
        deadline = time.time() + 60
        while address is None and time.time() < deadline:
            line = self.process.stderr.readline()
            if not line:
                break
            match = re.search(r"WebDriver BiDi listening on (ws://\S+)", line)
            if match:
                address = match.group(1)
        if address is None:
            self.quit()
            raise BiDiError("Firefox did not open its WebDriver BiDi socket")
        # Firefox writes to stderr all along; a reader keeps its pipe from filling.
        threading.Thread(target=lambda: [None for _ in self.process.stderr], daemon=True).start()
        # Firefox refuses a handshake that carries an Origin, as a page would send.
        self.socket = websocket.create_connection(address.rstrip("/") + "/session", timeout=120,
                                                  suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.command("session.new", {"capabilities": {"alwaysMatch": {"acceptInsecureCerts": False}}})
        self.driver = Driver(self, width, height)

    def command(self, method, params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("type") == "event":
                self.events.append(message)
            elif message.get("id") == self.next_id:
                if message.get("type") == "error":
                    raise BiDiError(f"{method}: {message.get('error')}: {message.get('message')}")
                return message["result"]

    def quit(self):
        try:
            if getattr(self, "socket", None):
                try:
                    self.command("browser.close", {})
                except Exception:
                    pass
                self.socket.close()
        finally:
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
            shutil.rmtree(self.profile, ignore_errors=True)


class Driver:
    """The part of Selenium's WebDriver that the page tests use, over BiDi."""

    def __init__(self, firefox, width, height):
        self.firefox = firefox
        old = [c["context"] for c in firefox.command("browsingContext.getTree", {})["contexts"]]
        self.context = firefox.command("browsingContext.create",
                                       {"type": "tab", "background": False})["context"]
        for context in old:
            firefox.command("browsingContext.close", {"context": context})
        firefox.command("browsingContext.activate", {"context": self.context})
        firefox.command("session.subscribe", {
            "events": ["log.entryAdded", "network.beforeRequestSent"]})
        self.size = (width, height)
        self.set_viewport(width, height)
        self.switch_to = _SwitchTo(self)

    # --- navigation and scripts ---

    def get(self, url):
        self.firefox.command("browsingContext.navigate",
                             {"context": self.context, "url": url, "wait": "complete"})

    def start_loading(self, url):
        """Navigates and returns at once, while the page loads."""
        self.firefox.command("browsingContext.navigate",
                             {"context": self.context, "url": url, "wait": "none"})

    @property
    def title(self):
        return self.execute_script("return document.title")

    def _serialize(self, value):
        if isinstance(value, Element):
            return {"sharedId": value.id}
        if value is None:
            return {"type": "null"}
        if isinstance(value, bool):
            return {"type": "boolean", "value": value}
        if isinstance(value, (int, float)):
            return {"type": "number", "value": value}
        if isinstance(value, str):
            return {"type": "string", "value": value}
        if isinstance(value, (list, tuple)):
            return {"type": "array", "value": [self._serialize(v) for v in value]}
        raise TypeError(f"cannot pass {value!r} to a script")

    def _deserialize(self, remote):
        kind = remote.get("type")
        if kind in ("undefined", "null"):
            return None
        if kind in ("string", "boolean"):
            return remote["value"]
        if kind == "number":
            value = remote["value"]
            if isinstance(value, str):  # NaN, Infinity, -0
                return float(value.replace("Infinity", "inf"))
            return value
        if kind == "bigint":
            return int(remote["value"])
        if kind in ("array", "nodelist", "htmlcollection"):
            return [self._deserialize(v) for v in remote.get("value", [])]
        if kind == "node":
            return Element(self, remote["sharedId"])
        if kind == "object":
            return {k if isinstance(k, str) else self._deserialize(k): self._deserialize(v)
                    for k, v in remote.get("value", [])}
        if kind == "window":
            return None
        raise BiDiError(f"cannot take back a {kind} from a script")

    def _call(self, function, args, await_promise):
        result = self.firefox.command("script.callFunction", {
            "functionDeclaration": function, "awaitPromise": await_promise,
            "target": {"context": self.context},
            "arguments": [self._serialize(a) for a in args],
            "serializationOptions": {"maxObjectDepth": 4, "maxDomDepth": 0},
            "resultOwnership": "none", "userActivation": True})
        if result["type"] == "exception":
            details = result["exceptionDetails"]
            raise BiDiError("script: " + details.get("text", ""))
        return self._deserialize(result["result"])

    def execute_script(self, body, *args):
        return self._call("function() {\n" + body + "\n}", args, False)

    def execute_async_script(self, body, *args):
        return self._call(
            "function(...args) { return new Promise((resolve) => {"
            " args.push(resolve); (function() {\n" + body + "\n}).apply(this, args); }); }",
            args, True)

    # --- elements ---

    def _find(self, by, value, within=None, single=True):
        script = {
            "xpath": "const r = document.evaluate(arguments[1], arguments[0] || document, null,"
                     " XPathResult.ORDERED_NODE_SNAPSHOT_TYPE, null);"
                     " return Array.from({length: r.snapshotLength}, (_, i) => r.snapshotItem(i))",
            "css selector": "return Array.from((arguments[0] || document)"
                            ".querySelectorAll(arguments[1]))",
            "id": "return Array.from((arguments[0] || document)"
                  ".querySelectorAll('#' + CSS.escape(arguments[1])))",
            "tag name": "return Array.from((arguments[0] || document)"
                        ".getElementsByTagName(arguments[1]))",
        }[by]
        found = self.execute_script(script, within, value)
        if single:
            if not found:
                raise BiDiError(f"no element {by} {value!r}")
            return found[0]
        return found

    def find_element(self, by, value):
        return self._find(by, value, single=True)

    def find_elements(self, by, value):
        return self._find(by, value, single=False)

    def locate(self, name=None, role=None):
        """The elements that the accessibility tree names `name` (and gives
        the role `role`), in document order."""
        value = {}
        if name is not None:
            value["name"] = name
        if role is not None:
            value["role"] = role
        nodes = self.firefox.command("browsingContext.locateNodes", {
            "context": self.context, "locator": {"type": "accessibility", "value": value}})
        return [Element(self, node["sharedId"]) for node in nodes["nodes"]]

    def accessible_name(self, element):
        # The tree is asked by name, so the candidates are the texts that
        # could name the element: its labels, its own text and its ARIA names.
        candidates = self.execute_script(
            "const e = arguments[0]; const texts = [e.getAttribute('aria-label'),"
            " e.textContent, e.value];"
            "for (const l of e.labels || []) texts.push(l.textContent);"
            "for (const id of (e.getAttribute('aria-labelledby') || '').split(/\\s+/))"
            "  if (id && document.getElementById(id)) texts.push(document.getElementById(id).textContent);"
            "return texts.filter((t) => t).map((t) => t.replace(/\\s+/g, ' ').trim())", element)
        for name in dict.fromkeys(candidates):
            if name and element in self.locate(name=name):
                return name
        return ""

    def accessible_role(self, element):
        for role in ["textbox", "button", "status", "spinbutton", "combobox", "table", "region"]:
            if element in self.locate(role=role):
                return role
        return ""

    # --- input ---

    def perform(self, actions):
        self.firefox.command("input.performActions", {"context": self.context, "actions": actions})
        self.firefox.command("input.releaseActions", {"context": self.context})

    def set_viewport(self, width, height, scale=1):
        self.firefox.command("browsingContext.setViewport", {
            "context": self.context, "viewport": {"width": width, "height": height},
            "devicePixelRatio": scale})

    # --- what happened ---

    def take_events(self, method):
        taken = [e["params"] for e in self.firefox.events if e["method"] == method]
        self.firefox.events = [e for e in self.firefox.events if e["method"] != method]
        return taken

    def quit(self):
        self.firefox.quit()
