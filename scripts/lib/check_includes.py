#!/usr/bin/env python3
"""Refuses an include that points against the order of the source folders, and Win32 headers inside the engine and
the portable part of setup."""
import pathlib
import re
import sys

ENGINE = "core diagram dbms query exattr modelkit cdm pdm transform dbaccess sqlgen reverse report import devtool appgen"
WINDOWS = "host gdi shell grid diagram modelkit cdm pdm transform dbaccess sqlgen query exattr reverse report import devtool appgen app"
ORDER = [f"engine/{area}" for area in ENGINE.split()] + [f"windows/{area}" for area in WINDOWS.split()]
ODBC_HEADER = "engine/dbaccess/odbc_api.h"
# Reverse engineering is two wings over one floor: the run's shared pieces, then the SQL text floor, then the script
# and catalog wings, which do not include each other.
REVERSE = ["engine/reverse", "engine/reverse/sql", "engine/reverse/script", "engine/reverse/catalog"]
WINGS = {"engine/reverse/script", "engine/reverse/catalog"}
# Setup takes from the program only its core and the host's files and settings.
SETUP = {"setup/install": ["engine/core"], "setup/toolkit": ["engine/core", "windows/host", "setup/install"]}


def area(path):
    parts = path.split("/")
    if parts[:2] == ["engine", "reverse"] and len(parts) > 3:
        return "/".join(parts[:3])
    return "/".join(parts[:2])


def may_include(folder, other):
    if folder in REVERSE and other in REVERSE:
        return other == folder or (REVERSE.index(other) < REVERSE.index(folder) and {folder, other} != WINGS)
    folder, other = "/".join(folder.split("/")[:2]), "/".join(other.split("/")[:2])
    if folder in SETUP or other in SETUP:
        return other == folder or other in SETUP.get(folder, [])
    if {folder.split("/")[1], other.split("/")[1]} == {"cdm", "pdm"}:
        return False
    return other in ORDER and ORDER.index(other) <= ORDER.index(folder)


def faults(name, text):
    folder = area(name)
    if folder not in ORDER and folder not in SETUP and folder not in REVERSE:
        yield "is in no known folder"
        return
    for header in re.findall(r'^\s*#\s*include\s*["<](.+)[">]', text, re.M):
        if header.startswith(("engine/", "windows/", "setup/")):
            if not may_include(folder, area(header)):
                yield f"may not include {header}"
        elif ".." in header or (
            header == "windows.h" and folder.startswith(("engine/", "setup/install")) and name != ODBC_HEADER
        ):
            yield f"may not include {header}"


source = pathlib.Path(__file__).resolve().parents[2] / "src"
found = [
    f"src/{path.relative_to(source)} {fault}"
    for path in sorted(source.rglob("*"))
    if path.suffix in (".h", ".cpp", ".rc")
    for fault in faults(str(path.relative_to(source)), path.read_text("latin-1"))
]
sys.exit("\n".join(found) or 0)
