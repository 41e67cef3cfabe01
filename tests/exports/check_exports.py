#!/usr/bin/env python3
"""Checks exported files with outside readers: the JSON against its schema (jsonschema, and a
second, independent validator, ajv, in its strict mode), the CSV read back with Python's csv
module, the PDF and the printed poster with poppler's pdfinfo and pdftotext.

usage: check_exports.py json|ajv|csv|pdf|poster|labels EXPORT_SAMPLES CLI SCHEMA
EXPORT_SAMPLES writes a data file of hostile names into a folder this script makes; CLI, the
command-line tool, loads it and exports it with --export, as a user would. The JSON checks also
validate the examples of docs/json-format.md, beside the schema.

ajv is ajv-cli from npm (`npm install -g ajv-cli@5`), not a Debian package: without it on the
PATH (or named by CORV_AJV) the ajv check says so and exits with status 77, which ctest counts
as skipped.
"""
import csv
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SKIPPED = 77

import jsonschema

# The names export_samples gives to linked systems.
HOSTILE_NAMES = [
    "Comma, Inc.", 'Say "hi"', "<b>Bold</b> & 'co'", "Semi; colon (3)", "Ünïcödé ★", "Tab\there",
    "Back\\slash", "=cmd|' /C calc'!A0", "+SUM(1,2)", '@HYPERLINK("x")', "-3", "'quoted'",
    "A &amp; B", "x (7)", "Trail; ", "(12)", '""; "" (1)', "=A;B (2); C",
]


def documented_examples(schema_path):
    """The JSON documents shown in docs/json-format.md."""
    text = (Path(schema_path).parent / "json-format.md").read_text(encoding="utf-8")
    examples = [json.loads(block) for block in re.findall(r"^```json\n(.*?)^```", text, re.M | re.S)]
    assert len(examples) >= 3, "docs/json-format.md shows a document of each version"
    assert {example["version"] for example in examples} == {1, 2, 3}
    return examples


def refused_documents(document):
    """Documents the reader refuses, made from the exported `document`, which has notes."""
    assert document["version"] == 2 and "notes" in document["systems"][0], "the sample has notes"
    first = document["systems"][0]
    red = {"name": "Red", "colour": "#ff0000", "reach": 3, "hidden": False}
    version3 = dict(document, version=3, factions=[red],
                    systems=[dict(first, faction="Red"), *document["systems"][1:]])
    return [
        dict(document, version=4),
        dict(version3, version=2),  # factions came with version 3
        dict(document, systems=[dict(first, faction="Red")]),
        dict(version3, factions=[dict(red, colour="#f00")]),
        dict(version3, factions=[dict(red, colour="red")]),
        dict(version3, factions=[dict(red, reach=16)]),
        dict(version3, factions=[dict(red, reach=-1)]),
        dict(version3, factions=[dict(red, hidden="yes")]),
        dict(version3, factions=[dict(red, name="")]),
        dict(version3, factions=[{"name": "Red"}]),
        dict(version3, factions=[dict(red, flag=1)]),
        dict(document, version=1),  # its systems have notes
        dict(document, systems=[dict(first, notes={"dm": "x"})]),
        dict(document, systems=[dict(first, notes={"gm": 7})]),
        {k: v for k, v in document.items() if k != "format"},
        dict(document, systems=[dict(document["systems"][0], stars=["Q9"])]),
        dict(document, systems=[dict(document["systems"][0], x=-1)]),
        dict(document, systems=[dict(document["systems"][0], name="line\nbreak")]),
        dict(document, jumps=[{"from": "A"}]),
    ]


def check_json(folder, schema_path):
    schema = json.loads(Path(schema_path).read_text(encoding="utf-8"))
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    document = json.loads((folder / "sector.json").read_text(encoding="utf-8"))
    validator.validate(document)
    assert len(document["systems"]) > 10 and document["jumps"], "the sample sector is too small"
    for example in documented_examples(schema_path):
        validator.validate(example)
    # The schema is no blank cheque: documents the reader refuses fail it too.
    for bad in refused_documents(document):
        assert not validator.is_valid(bad), f"the schema accepts {bad}"


