"""The handout page in a real browser: Debian's Chromium, headless and offline.

A small sector with hand-picked names (two of them hostile markup) is exported by corvantis-cli
and opened from its file; the tests search, click, drag, zoom and read the card as a player would.
"""

import base64
import html
import json
import os
import shutil
import subprocess
import tempfile
import time
import unittest
import urllib.parse

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import Browser

CLI = os.environ.get("CORV_CLI", "corvantis-cli")
FACTIONS_SAMPLE = os.environ.get("CORV_FACTIONS_SAMPLE", "handout_factions_sample")
WORK = os.environ.get("CORV_TEST_DIR", tempfile.gettempdir())

HOSTILE_IMG = '<img src=x onerror="window.corvPwned=1">'
HOSTILE_SCRIPT = "</script><script>window.corvPwned=2</script>"

# name, (x, y, z), stars
SYSTEMS = [
    ("Vesta", (5, 6, 2), ["G2", "M0"]),
    ("Ceres", (8, 10, -1), ["K1"]),
    ("Pallas", (14, 4, 0), ["F5", "BH"]),
    ("Juno", (3, 14, 3), ["M5"]),
    (HOSTILE_IMG, (10, 15, 0), ["G0"]),
    (HOSTILE_SCRIPT, (16, 12, 1), ["WD"]),
]
LINKS = [("Vesta", "Ceres"), ("Ceres", "Pallas"), ("Vesta", "Juno")]


# A hub whose jump routes, in file order, are neither shortest first nor in name order: the
# card lists them as the window's details do, shortest first (the rounded distance shown), equal
# ones by name in code point order (U+FF21 before U+1F600, which JavaScript's own comparison of
# UTF-16 units puts the other way round).
HUB_SYSTEMS = [
    ("Hub", (8, 8, 0), ["G2"]),
    ("Far", (8, 16, 0), ["K1"]),            # 8
    ("Beta", (11, 12, 0), ["M0"]),          # 5
    ("\U0001F600x", (12, 11, 0), ["M1"]),   # 5
    ("\uFF21x", (5, 12, 0), ["M2"]),        # 5
    ("Alpha", (4, 11, 0), ["M3"]),          # 5
    ("Aardvark", (13, 9, 1), ["M4"]),       # 5.2, shown as 5
    ("Mid", (8, 10, 1), ["M5"]),            # 2.2
    ("Near", (9, 9, 0), ["M6"]),            # 1.4
]
HUB_LINKS = [("Hub", name) for name, _, _ in HUB_SYSTEMS[1:5]] + [
    (name, "Hub") for name, _, _ in HUB_SYSTEMS[5:]]


def exact_distance(a, b, systems=SYSTEMS):
    pa = dict((s[0], s[1]) for s in systems)[a]
    pb = dict((s[0], s[1]) for s in systems)[b]
    return sum((p - q) ** 2 for p, q in zip(pa, pb)) ** 0.5


def distance(a, b, systems=SYSTEMS):
    return int(exact_distance(a, b, systems) + 0.5)


def make_handout(folder, extra=(), file_name="handout.html", systems=SYSTEMS, links=LINKS):
    data = os.path.join(folder, "in.dat")
    with open(data, "w", encoding="utf-8") as out:
        for name, (x, y, z), stars in systems:
            out.write(f"Name: {name}\nCoordinates: ({x},{y},{z})\n"
                      f"Number of Stars: {len(stars)}\nSpectral Types: {', '.join(stars)}\n\n")
        for a, b in links:
            out.write(f'Link: "{a}" "{b}"\n')
        out.write("\n")
    page = os.path.join(folder, file_name)
    subprocess.run([CLI, "--load", data, "--width", "18", "--height", "16", "--quiet",
                    "--map", os.path.join(folder, "map.svg"),
                    "--data", os.path.join(folder, "out.dat"), "--export", page, *extra],
                   check=True, cwd=folder, stdout=subprocess.DEVNULL)
    return page


class HandoutPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        os.makedirs(WORK, exist_ok=True)
        cls.folder = tempfile.mkdtemp(prefix="handout-", dir=WORK)
        cls.addClassCleanup(shutil.rmtree, cls.folder, ignore_errors=True)
        cls.page = make_handout(cls.folder)

    def card_text(self):
        return self.b.js("return document.getElementById('card').hidden ? null : "
                         "document.getElementById('card').innerText")

    def view(self):
        return self.b.js("return corvHandout.view()")

    def pointer_at(self, x, y):
        """Actions that start with the mouse at the page's CSS pixel (x, y), coming from
        elsewhere so that the page sees it move there."""
        body = self.b.driver.find_element(By.TAG_NAME, "body")
        size = body.size
        return ActionChains(self.b.driver).move_to_element_with_offset(
            body, 5 - size["width"] // 2, 5 - size["height"] // 2).move_to_element_with_offset(
            body, int(x - size["width"] / 2), int(y - size["height"] / 2))

    def click_at(self, x, y):
        self.pointer_at(x, y).click().perform()

    def search(self, text):
        box = self.b.driver.find_element(By.ID, "search")
        box.clear()
        box.send_keys(text)
        return self.b.wait_for(
            "const r = document.getElementById('results');"
            "return r.hidden ? null : [...r.children].map((li) => li.textContent)")

    def card_of(self, name):
        self.search(name)
        self.b.driver.find_element(By.ID, "search").send_keys(Keys.ENTER)
        self.b.wait_for("return document.getElementById('card').hidden ? null : "
                        "document.getElementById('card-name').textContent === arguments[0]",
                        10, name)
        return self.card_text()


