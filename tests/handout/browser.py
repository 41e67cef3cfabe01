"""Debian's Chromium, headless and offline, driven through chromedriver by Selenium.

Shared by the handout's tests and its speed measurement (bench/handout/).

Each Browser starts from nothing of this machine's: a fresh profile in a temporary folder of its
own, which is also the browser's home (so neither a user's ~/.config nor what an earlier run left
there changes it), with first-run pages, the new-tab page, updates and background connections
off. It opens on about:blank, so a test passes the same on a fresh machine and on a used one.
"""

import json
import os
import shutil
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = os.environ.get("CORV_CHROMIUM", "/usr/bin/chromium")
CHROMEDRIVER = os.environ.get("CORV_CHROMEDRIVER", "/usr/bin/chromedriver")

# Headless as root, and no connection of Chromium's own (updates, sync, safe browsing, QUIC):
# this machine's network refuses them, and the page under test must make none either.
FLAGS = [
    "--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-default-apps", "--disable-extensions", "--disable-dev-shm-usage",
    "--no-default-browser-check", "--metrics-recording-only", "--mute-audio",
    "--hide-scrollbars", "--proxy-server=127.0.0.1:9", "--proxy-bypass-list=<-loopback>",
    "--force-device-scale-factor=1",
]

# A fresh profile opens its first tab on the new-tab page, whose parts (chrome://new-tab-page...,
# chrome-untrusted://new-tab-page/one-google-bar...) depend on the machine's locale and settings:
# a blank start page instead, and nothing of the first run.
PREFS = {
    "session.restore_on_startup": 4,  # the pages below
    "session.startup_urls": ["about:blank"],
    "homepage": "about:blank",
    "homepage_is_newtabpage": False,
    "browser.has_seen_welcome_page": True,
    "browser.check_default_browser": False,
}


def requests_of_page(events, page_url):
    """The URLs the page at `page_url` asked for, from `events`: the parameters of every
    Network.requestWillBeSent of the browser's tab, in order. They are the requests from the one
    for the page itself on, except those of documents already there before it (the start page
    or one the browser shows of its own, still loading while the page is asked for). Empty when
    the page was never asked for."""
    earlier_documents = set()
    urls = None
    for event in events:
        if urls is None:
            if event["request"]["url"] == page_url and event.get("type") == "Document":
                urls = []
            else:
                earlier_documents.add(event.get("loaderId"))
                continue
        if event.get("loaderId") not in earlier_documents:
            urls.append(event["request"]["url"])
    return urls or []


class Browser:
    """One Chromium with a fresh profile; use as a context manager."""

    def __init__(self, width=1280, height=800, mobile=False):
        self.profile = tempfile.mkdtemp(prefix="corv-chromium-")
        self.events = []  # every Network.requestWillBeSent's parameters, in order
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in FLAGS:
            options.add_argument(flag)
        options.add_argument(f"--user-data-dir={os.path.join(self.profile, 'data')}")
        options.add_experimental_option("prefs", PREFS)
        if mobile:
            options.add_experimental_option("mobileEmulation", {
                "deviceMetrics": {"width": width, "height": height, "pixelRatio": 2.0,
                                  "touch": True},
                "userAgent": "Mozilla/5.0 (Linux; Android 14) Mobile",
            })
        else:
            options.add_argument(f"--window-size={width},{height}")
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER, env=self.environment()),
                                       options=options)
        # No request leaves the browser even if the page asked for one.
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": 0, "uploadThroughput": 0})

    def environment(self):
        """This process's environment with the profile's folder as the browser's home."""
        home = os.path.join(self.profile, "home")
        env = dict(os.environ, HOME=home)
        for name, folder in (("XDG_CONFIG_HOME", ".config"), ("XDG_CACHE_HOME", ".cache"),
                             ("XDG_DATA_HOME", ".local/share")):
            env[name] = os.path.join(home, folder)
        return env

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def open(self, path, timeout=60):
        """Opens the page and waits for its first frame; returns the page's stats."""
        self.driver.get("file://" + os.path.abspath(path))
        return self.wait_for("return window.corvHandout && corvHandout.stats.frames > 0 "
                             "? corvHandout.stats : null", timeout)

    def wait_for(self, script, timeout=30, *args):
        deadline = time.monotonic() + timeout
        while True:
            value = self.js(script, *args)
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for: {script}")
            time.sleep(0.02)

    def request_events(self):
        """The parameters of every request the browser's tab asked for since it started."""
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message.get("method") == "Network.requestWillBeSent":
                self.events.append(message["params"])
        return self.events

    def page_requests(self, path):
        """Every URL that the page opened from `path` asked for, itself first; not those of the
        browser's own pages."""
        return requests_of_page(self.request_events(), "file://" + os.path.abspath(path))