def check_ajv(folder, schema_path, cli):
    """The schema loads in ajv's strict mode (no keyword that a type does not fit, no required
    member left undefined, ...) and says there what jsonschema says: the exported documents of
    both versions and the documented examples pass, the refused documents fail."""
    ajv = os.environ.get("CORV_AJV") or shutil.which("ajv")
    if not ajv:
        print("ajv: skipped: ajv-cli is not installed (`npm install -g ajv-cli@5` installs it; "
              "CORV_AJV may name it)")
        sys.exit(SKIPPED)
    subprocess.run([cli, "--quiet", "--load", "hostile.dat", "--width", "12", "--height", "9",
                    "--thickness", "8", "--map", "v1.svg", "--data", "v1.dat",
                    "--export", "version1.json"], cwd=folder, check=True)
    document = json.loads((folder / "sector.json").read_text(encoding="utf-8"))
    assert json.loads((folder / "version1.json").read_text(encoding="utf-8"))["version"] == 1
    valid = [folder / "sector.json", folder / "version1.json"]
    for number, example in enumerate(documented_examples(schema_path)):
        valid.append(folder / f"example{number}.json")
        valid[-1].write_text(json.dumps(example), encoding="utf-8")
    invalid = []
    for number, bad in enumerate(refused_documents(document)):
        invalid.append(folder / f"refused{number}.json")
        invalid[-1].write_text(json.dumps(bad), encoding="utf-8")
    for files, expected in ((valid, "--valid"), (invalid, "--invalid")):
        data = [argument for path in files for argument in ("-d", str(path))]
        result = subprocess.run([ajv, "test", "--spec=draft2020", "--strict=true", "--all-errors",
                                 "-s", str(schema_path), *data, expected],
                                capture_output=True, text=True, check=False)
        assert result.returncode == 0, f"ajv {expected}:\n{result.stdout}{result.stderr}"


def expected_rows(document):
    """The rows as a reader should get them back: every field as text, the jumps as a list of
    (name, distance) pairs."""
    systems = document["systems"]
    first = {}
    for index, system in enumerate(systems):
        first.setdefault(system["name"], index)
    links = [[] for _ in systems]
    for jump in document["jumps"]:
        a, b = first[jump["from"]], first[jump["to"]]
        links[a].append((jump["to"], jump["distance"]))
        links[b].append((jump["from"], jump["distance"]))
    return [[s["name"], str(s["x"]), str(s["y"]), str(s["z"]), " ".join(s["stars"]),
             "true" if s["habitable"] else "false", links[i],
             s.get("notes", {}).get("gm", ""), s.get("notes", {}).get("players", "")]
            for i, s in enumerate(systems)]


# One entry of the jumps column: a name, in double quotes (doubled inside) when it holds ';', '('
# or '"', then a blank and the distance in parentheses.
JUMP_ENTRY = re.compile(r'(?:"((?:[^"]|"")*)"|([^;("]*)) \((\d+)\)(?:; |$)')


def text_field(field):
    """A name, jumps or notes field as the README says to read it: one leading apostrophe
    dropped."""
    return field[1:] if field.startswith("'") else field


def split_jumps(field):
    entries, at = [], 0
    while at < len(field):
        entry = JUMP_ENTRY.match(field, at)
        assert entry, f"cannot split the jumps field {field!r} at {at}"
        quoted, plain, distance = entry.groups()
        entries.append((plain if quoted is None else quoted.replace('""', '"'), int(distance)))
        at = entry.end()
    return entries


HEADER = ["name", "x", "y", "z", "stars", "habitable", "jumps", "gm_notes", "player_notes"]


