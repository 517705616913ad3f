"""The site served on 127.0.0.1, and Debian's headless Chromium through
chromedriver: what the page tests and the screenshots share."""

import functools
import html
import http.server
import os
import re
import shutil
import tempfile
import threading
import time
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


# What the page's Content-Security-Policy blocked, as the browsers report it.
_policy_reports = []


def take_policy_reports():
    taken = list(_policy_reports)
    del _policy_reports[:]
    return taken


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """The site; under /slow/ the same site with its core 1.5 s late, for what
    a user does before the core has started; /phone-frame.html?URL, the page
    at URL in a 375 x 667 frame, for a browser whose window cannot be as
    narrow as a phone; /scheme-frame.html?URL, the page at URL in a frame
    whose colour scheme (which the page's prefers-color-scheme follows) a
    test changes while the page is open. Each page is served with its own
    policy also as a header that reports what it blocks to /policy-report,
    so that a violation is caught in every engine, whatever its console."""

    def do_GET(self):
        frames = {
            "/phone-frame.html": ("Телефон", 375, 667, "",
                                  # The frame has the focus, as a phone's page has.
                                  '<script>document.querySelector("iframe").focus()</script>'),
            "/scheme-frame.html": ("Схема", 1000, 700, "color-scheme:light", ""),
        }
        frame = frames.get(self.path.split("?")[0])
        if frame and "?" in self.path:
            title, width, height, style, script = frame
            target = html.escape(urllib.parse.unquote(self.path.split("?", 1)[1]), quote=True)
            body = ('<!DOCTYPE html><html lang="ru"><head><meta charset="utf-8">'
                    f'<title>{title}</title><link rel="icon" href="data:,"></head>'
                    '<body style="margin:0">'
                    f'<iframe src="{target}" title="Поиск подстроки" width="{width}"'
                    f' height="{height}" style="border:0;display:block;{style}"></iframe>'
                    f'{script}</body></html>').encode()
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        if self.path.startswith("/slow/"):
            self.path = self.path[len("/slow"):]
            if self.path.startswith("/core.js"):
                time.sleep(1.5)
        super().do_GET()

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length).decode("utf-8", "replace")
        if self.path == "/policy-report":
            _policy_reports.append("blocked by the policy: " + body)
        self.send_response(204)
        self.end_headers()

    def end_headers(self):
        page = self.path.split("?")[0]
        if page.endswith(".html") and page not in ("/phone-frame.html", "/scheme-frame.html"):
            policy = _page_policy(self.directory)
            if policy:
                self.send_header("Content-Security-Policy",
                                 policy + "; report-uri /policy-report")
        super().end_headers()

    def log_message(self, *args):
        pass


@functools.lru_cache(maxsize=None)
def _page_policy(site):
    """The policy that the site's index.html sets for itself."""
    try:
        with open(os.path.join(site, "index.html"), encoding="utf-8") as page:
            found = re.search(r'http-equiv="Content-Security-Policy"\s+content="([^"]+)"', page.read())
    except OSError:
        return None
    return found.group(1) if found else None


def serve(site):
    """Serves the folder `site` on a free port of 127.0.0.1, in a thread of its
    own; returns the server and its origin."""
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d" % server.server_address[1]


class Chromium:
    """A headless Chromium with a profile of its own, removed when it quits.
    Chromium is the one on the PATH, or the one that POISK_CHROMIUM names;
    chromedriver likewise, or POISK_CHROMEDRIVER."""

    def __init__(self, width=1000, height=700, logs=False, wait_for_load=True):
        self.profile = tempfile.mkdtemp(prefix="poisk-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = os.environ.get("POISK_CHROMIUM") or shutil.which("chromium")
        # No background traffic: the page is all there is to load.
        for flag in ["--headless=new", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", f"--window-size={width},{height}",
                     "--user-data-dir=" + self.profile]:
            options.add_argument(flag)
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium does not start as root without it
        if logs:
            options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        if not wait_for_load:
            options.page_load_strategy = "none"  # commands go on while a page loads
        driver = (os.environ.get("POISK_CHROMEDRIVER") or shutil.which("chromedriver")
                  or "/usr/bin/chromedriver")
        self.driver = webdriver.Chrome(service=Service(driver), options=options)

    def quit(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)