class DesktopHandout(HandoutPage):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.b = Browser(1200, 800)
        cls.stats = cls.b.open(cls.page)

    @classmethod
    def tearDownClass(cls):
        cls.b.close()

    def setUp(self):
        self.b.js("document.getElementById('card-close').click();"
                  "document.getElementById('search').blur();"
                  "document.getElementById('layers').hidden = true")
        self.b.driver.find_element(By.ID, "map").send_keys(Keys.HOME)

    def test_opens_offline_and_asks_for_nothing(self):
        self.assertGreater(self.stats["frames"], 0)
        urls = self.b.page_requests(self.page)
        self.assertTrue(urls, "the page itself should have been requested")
        for url in urls:
            self.assertTrue(url.startswith("file://") or url.startswith("data:"), url)
        # The page's policy refuses a connection even when a script asks for one.
        outcome = self.b.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "let refused = false;"
            "document.addEventListener('securitypolicyviolation', () => { refused = true; });"
            "fetch('http://127.0.0.1:9/x').then(() => done('fetched'),"
            "  () => setTimeout(() => done(refused ? 'refused' : 'failed'), 50));")
        self.assertEqual(outcome, "refused")

    def test_search_finds_by_prefix_and_click_shows_the_card(self):
        self.assertEqual(self.search("ves"), ["Vesta"])
        self.b.driver.find_element(By.ID, "search").send_keys(Keys.ENTER)
        text = self.b.wait_for("return document.getElementById('card').hidden ? null : "
                               "document.getElementById('card-name').textContent")
        self.assertEqual(text, "Vesta")

        # Close the card, then click the system where it is drawn.
        self.b.driver.find_element(By.ID, "card-close").click()
        self.assertIsNone(self.card_text())
        point = self.b.js("return corvHandout.screenPointOf('Vesta')")
        self.click_at(point["x"], point["y"])
        card = self.b.wait_for("return document.getElementById('card').hidden ? null : "
                               "document.getElementById('card').innerText")
        self.assertIn("Vesta", card)
        self.assertIn("x 5, y 6, z 2", card)
        self.assertEqual(sorted(self.b.js(
            "return document.getElementById('card-stars').textContent").split(", ")),
            ["G2", "M0"])
        routes = self.b.js("return [...document.querySelectorAll('#card-jumps button')]"
                           ".map((b) => b.textContent)")
        self.assertEqual(routes, [f"Ceres ({distance('Vesta', 'Ceres')})",
                                  f"Juno ({distance('Vesta', 'Juno')})"])
        self.assertIn("No notes.", card)

        # A route leads to the other system's card, centred in the view.
        self.b.driver.find_element(By.CSS_SELECTOR, "#card-jumps li:first-child button").click()
        self.assertEqual(self.b.js("return document.getElementById('card-name').textContent"),
                         "Ceres")
        point = self.b.js("return corvHandout.screenPointOf('Ceres')")
        self.assertAlmostEqual(point["x"], 600, delta=2)

    def test_card_lists_jump_routes_shortest_first_then_by_name(self):
        folder = tempfile.mkdtemp(prefix="hub-", dir=self.folder)
        page = make_handout(folder, systems=HUB_SYSTEMS, links=HUB_LINKS)
        try:
            self.b.open(page)
            self.search("Hub")
            self.b.driver.find_element(By.ID, "search").send_keys(Keys.ENTER)
            self.b.wait_for("return document.getElementById('card').hidden ? null : "
                            "document.getElementById('card-name').textContent === 'Hub'")
            routes = self.b.js("return [...document.querySelectorAll('#card-jumps button')]"
                               ".map((b) => b.textContent)")
            ends = sorted((distance("Hub", name, HUB_SYSTEMS), name) for name, _, _ in
                          HUB_SYSTEMS[1:])
            self.assertEqual(routes, [f"{name} ({d})" for d, name in ends])
            self.assertEqual(routes[:2], ["Near (1)", "Mid (2)"])
            self.assertEqual(routes[2:7], ["Aardvark (5)", "Alpha (5)", "Beta (5)",
                                           "\uFF21x (5)", "\U0001F600x (5)"])
            # The other end's card lists the hub, its only route.
            self.b.driver.find_element(By.CSS_SELECTOR, "#card-jumps li:first-child button").click()
            self.assertEqual(self.b.js("return [...document.querySelectorAll('#card-jumps "
                                       "button')].map((b) => b.textContent)"), ["Hub (1)"])
        finally:
            self.b.open(self.page)

    def test_prefix_search_lists_every_match_and_no_match(self):
        self.assertEqual(self.search("j"), ["Juno"])
        self.assertEqual(self.search("<"), [HOSTILE_IMG, HOSTILE_SCRIPT])
        self.assertEqual(self.search("zz"), ["No system starts so"])

    def test_hostile_names_stay_text(self):
        self.assertIsNone(self.b.js("return window.corvPwned"))
        for name in (HOSTILE_IMG, HOSTILE_SCRIPT):
            self.search(name[:12])
            self.b.driver.find_element(By.ID, "search").send_keys(Keys.ENTER)
            shown = self.b.wait_for("return document.getElementById('card').hidden ? null : "
                                    "document.getElementById('card-name').textContent")
            self.assertEqual(shown, name)
            point = self.b.js("return corvHandout.screenPointOf(arguments[0])", name)
            self.pointer_at(point["x"], point["y"]).perform()
            self.assertEqual(self.b.js("return document.getElementById('tip').textContent"), name)
        self.assertEqual(self.b.js("return document.querySelectorAll('img').length"), 0)
        self.assertEqual(self.b.js("return document.scripts.length"), 2)
        self.assertIsNone(self.b.js("return window.corvPwned"))

    def test_drag_moves_the_view_and_frames_are_recorded(self):
        before = self.view()
        frames = self.b.js("return corvHandout.stats.frames")
        canvas = self.b.driver.find_element(By.ID, "map")
        chain = ActionChains(self.b.driver).move_to_element(canvas).click_and_hold()
        for _ in range(10):
            chain.move_by_offset(-15, -8)
        chain.release().perform()
        after = self.view()
        self.assertAlmostEqual((after["cx"] - before["cx"]) * before["zoom"], 150, delta=3)
        self.assertAlmostEqual((after["cy"] - before["cy"]) * before["zoom"], 80, delta=3)
        self.assertGreater(self.b.js("return corvHandout.stats.frames"), frames)
        times = self.b.js("return corvHandout.stats.frameTimes.slice(-5)")
        self.assertTrue(times and all(0 <= t < 10000 for t in times), times)
        # A drag is no click: no card opened.
        self.assertIsNone(self.card_text())

    def test_keys_and_wheel_zoom_and_pan(self):
        canvas = self.b.driver.find_element(By.ID, "map")
        fit = self.view()
        canvas.send_keys("+")
        self.assertAlmostEqual(self.view()["zoom"], fit["zoom"] * 1.25)
        canvas.send_keys(Keys.ARROW_RIGHT)
        self.assertGreater(self.view()["cx"], fit["cx"])
        canvas.send_keys(Keys.HOME)
        self.assertEqual(self.view(), fit)
        # Wheel towards the user zooms in, keeping the point under the pointer in place.
        point = self.b.js("return corvHandout.screenPointOf('Pallas')")
        body = self.b.driver.find_element(By.TAG_NAME, "body")
        size = body.size
        origin = ScrollOrigin.from_element(body, int(point["x"] - size["width"] / 2),
                                           int(point["y"] - size["height"] / 2))
        ActionChains(self.b.driver).scroll_from_origin(origin, 0, -300).perform()
        self.b.wait_for("return corvHandout.view().zoom > arguments[0]", 10, fit["zoom"])
        moved = self.b.js("return corvHandout.screenPointOf('Pallas')")
        self.assertAlmostEqual(moved["x"], point["x"], delta=2)
        self.assertAlmostEqual(moved["y"], point["y"], delta=2)

    def test_layer_toggles_change_the_picture(self):
        def picture():
            self.b.wait_for("return corvHandout.settled()", 10)
            return self.b.js("return document.getElementById('map').toDataURL()")

        def toggle(box):
            box.click()  # the page forgets what it drew: settled() is false until it draws again

        shown = picture()
        self.b.driver.find_element(By.ID, "layers-button").click()
        box = self.b.driver.find_element(By.CSS_SELECTOR, "input[data-layer=grid]")
        toggle(box)
        self.assertNotEqual(picture(), shown)
        toggle(box)
        self.assertEqual(picture(), shown)
        self.b.driver.find_element(By.ID, "layers-button").click()


