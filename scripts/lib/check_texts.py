#!/usr/bin/env python3
"""Refuses two texts of one number. A text's number is what a user quotes from a message and what the help and the
logs name, so each belongs to one text, declared once; a text that two modules show is one text that both include.
Number 0 is no number (an entry of a list, say) and may be shared. A command's menu item and status-bar line are
numbered by the command's id; the catalog queries of reverse engineering are long strings, numbered apart."""
import collections
import pathlib
import re
import sys

# Literals, so that a brace or a slash inside one is not taken for code; comments, which are dropped.
TOKEN = re.compile(r'"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'|//[^\n]*|/\*.*?\*/', re.S)
DECLARATION = re.compile(r"\bText\s+(\w+)\s*(\[\w*\])?\s*=?\s*\{")
COMMAND = re.compile(r"IDM_\w+")
LONG_STRINGS = re.compile(r"^namespace qv::query\b", re.M)


def without_comments(source):
    return TOKEN.sub(lambda m: " " if m[0].startswith("/") else m[0], source)


def braced(source, start):
    """The text between the brace at start and the one that closes it."""
    depth, index = 0, start
    while True:
        literal = TOKEN.match(source, index)
        if literal:
            index = literal.end()
            continue
        depth += {"{": 1, "}": -1}.get(source[index], 0)
        if depth == 0:
            return source[start + 1 : index]
        index += 1


def items(body):
    """The braced items of an array's initializer."""
    index = 0
    while (start := body.find("{", index)) >= 0:
        item = braced(body, start)
        yield item
        index = start + len(item) + 2


def text(path, line, name, body):
    number, _, wording = body.partition(",")
    return number.strip(), f"{path}:{line} {name}", " ".join(wording.split())


def texts(path):
    source = without_comments(path.read_text(encoding="cp1252"))
    if LONG_STRINGS.search(source):
        return
    for match in DECLARATION.finditer(source):
        body = braced(source, match.end() - 1)
        line = source.count("\n", 0, match.start()) + 1
        if match[2]:
            for index, item in enumerate(items(body)):
                yield text(path, line, f"{match[1]}[{index}]", item)
        elif body.strip():
            yield text(path, line, match[1], body)


def main():
    numbers, faults = collections.defaultdict(list), []
    for path in sorted(pathlib.Path("src").rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        for number, place, wording in texts(path):
            if COMMAND.fullmatch(number):
                continue
            if not number.isdigit():
                faults.append(f"{place} has the number {number}: write it as a plain number")
            elif int(number) != 0:
                numbers[int(number)].append((place, wording))
    for number, found in sorted(numbers.items()):
        if len(found) > 1:
            faults.append(f"text {number} is declared by " + "; ".join(f"{place} {wording}" for place, wording in found))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