def check_csv(folder, _schema_path):
    raw = (folder / "sector.csv").read_bytes()
    # UTF-8's byte order mark, once: what tells spreadsheets that the text is UTF-8.
    assert raw.startswith(b"\xef\xbb\xbfname,x,"), raw[:16]
    assert raw.count(b"\xef\xbb\xbf") == 1, "one byte order mark, at the start"
    # A note's own line breaks stand inside its quotes, as they are; every row ends in CRLF.
    assert raw.endswith(b"\r\n"), "lines end in CRLF"
    # Read as the README says: "utf-8-sig" drops the mark. Plain "utf-8" keeps it in the first
    # name, as U+FEFF.
    with open(folder / "sector.csv", newline="", encoding="utf-8-sig") as f:
        rows = list(csv.reader(f, strict=True))
    assert rows[0] == HEADER, rows[0]
    with open(folder / "sector.csv", newline="", encoding="utf-8") as f:
        assert next(csv.reader(f))[0] == "\ufeffname"
    check_pandas(folder / "sector.csv", len(rows) - 1)
    # No text cell that a spreadsheet would run as a formula.
    for row in rows[1:]:
        for field in (row[0], row[6], row[7], row[8]):
            assert not field or field[0] not in "=+-@\t\r", f"{field!r} reads as a formula"
    read = [[text_field(r[0]), *r[1:6], split_jumps(text_field(r[6])), text_field(r[7]),
             text_field(r[8])] for r in rows[1:]]
    document = json.loads((folder / "sector.json").read_text(encoding="utf-8"))
    expected = expected_rows(document)
    assert read == expected, f"CSV rows differ:\n{read}\n{expected}"
    names = {row[0] for row in read}
    missing = [name for name in HOSTILE_NAMES if name not in names]
    assert not missing, f"{missing!r} did not read back"
    linked = {name for row in read for name, _ in row[6]}
    assert set(HOSTILE_NAMES) <= linked, "the sample links every hostile name"


def check_pandas(path, row_count):
    """pandas, where it is installed (it is not among the project's needs), reads the header
    whole: its default UTF-8 drops the byte order mark."""
    try:
        import pandas  # pylint: disable=import-outside-toplevel
    except ImportError:
        print("csv: pandas is not installed: its reading is not checked")
        return
    table = pandas.read_csv(path, dtype=str, keep_default_na=False)
    assert list(table.columns) == HEADER, list(table.columns)
    assert len(table) == row_count, (len(table), row_count)


def check_pdf(folder, _schema_path):
    pdf = str(folder / "map.pdf")
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    assert re.search(r"^Pages:\s+1$", info, re.M), info
    size = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", info, re.M)
    view_box = re.search(r'viewBox="0 0 (\d+) (\d+)"', (folder / "map.svg").read_text())
    for shown, millimetres in zip(size.groups(), view_box.groups()):
        assert abs(float(shown) - float(millimetres) * 72 / 25.4) < 0.01, (shown, millimetres)
    fonts = subprocess.run(["pdffonts", pdf], capture_output=True, text=True, check=True).stdout
    font_rows = fonts.splitlines()[2:]
    assert font_rows, "the PDF has no fonts: its texts are not text"
    assert all(row.split()[-5] == "yes" for row in font_rows), f"a font is not embedded:\n{fonts}"
    # -raw: the texts in the order they were drawn, not merged by where they stand on the page.
    text = subprocess.run(["pdftotext", "-raw", pdf, "-"], capture_output=True, text=True,
                          check=True).stdout
    document = json.loads((folder / "sector.json").read_text(encoding="utf-8"))
    plain = [s["name"] for s in document["systems"] if re.fullmatch(r"S\d+", s["name"])]
    assert plain, "no plain names in the sample"
    missing = [name for name in plain if not re.search(rf"\b{name}\b", text)]
    assert not missing, f"names missing from the PDF's text: {missing}"
    for hostile in ["Comma, Inc.", "<b>Bold</b> & 'co'", 'Say "hi"', "Ünïcödé ★"]:
        assert hostile in text, f"{hostile!r} is not in the PDF's text:\n{text}"


def pdf_info(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    pages = int(re.search(r"^Pages:\s+(\d+)$", info, re.M).group(1))
    size = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", info, re.M)
    return pages, (float(size.group(1)), float(size.group(2)))


def page_text(pdf, page):
    return subprocess.run(["pdftotext", "-raw", "-f", str(page), "-l", str(page), pdf, "-"],
                          capture_output=True, text=True, check=True).stdout


def name_heights(pdf):
    """The heights of the words that are plain system names, over every page: poppler gives a
    word's box the height of its font size."""
    boxes = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True,
                           check=True).stdout
    return [float(bottom) - float(top) for top, bottom in re.findall(
        r'<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">S\d+</word>', boxes)]


def check_poster(folder, cli):
    # A grid given: 3 x 2 pages of Letter, landscape for this wide map, labelled row by row.
    subprocess.run([cli, "--quiet", "--load", "hostile.dat", "--width", "12", "--height", "9",
                    "--thickness", "8", "--map", "p.svg", "--data", "p.dat",
                    "--export", "poster.pdf", "--paper", "letter", "--pages", "3x2"],
                   cwd=folder, check=True)
    poster = str(folder / "poster.pdf")
    pages, size = pdf_info(poster)
    assert pages == 6 and size == (792, 612), (pages, size)
    texts = [page_text(poster, page) for page in range(1, pages + 1)]
    for label, text in zip(["A1", "B1", "C1", "A2", "B2", "C2"], texts):
        assert text.split()[0] == label, f"page {label} begins with {text.split()[:3]}"
    everything = "\n".join(texts)
    # The sample is so crowded that a page shows only the names that find room there (those of
    # linked systems first); those shown are whole, whatever characters they hold.
    shown = [name for name in HOSTILE_NAMES if name in everything]
    assert len(shown) >= 3 and "Ünïcödé ★" in shown, f"hostile names on the poster: {shown}"
    assert "cells" in texts[0] or "cell" in texts[0], "no scale bar on A1"

    # No grid given: the fewest pages that print names 6 pt tall. The 100 x 100 map is
    # 4008 mm square; at 6 pt names (0.12 pt a layout unit) that is 4 x 3 pages of A4 portrait
    # (landscape would be 3 x 4 as well: a tie).
    big = [cli, "--quiet", "--seed", "7", "--width", "100", "--height", "100",
           "--map", "big.svg", "--data", "big.dat", "--paper", "a4"]
    subprocess.run(big + ["--export", "auto.pdf"], cwd=folder, check=True)
    subprocess.run(big + ["--export", "one.pdf", "--pages", "1x1"], cwd=folder, check=True)
    pages, size = pdf_info(str(folder / "auto.pdf"))
    assert pages == 12 and size == (595, 842), (pages, size)
    heights = name_heights(str(folder / "auto.pdf"))
    assert heights and min(heights) >= 6 - 1e-3, min(heights)
    pages, _ = pdf_info(str(folder / "one.pdf"))
    assert pages == 1
    assert max(name_heights(str(folder / "one.pdf"))) < 6, "one page should print names smaller"


def page_texts(pdf):
    """The texts of each page of `pdf` as boxes (x0, y0, x1, y1, text), from poppler's word
    boxes: the words of one line that follow each other closely are one text (a name of several
    words); the page's margins (its label, its scale bar) are left out."""
    layout = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True,
                            check=True).stdout
    margin = 10 * 72 / 25.4
    pages = []
    for page in re.finditer(r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', layout,
                            re.S):
        width, height = float(page[1]), float(page[2])
        texts = []
        for word in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" '
                                r'yMax="([\d.]+)">([^<]*)</word>', page[3]):
            x0, y0, x1, y1 = (float(v) for v in word.groups()[:4])
            if x0 < margin or y0 < margin or x1 > width - margin or y1 > height - margin:
                continue
            last = texts[-1] if texts else None
            if (last and abs(last[1] - y0) < 0.01 and abs(last[3] - y1) < 0.01
                    and 0 <= x0 - last[2] < 0.5 * (y1 - y0)):
                texts[-1] = (last[0], last[1], x1, last[3], f"{last[4]} {word[5]}")
            else:
                texts.append((x0, y0, x1, y1, word[5]))
        pages.append(texts)
    return pages