class RouteHandout(HandoutPage):
    """A handout written with --route: the route drawn on the map and listed stop by stop."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.route_page = make_handout(cls.folder, ["--route", "Juno", "Pallas"], "route.html")
        cls.b = Browser(1200, 800)
        cls.b.open(cls.route_page)

    @classmethod
    def tearDownClass(cls):
        cls.b.close()

    def stops(self):
        return self.b.js("return [...document.querySelectorAll('#route tbody tr')]"
                         ".map((row) => [...row.cells].map((cell) => cell.textContent))")

    def test_the_route_is_listed_drawn_and_its_stops_lead_to_their_systems(self):
        expected = []
        total = 0
        previous = None
        for name in ["Juno", "Vesta", "Ceres", "Pallas"]:
            jump = distance(previous, name) if previous else 0
            # The exact distance travelled, rounded only as shown.
            total += exact_distance(previous, name) if previous else 0
            expected.append([name, str(jump), str(int(total + 0.5))])
            previous = name
        self.assertEqual(self.stops(), expected)
        self.assertEqual(self.b.js("return document.querySelector('#route h2').textContent"),
                         f"Route: Juno to Pallas, 3 jumps, {int(total + 0.5)} cells")

        # Halfway between two stops the map shows the route's orange over the jump line.
        self.b.wait_for("return corvHandout.settled()")
        colour = self.b.js(
            "const a = corvHandout.screenPointOf('Vesta'), b = corvHandout.screenPointOf('Ceres');"
            "const canvas = document.getElementById('map'), r = canvas.getBoundingClientRect();"
            "const k = canvas.width / r.width;"
            "const x = Math.round(((a.x + b.x) / 2 - r.left) * k),"
            "      y = Math.round(((a.y + b.y) / 2 - r.top) * k);"
            "return [...canvas.getContext('2d').getImageData(x, y, 1, 1).data].slice(0, 3)")
        self.assertGreater(colour[0], 200, colour)
        self.assertTrue(90 < colour[1] < 190, colour)
        self.assertLess(colour[2], 80, colour)
        # Along its edge, across the leg, the dark casing that sets it off from the stars: the
        # pixels from the middle outwards turn from orange to a dark blue before the black around.
        across = self.b.js(
            "const a = corvHandout.screenPointOf('Vesta'), b = corvHandout.screenPointOf('Ceres');"
            "const canvas = document.getElementById('map'), r = canvas.getBoundingClientRect();"
            "const k = canvas.width / r.width;"
            "const dx = b.x - a.x, dy = b.y - a.y, length = Math.hypot(dx, dy);"
            "const x = ((a.x + b.x) / 2 - r.left) * k, y = ((a.y + b.y) / 2 - r.top) * k;"
            "const out = [];"
            "for (let i = 0; i < 40; ++i) {"
            "  const px = Math.round(x - dy / length * i), py = Math.round(y + dx / length * i);"
            "  out.push([...canvas.getContext('2d').getImageData(px, py, 1, 1).data].slice(0, 3));"
            "}"
            "return out")
        casing = [c for c in across if c[2] > c[0] + 8 and max(c) < 60]
        self.assertTrue(casing, across)

        # A click on a stop centres its system and shows its card.
        self.b.driver.find_element(By.CSS_SELECTOR, "#route tbody tr:nth-child(3) button").click()
        self.assertEqual(self.b.wait_for(
            "return document.getElementById('card').hidden ? null : "
            "document.getElementById('card-name').textContent"), "Ceres")
        point = self.b.js("return corvHandout.screenPointOf('Ceres')")
        centre = self.b.js("const r = document.getElementById('map').getBoundingClientRect();"
                           "return {x: r.left + r.width / 2, y: r.top + r.height / 2}")
        self.assertAlmostEqual(point["x"], centre["x"], delta=2)
        self.assertAlmostEqual(point["y"], centre["y"], delta=2)

    def test_hostile_names_on_a_route_stay_text(self):
        page = make_handout(self.folder, ["--route", "Juno", HOSTILE_SCRIPT, "--range", "20"],
                            "hostile-route.html")
        try:
            self.b.open(page)
            stops = self.stops()
            self.assertEqual(stops[-1][0], HOSTILE_SCRIPT)
            self.assertIsNone(self.b.js("return window.corvPwned === undefined ? null : 1"))
        finally:
            self.b.open(self.route_page)


class NotesHandout(HandoutPage):
    """A handout of a sector document with notes: the players' notes on the cards, as text, and
    never the game master's."""

    GM_MARKER = "gm-only-7f3a9c"
    PLAYER_NOTE = '<b onmouseover="window.corvPwned=3">Home port</b>\nDocks on the night side'

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        document = os.path.join(cls.folder, "sector.json")
        subprocess.run([CLI, "--load", os.path.join(cls.folder, "in.dat"), "--quiet",
                        "--map", os.path.join(cls.folder, "notes.svg"),
                        "--data", os.path.join(cls.folder, "notes.dat"), "--export", document],
                       check=True, cwd=cls.folder, stdout=subprocess.DEVNULL)
        with open(document, encoding="utf-8") as file:
            sector = json.load(file)
        sector["version"] = 2
        for system in sector["systems"]:
            if system["name"] == "Vesta":
                system["notes"] = {"gm": f"{cls.GM_MARKER} pirate base", "players": cls.PLAYER_NOTE}
            if system["name"] == "Juno":
                system["notes"] = {"gm": cls.GM_MARKER}
        with open(document, "w", encoding="utf-8") as file:
            json.dump(sector, file)
        cls.notes_page = os.path.join(cls.folder, "notes.html")
        subprocess.run([CLI, "--load", document, "--quiet",
                        "--map", os.path.join(cls.folder, "notes.svg"),
                        "--data", os.path.join(cls.folder, "notes.dat"),
                        "--export", cls.notes_page],
                       check=True, cwd=cls.folder, stdout=subprocess.DEVNULL)
        cls.b = Browser(1200, 800)
        cls.b.open(cls.notes_page)

    @classmethod
    def tearDownClass(cls):
        cls.b.close()

    def test_player_notes_show_as_text_and_game_master_notes_are_nowhere(self):
        with open(self.notes_page, "rb") as file:
            self.assertNotIn(self.GM_MARKER.encode(), file.read())
        card = self.card_of("Vesta")
        self.assertIn('<b onmouseover="window.corvPwned=3">Home port</b>', card)
        self.assertIn("Docks on the night side", card)
        self.assertEqual(self.b.js("return document.querySelectorAll('#card b').length"), 0)
        # A system with a game master's note alone shows none to the players.
        self.assertIn("No notes.", self.card_of("Juno"))
        self.assertNotIn(self.GM_MARKER, self.b.js("return document.documentElement.outerHTML"))
        self.assertIsNone(self.b.js("return window.corvPwned"))


