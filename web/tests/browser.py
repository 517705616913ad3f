"""Debian's headless Chromium through chromedriver, and the site served on
127.0.0.1: what the page tests and the screenshots share."""

import functools
import http.server
import os
import shutil
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """The site, and under /slow/ the same site with its core 1.5 s late, for
    what a user does before the core has started."""

    def do_GET(self):
        if self.path.startswith("/slow/"):
            self.path = self.path[len("/slow"):]
            if self.path.startswith("/core.js"):
                time.sleep(1.5)
        super().do_GET()

    def log_message(self, *args):
        pass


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