def overlapping_texts(pdf):
    """The pairs of texts of one page of `pdf` whose boxes overlap, each with its page."""
    found = []
    for number, texts in enumerate(page_texts(pdf), start=1):
        texts = sorted(texts)
        for i, a in enumerate(texts):
            for b in texts[i + 1:]:
                if b[0] >= a[2]:
                    break
                if b[1] < a[3] and a[1] < b[3]:
                    found.append((number, a, b))
    return found


def check_labels(folder, cli):
    """A 150 x 150 sector on A4 pages: no two texts of a page print over each other, and the
    systems the game master renamed or wrote notes on all show their names."""
    new = [cli, "--quiet", "--seed", "5", "--width", "150", "--height", "150", "--names",
           "generated", "--map", "s.svg", "--data", "s.dat", "--export", "s.json"]
    subprocess.run(new, cwd=folder, check=True)
    lines = (folder / "s.json").read_text(encoding="utf-8").split("\n")
    document = json.loads("\n".join(lines))
    systems = document["systems"]
    # Systems among the most neighbours close by, where names crowd, each a few cells from the
    # others chosen: as a game master marks the places their players go.
    cells = {(s["x"], s["y"]) for s in systems}
    def crowd(s):
        return sum((s["x"] + dx, s["y"] + dy) in cells for dx in (-1, 0, 1) for dy in (-1, 0, 1))
    chosen = []
    for i in sorted(range(len(systems)), key=lambda i: (-crowd(systems[i]), i)):
        if all(abs(systems[i]["x"] - systems[c]["x"]) > 3 or
               abs(systems[i]["y"] - systems[c]["y"]) > 3 for c in chosen):
            chosen.append(i)
        if len(chosen) == 40:
            break
    marked = {}
    for n, i in enumerate(chosen):
        name = f"Vega Prime {n}" if n % 2 else systems[i]["name"]
        marked[i] = name
    document["version"] = 2
    renamed = {systems[i]["name"]: name for i, name in marked.items()}
    for i, name in marked.items():
        systems[i]["name"] = name
        systems[i]["notes"] = {"players": f"Visited in session {i}."}
    for jump in document["jumps"]:
        jump["from"] = renamed.get(jump["from"], jump["from"])
        jump["to"] = renamed.get(jump["to"], jump["to"])
    (folder / "marked.json").write_text(json.dumps(document), encoding="utf-8")
    subprocess.run([cli, "--quiet", "--load", "marked.json", "--map", "m.svg", "--data", "m.dat",
                    "--export", "poster.pdf", "--paper", "a4"], cwd=folder, check=True)
    poster = str(folder / "poster.pdf")
    pages, _ = pdf_info(poster)
    assert pages > 1, pages
    overlaps = overlapping_texts(poster)
    assert not overlaps, f"{len(overlaps)} pairs of texts overlap, such as {overlaps[:3]}"
    shown = {text for page in page_texts(poster) for *_, text in page}
    words = " ".join(shown)
    missing = [name for name in marked.values() if not re.search(rf"\b{name}\b", words)]
    assert not missing, f"names of marked systems missing from the poster: {missing}"


def export_with_tool(cli, folder):
    subprocess.run([cli, "--quiet", "--load", "hostile.json", "--width", "12", "--height", "9",
                    "--thickness", "8", "--map", "map.svg", "--data", "again.dat",
                    "--export", "sector.json", "--export", "sector.csv", "--export", "map.pdf"],
                   cwd=folder, check=True)


def main():
    check, samples, cli, schema_path = sys.argv[1:5]
    with tempfile.TemporaryDirectory(prefix="corv-exports-") as folder:
        subprocess.run([samples, folder], check=True)
        export_with_tool(cli, folder)
        if check == "poster":
            check_poster(Path(folder), cli)
        elif check == "labels":
            check_labels(Path(folder), cli)
        elif check == "ajv":
            check_ajv(Path(folder), schema_path, cli)
        else:
            {"json": check_json, "csv": check_csv, "pdf": check_pdf}[check](Path(folder),
                                                                            schema_path)
    print(f"{check}: ok")


if __name__ == "__main__":
    main()