def encoded_forms(text):
    """The forms `text` could take in a file, as bytes: as it is, JSON-escaped (each character
    as a \\u escape too), base64 (standard and URL-safe, at each of the three places in a longer
    text it could start from, less the ends it shares with its neighbours), percent-encoded and
    HTML-encoded (named and numeric character references). All but base64 are meant to be
    looked for in a lowered copy of the file."""
    raw = text.encode()
    forms = {"plain": raw.lower(),
             "json": json.dumps(text)[1:-1].encode().lower(),
             "json-unicode": "".join(f"\\u{ord(c):04x}" for c in text).encode(),
             "percent": urllib.parse.quote(text, safe="").encode().lower(),
             "percent-plus": urllib.parse.quote_plus(text).encode().lower(),
             "html": html.escape(text).encode().lower(),
             "html-decimal": "".join(f"&#{ord(c)};" for c in text).encode(),
             "html-hex": "".join(f"&#x{ord(c):x};" for c in text).encode()}
    lowered = set(forms)
    for shift in range(3):
        packed = base64.b64encode(b"\0" * shift + raw)[4:-4]
        forms[f"base64+{shift}"] = packed
        forms[f"base64url+{shift}"] = packed.replace(b"+", b"-").replace(b"/", b"_")
    return forms, lowered


