"""The browser the page tests run in: it starts the same on a fresh machine as on a used one, and
the page's requests are told from the browser's own.

A fresh profile shows the browser's new-tab page first, whose parts differ from machine to
machine (chrome-untrusted://new-tab-page/one-google-bar... on a fresh Debian): a test that took
them for the page's failed there and passed here.
"""

import os
import shutil
import tempfile
import unittest

from browser import Browser, requests_of_page

PAGE = "file:///work/handout.html"


def request(url, loader, kind="Other"):
    return {"request": {"url": url}, "loaderId": loader, "type": kind}


class RequestsOfPage(unittest.TestCase):
    def test_the_page_is_told_from_the_browser(self):
        new_tab = [request("chrome://new-tab-page/", "L0", "Document"),
                   request("chrome-untrusted://new-tab-page/one-google-bar?paramsencoded=", "L0"),
                   request("data:image/gif;base64,R0lGOD", "L0")]
        page = request(PAGE, "L1", "Document")
        cases = [
            ("the new-tab page before the page", new_tab + [page, request("data:,a", "L1")],
             [PAGE, "data:,a"]),
            ("the new-tab page still loading after the page was asked for",
             new_tab[:1] + [page, new_tab[1], request("data:,a", "L1")], [PAGE, "data:,a"]),
            ("a connection of the page's", [page, request("http://127.0.0.1:9/x", "L1")],
             [PAGE, "http://127.0.0.1:9/x"]),
            ("the page going elsewhere", [page, request("https://example.org/", "L2", "Document")],
             [PAGE, "https://example.org/"]),
            ("a request of the page's URL that is no document", [request(PAGE, "L0")], []),
            ("the page never asked for", new_tab, []),
        ]
        for name, events, expected in cases:
            with self.subTest(name):
                self.assertEqual(requests_of_page(events, PAGE), expected)


class FreshBrowser(unittest.TestCase):
    def test_starts_blank_in_a_profile_and_home_of_its_own(self):
        home = os.environ.get("HOME", "")
        config = os.path.join(home, ".config", "chromium")
        had_config = os.path.exists(config)
        with Browser(400, 300) as first, Browser(400, 300) as second:
            self.assertNotEqual(first.profile, second.profile)
            # No page of the browser's own: no first-run page, no new-tab page.
            self.assertEqual(first.driver.current_url, "about:blank")
            self.assertEqual(first.request_events(), [])
            for b in (first, second):
                environment = browser_environment(b)
                self.assertTrue(environment["HOME"].startswith(b.profile + os.sep), environment)
            first.driver.get("chrome://version")
            shown = first.driver.find_element("tag name", "body").text
            self.assertIn(first.profile, shown)
            for flag in ("--no-first-run", "--disable-background-networking",
                         "--disable-component-update"):
                self.assertIn(flag, shown)
        self.assertFalse(os.path.exists(first.profile))
        self.assertFalse(os.path.exists(second.profile))
        self.assertEqual(os.path.exists(config), had_config, "the user's own profile was made")

    def test_a_page_alone_is_the_page_s(self):
        folder = tempfile.mkdtemp(prefix="corv-browser-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        page = os.path.join(folder, "page.html")
        with open(page, "w", encoding="utf-8") as out:
            out.write('<!doctype html><title>t</title><img src="data:image/gif;base64,'
                      'R0lGODlhAQABAAAAACH5BAEKAAEALAAAAAABAAEAAAICTAEAOw==">')
        with Browser(400, 300) as b:
            b.driver.get("file://" + page)
            b.wait_for("return document.images[0].complete")
            requests = b.page_requests(page)
            self.assertEqual(requests[0], "file://" + page)
            self.assertEqual([url[:5] for url in requests[1:]], ["data:"])
            # The tab asked for nothing else at all.
            self.assertEqual(len(b.request_events()), len(requests))


def browser_environment(b):
    """The environment of the browser chromedriver started for `b`."""
    driver_pid = b.driver.service.process.pid
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat", encoding="utf-8") as stat:
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
            if parent != driver_pid:
                continue
            with open(f"/proc/{pid}/environ", "rb") as environ:
                pairs = environ.read().split(b"\0")
        except (OSError, ValueError, IndexError):
            continue
        return dict(p.decode(errors="replace").split("=", 1) for p in pairs if b"=" in p)
    raise AssertionError("chromedriver started no browser")


if __name__ == "__main__":
    unittest.main()
