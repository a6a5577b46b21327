#!/usr/bin/env python3
"""The characters that the app can show, which the browser's fonts are cut down to.

Usage: font-characters.py OUT SCENE.yaml... -- SOURCE...

Every character of the scene files, those of every string and character literal of the C++
sources (escapes read as what they stand for, comments left out), and what a reader can type
into the search field: printable ASCII and the quotes, dashes and marks a phone's keyboard gives.
OUT is written only when its characters change, so that the fonts are not cut again.
"""
import re
import sys
import unicodedata

TYPED = "".join(map(chr, range(0x20, 0x7F))) + "\u2018\u2019\u201c\u201d\u2013\u2014\u2026\u2022\u2039\u203a"

SIMPLE_ESCAPES = {"n": 10, "t": 9, "r": 13, "0": 0, "a": 7, "b": 8, "f": 12, "v": 11,
                  "\\": 92, "'": 39, '"': 34, "?": 63}


def literal_bytes(body):
    """The bytes of a literal's body as UTF-8, its escapes decoded."""
    out = bytearray()
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out += c.encode("utf-8")
            i += 1
            continue
        kind = body[i + 1]
        if kind in "uU":
            width = 4 if kind == "u" else 8
            out += chr(int(body[i + 2:i + 2 + width], 16)).encode("utf-8")
            i += 2 + width
        elif kind == "x":
            digits = re.match(r"[0-9a-fA-F]+", body[i + 2:]).group()
            out.append(int(digits, 16) & 0xFF)
            i += 2 + len(digits)
        elif kind in "01234567":
            digits = re.match(r"[0-7]{1,3}", body[i + 1:]).group()
            out.append(int(digits, 8) & 0xFF)
            i += 1 + len(digits)
        else:
            out.append(SIMPLE_ESCAPES.get(kind, ord(kind)))
            i += 2
    return bytes(out)


# A comment, a raw string, an ordinary string or a character literal, leftmost first.
TOKEN = re.compile(r"""
    //[^\n]*
  | /\*.*?\*/
  | (?:u8|u|U|L)?R"(?P<delimiter>[^(\s]*)\((?P<raw>.*?)\)(?P=delimiter)"
  | (?:u8|u|U|L)?"(?P<string>(?:[^"\\\n]|\\.)*)"
  | (?:u8|u|U|L)?'(?P<character>(?:[^'\\\n]|\\.)*)'
""", re.VERBOSE | re.DOTALL)


def literals(source):
    for match in TOKEN.finditer(source):
        if match.group("raw") is not None:
            yield match.group("raw").encode("utf-8")
        elif match.group("string") is not None:
            yield literal_bytes(match.group("string"))
        elif match.group("character") is not None:
            yield literal_bytes(match.group("character"))


def main(argv):
    out, rest = argv[0], argv[1:]
    split = rest.index("--")
    scenes, sources = rest[:split], rest[split + 1:]
    shown = set(TYPED)
    for name in scenes:
        with open(name, encoding="utf-8") as scene:
            shown |= set(scene.read())
    for name in sources:
        with open(name, encoding="utf-8") as source:
            for literal in literals(source.read()):
                # A literal may hold a part of a character's bytes, or test a broken sequence.
                shown |= set(literal.decode("utf-8", errors="ignore"))
    text = "".join(sorted(c for c in shown if unicodedata.category(c) != "Cc")) + "\n"
    try:
        with open(out, encoding="utf-8") as old:
            if old.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(out, "w", encoding="utf-8") as new:
        new.write(text)


if __name__ == "__main__":
    main(sys.argv[1:])