class FactionsHandout(HandoutPage):
    """A handout of a sector with factions (handout_factions_sample): the factions the players
    know filled, outlined and in the legend, a system's faction on its card, and a hidden
    faction nowhere, in the file or on the page."""

    HIDDEN_NAME = "Qzvex Veiled Hand"
    HIDDEN_COLOUR = "#13579b"
    HOSTILE = '<img src=x onerror="window.corvPwned=4"> Reach'

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.factions_page = os.path.join(cls.folder, "factions.html")
        subprocess.run([FACTIONS_SAMPLE, cls.factions_page], check=True)
        cls.b = Browser(1200, 800)
        cls.b.open(cls.factions_page)

    @classmethod
    def tearDownClass(cls):
        cls.b.close()

    def set_layers(self, **shown):
        self.b.js("for (const [name, on] of Object.entries(arguments[0])) {"
                  "  const box = document.querySelector(`input[data-layer=${name}]`);"
                  "  if (box.checked !== on) box.click();"
                  "}", shown)
        self.b.wait_for("return corvHandout.settled()", 10)

    def pixel_of_cell_beside(self, name, dx, dy):
        """The canvas's colour at the middle of the cell `dx`, `dy` cells from system `name`."""
        return self.b.js(
            "const p = corvHandout.screenPointOf(arguments[0]);"
            "const cell = 150 * corvHandout.view().zoom;"
            "const canvas = document.getElementById('map');"
            "const r = canvas.getBoundingClientRect();"
            "const x = Math.round((p.x + arguments[1] * cell - r.left) * devicePixelRatio);"
            "const y = Math.round((p.y + arguments[2] * cell - r.top) * devicePixelRatio);"
            "return Array.from(canvas.getContext('2d').getImageData(x, y, 1, 1).data).slice(0, 3)",
            name, dx, dy)

    def hover_cell_beside(self, name, dx, dy):
        cell = 150 * self.view()["zoom"]
        p = self.b.js("return corvHandout.screenPointOf(arguments[0])", name)
        self.pointer_at(p["x"] + dx * cell, p["y"] + dy * cell).perform()

    def test_the_legend_and_a_card_show_the_factions_the_players_know(self):
        legend = self.b.js("return [...document.querySelectorAll('#legend li')]"
                           ".map((li) => li.textContent)")
        self.assertEqual(legend, ["Kethrani Compact", self.HOSTILE])
        self.assertEqual(self.b.js("return document.querySelectorAll('img').length"), 0)
        self.assertIn("Kethrani Compact", self.card_of("Vesta"))
        pallas = self.card_of("Pallas")
        self.assertIn(self.HOSTILE, pallas)
        self.assertIn("Faction", pallas)
        # No faction, and a hidden one's members, alike.
        for alone in ("Lone", "Juno", "Umbra"):
            card = self.card_of(alone)
            self.assertNotIn("Kethrani", card)
            self.assertEqual(self.b.js("return document.getElementById('card-faction')"
                                       ".textContent"), "None", alone)
        self.assertIsNone(self.b.js("return window.corvPwned"))

    def test_territories_are_drawn_under_a_layer_switch_and_a_hidden_one_is_not(self):
        others = dict(grid=False, jumps=False, distances=False, stars=False, names=False)
        self.set_layers(**others, factions=True)
        r, g, b = self.pixel_of_cell_beside("Vesta", 0, 1)
        self.assertGreater(b, r + 20, "the Compact's blue fills its territory")
        self.assertGreater(g, r)
        # The hidden faction's systems stand in neutral space.
        self.assertEqual(self.pixel_of_cell_beside("Juno", 0, -1), [0, 0, 0])
        self.assertEqual(self.pixel_of_cell_beside("Umbra", 0, -1), [0, 0, 0])
        # The pointer over a territory names its faction; over neutral space, nothing.
        self.hover_cell_beside("Vesta", 0, 1)
        self.assertEqual(self.b.wait_for("const tip = document.getElementById('tip');"
                                         "return !tip.hidden && tip.textContent", 10),
                         "Kethrani Compact")
        self.hover_cell_beside("Juno", 0, -1)
        self.b.wait_for("return document.getElementById('tip').hidden", 10)
        self.set_layers(factions=False)
        self.assertEqual(self.pixel_of_cell_beside("Vesta", 0, 1), [0, 0, 0])
        self.assertTrue(self.b.js("return document.getElementById('legend').hidden"))
        self.set_layers(**{name: True for name in others}, factions=True)
        self.assertFalse(self.b.js("return document.getElementById('legend').hidden"))

    def test_a_hidden_faction_is_nowhere_in_the_file_in_any_form(self):
        with open(self.factions_page, "rb") as file:
            page = file.read()
        lowered = page.lower()
        self.assertIn(b"kethrani compact", lowered)  # the file is the one with factions
        for secret in (self.HIDDEN_NAME, self.HIDDEN_COLOUR, self.HIDDEN_COLOUR[1:]):
            forms, lowered_forms = encoded_forms(secret)
            for form, text in forms.items():
                if secret != self.HIDDEN_NAME and form.startswith("base64"):
                    continue  # three bytes of colour are too short to find in base64 alone
                where = lowered if form in lowered_forms else page
                self.assertFalse(text in where, f"{secret!r} is in the file as {form}")
        self.assertNotIn(b"19,87,155", page.replace(b" ", b""))
        outer = self.b.js("return document.documentElement.outerHTML")
        self.assertNotIn(self.HIDDEN_NAME, outer)
        self.assertNotIn("13579b", outer.lower())


