"""Debian's Chromium, headless and offline, driven through chromedriver by Selenium.

Shared by the handout's tests and its speed measurement (bench/handout/).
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


class Browser:
    """One Chromium with a fresh profile; use as a context manager."""

    def __init__(self, width=1280, height=800, mobile=False):
        self.profile = tempfile.mkdtemp(prefix="corv-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in FLAGS:
            options.add_argument(flag)
        options.add_argument(f"--user-data-dir={self.profile}")
        if mobile:
            options.add_experimental_option("mobileEmulation", {
                "deviceMetrics": {"width": width, "height": height, "pixelRatio": 2.0,
                                  "touch": True},
                "userAgent": "Mozilla/5.0 (Linux; Android 14) Mobile",
            })
        else:
            options.add_argument(f"--window-size={width},{height}")
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        # No request leaves the browser even if the page asked for one.
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": 0, "uploadThroughput": 0})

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

    def requested_urls(self):
        """Every URL the browser asked for since the last call."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message.get("method") == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls
