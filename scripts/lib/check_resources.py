#!/usr/bin/env python3
"""Refuses two resources of one type and name, and two dialogs of one id: the resource compiler keeps only one of
them, so the other's users would silently get the wrong menu or dialog. Refuses a bitmap that is a strip of others
(NAME.strip) and no longer holds them as they are drawn."""
import collections
import pathlib
import re
import sys

import artwork

RESOURCE = re.compile(r"^(\w+)[ \t]+(MENU|MENUEX|DIALOG|DIALOGEX|ACCELERATORS|BITMAP|ICON|RCDATA)\b", re.M)
DIALOG_ID = re.compile(r"^#define[ \t]+(IDD_\w+)[ \t]+(\d+)\b", re.M)


def report(kind, places):
    return [f"{kind} {key} is defined in {', '.join(sorted(found))}" for key, found in places.items() if len(found) > 1]


def main():
    windows = pathlib.Path("src/windows")
    resources, dialogs = collections.defaultdict(set), collections.defaultdict(set)
    for script in sorted(windows.rglob("*.rc*")):
        for name, kind in RESOURCE.findall(script.read_text(encoding="cp1252")):
            resources[f"{kind} {name}"].add(str(script))
    for header in sorted(windows.rglob("*.h")):
        for name, number in DIALOG_ID.findall(header.read_text(encoding="cp1252")):
            dialogs[number].add(f"{header}:{name}")
    faults = report("the resource", resources) + report("the dialog id", dialogs)
    for source in sorted(pathlib.Path("resources").rglob("*.strip")):
        target = source.with_suffix(".bmp")
        if not target.exists() or target.read_bytes() != artwork.strip(source):
            faults.append(f"{target} does not hold the bitmaps that {source.name} names: run scripts/artwork")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