class CrowdedHandout(unittest.TestCase):
    """A crowded generated sector at the handout's first view: names and distances are placed
    so that none covers another, as the browser measures the texts drawn."""

    @classmethod
    def setUpClass(cls):
        os.makedirs(WORK, exist_ok=True)
        cls.folder = tempfile.mkdtemp(prefix="handout-crowded-", dir=WORK)
        cls.addClassCleanup(shutil.rmtree, cls.folder, ignore_errors=True)
        cls.page = os.path.join(cls.folder, "crowded.html")
        subprocess.run([CLI, "--seed", "7", "--width", "20", "--height", "15", "--density",
                        "0.03", "--names", "generated", "--quiet",
                        "--map", os.path.join(cls.folder, "map.svg"),
                        "--data", os.path.join(cls.folder, "map.dat"), "--export", cls.page],
                       check=True, cwd=cls.folder, stdout=subprocess.DEVNULL)
        cls.b = Browser(1200, 800)
        cls.b.open(cls.page)

    @classmethod
    def tearDownClass(cls):
        cls.b.close()

    def test_no_two_texts_overlap_at_the_first_view(self):
        self.b.wait_for("return corvHandout.settled()")
        # Each text's box as the browser draws it: its advance, and the font's ascent and descent.
        boxes = self.b.js("""
            const measure = document.createElement('canvas').getContext('2d');
            return corvHandout.placedTexts().map((t) => {
              measure.font = `${t.size}px ${t.family}`;
              const m = measure.measureText(t.text);
              return [t.x, t.y - m.fontBoundingBoxAscent, t.x + m.width,
                      t.y + m.fontBoundingBoxDescent, t.text];
            });""")
        names = [b for b in boxes if not b[4].isdigit()]
        systems = self.b.js("return corvHandout.systemCount")
        self.assertGreater(len(names), systems // 3, "most names show at the first view")
        self.assertLess(len(names), systems, "a crowded sector leaves some names for a closer look")
        overlaps = [(a[4], b[4]) for i, a in enumerate(boxes) for b in boxes[i + 1:]
                    if a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]]
        self.assertEqual(overlaps, [])


