#!/usr/bin/env python3
"""Writes the themes' print formats, the theme index and the built-in style
sheets under resources/. Run by hand after changing a layout or a sheet:

    python3 tools/themegen/themegen.py

The output is checked in; the build packs resources/themes/ into the archive."""

import os
import sys

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from layout import Layout          # noqa: E402
from sheets import all_sheets, render_sheet  # noqa: E402
from themes import NAMES, Theme    # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CATALOGUE_SHEET = 541
VARIANTS = (("a", "_achievements_cv.pft"), ("n", "_normal_cv.pft"), ("s", "_skill_headings_cv.pft"))


def theme_index():
    groups = []
    for name in NAMES:
        text = " [  %s\n" % name
        for letter, suffix in VARIANTS:
            text += '\t( %s "%s%s" "%s_cover.pft" )\n' % (letter, name, suffix, name)
        groups.append(text + " ]\n")
    return "\n\n\n" + "\n".join(groups) + "\n"


def write(path, text, encoding="utf-8"):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding=encoding, newline="\n") as f:
        f.write(text)


def main():
    themes_dir = os.path.join(ROOT, "resources", "themes")
    os.makedirs(themes_dir, exist_ok=True)
    for old in os.listdir(themes_dir):
        if old.endswith(".pft"):
            os.remove(os.path.join(themes_dir, old))
    for name in NAMES:
        layout = Layout(Theme(name))
        for letter, suffix in VARIANTS:
            write(os.path.join(themes_dir, name + suffix), layout.resume(letter))
        write(os.path.join(themes_dir, name + "_cover.pft"), layout.cover())
    index = theme_index()
    assert len(index.encode("cp1252")) == 30449
    write(os.path.join(ROOT, "resources", "THEMES", "580.txt"), index, encoding="cp1252")
    for sheet in all_sheets():
        write(os.path.join(ROOT, "resources", "RTFSS", "%d.rtfss" % sheet.rid), render_sheet(sheet))
        # The batch catalogue's one sheet is a copy of a built-in one.
        if sheet.rid == CATALOGUE_SHEET:
            write(os.path.join(ROOT, "tests", "devtools", "data", "one-style-sheet",
                               "%d.rtfss" % sheet.rid), render_sheet(sheet))


if __name__ == "__main__":
    main()
