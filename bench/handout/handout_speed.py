"""How fast handouts open and move in Debian's headless Chromium (figures for the README).

Usage: handout_speed.py CORVANTIS_CLI [--factions N] [SYSTEMS ...]   (default 10000 100000)

For each size a sector is made (20 layers, 0.02 systems per cell) and exported as a handout;
the page is opened from its file in a 1280 x 800 window, and a drag of 60 steps and 20 wheel
steps are played. Printed per size: the file's bytes per system besides names, the time from
navigation start to the end of the first frame, and the median and 95th percentile of the
frames drawn during the drag and the zoom (each from its requestAnimationFrame timestamp to
the end of its drawing). With --factions N the sectors are made with N factions, whose
territories the page fills and outlines under the jump lines.
"""

import json
import math
import os
import re
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "handout"))

from browser import Browser  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402


def make(cli, folder, systems, factions=0):
    side = max(1, round(math.sqrt(systems / (20 * 0.02))))
    page = os.path.join(folder, f"handout-{systems}.html")
    subprocess.run([cli, "--width", str(side), "--height", str(side), "--thickness", "20",
                    "--density", "0.02", "--seed", "7", "--quiet", "--no-z",
                    "--map", os.path.join(folder, "map.svg"),
                    "--data", os.path.join(folder, "map.dat"), "--export", page,
                    *(["--factions", str(factions)] if factions else [])],
                   check=True, cwd=folder, stdout=subprocess.DEVNULL)
    return page


def page_size(page):
    text = open(page, encoding="utf-8").read()
    data = json.loads(re.search(r'id="sector">(.*?)</script>', text, re.S).group(1))
    names = sum(len(json.dumps(name)) + 1 for name in data["names"])
    return data["systems"], data["jumpTotal"], len(text.encode()), names


def frames_during(b, play):
    b.js("corvHandout.stats.frameTimes.length = 0")
    play()
    times = b.js("return corvHandout.stats.frameTimes.slice()")
    return times


def measure(page):
    count, jumps, size, names = page_size(page)
    with Browser(1280, 800) as b:
        stats = b.open(page, timeout=120)
        first = stats["firstFrameAt"]
        canvas = b.driver.find_element(By.ID, "map")

        def drag():
            chain = ActionChains(b.driver, duration=16).move_to_element(canvas).click_and_hold()
            for _ in range(60):
                chain.move_by_offset(-6, -3)
            chain.release().perform()

        def zoom():
            for _ in range(20):
                ActionChains(b.driver).scroll_from_origin(
                    ScrollOrigin.from_element(canvas, 40, 20), 0, -60).perform()

        dragged = frames_during(b, drag)
        zoomed = frames_during(b, zoom)
        full = b.js("return corvHandout.stats.lastDrawMs")
    moving = dragged + zoomed
    print(f"{count} systems, {jumps} jumps: {size} bytes, "
          f"{(size - names) / count:.1f} bytes per system besides names; "
          f"first frame {first:.0f} ms after navigation start; "
          f"drag: {len(dragged)} frames, median {statistics.median(dragged):.1f} ms; "
          f"zoom: {len(zoomed)} frames, median {statistics.median(zoomed):.1f} ms; "
          f"all moving frames p95 {sorted(moving)[int(0.95 * (len(moving) - 1))]:.1f} ms; "
          f"a full drawing {full:.0f} ms", flush=True)


def cpu_check():
    """How long this browser takes for 10^8 additions in a loop: a yardstick for the figures,
    as this machine's speed varies with the load others put on it (about 100 ms when idle)."""
    with Browser(400, 300) as b:
        b.driver.get("data:text/html,<p>")
        return b.js("const t0 = performance.now(); let s = 0;"
                    "for (let i = 0; i < 1e8; i++) s += i;"
                    "return [performance.now() - t0, s][0]")


def main():
    cli = os.path.abspath(sys.argv[1])
    rest = sys.argv[2:]
    factions = 0
    if rest[:1] == ["--factions"]:
        factions = int(rest[1])
        rest = rest[2:]
    sizes = [int(a) for a in rest] or [10000, 100000]
    print(f"CPU check: 10^8 additions in {cpu_check():.0f} ms", flush=True)
    with tempfile.TemporaryDirectory(prefix="handout-speed-") as folder:
        for systems in sizes:
            measure(make(cli, folder, systems, factions))


if __name__ == "__main__":
    main()