class PhoneHandout(HandoutPage):
    """A phone-sized viewport with touch: drag, pinch and tap."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.b = Browser(390, 760, mobile=True)
        cls.b.open(cls.page)

    @classmethod
    def tearDownClass(cls):
        cls.b.close()

    def touch(self, kind, points):
        self.b.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": kind,
            "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]})

    def gesture(self, starts, ends, steps=8):
        self.touch("touchStart", starts)
        for step in range(1, steps + 1):
            t = step / steps
            self.touch("touchMove", [(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
                                     for a, b in zip(starts, ends)])
        self.touch("touchEnd", [])
        time.sleep(0.05)

    def test_touch_drag_pinch_and_tap(self):
        before = self.view()
        self.gesture([(200, 400)], [(260, 460)])
        after = self.view()
        self.assertAlmostEqual((before["cx"] - after["cx"]) * before["zoom"], 60, delta=3)
        self.assertAlmostEqual((before["cy"] - after["cy"]) * before["zoom"], 60, delta=3)

        self.gesture([(150, 400), (250, 400)], [(100, 400), (300, 400)])
        self.assertAlmostEqual(self.view()["zoom"] / after["zoom"], 2.0, delta=0.1)

        point = self.b.js("return corvHandout.screenPointOf('Juno')")
        self.touch("touchStart", [(point["x"], point["y"])])
        self.touch("touchEnd", [])
        card = self.b.wait_for("return document.getElementById('card').hidden ? null : "
                               "document.getElementById('card').getBoundingClientRect()")
        self.assertEqual(self.b.js("return document.getElementById('card-name').textContent"),
                         "Juno")
        # On a narrow screen the card is a sheet along the bottom edge.
        self.assertAlmostEqual(card["bottom"], 760, delta=2)
        self.assertLessEqual(card["width"], 390)


if __name__ == "__main__":
    unittest.main()
