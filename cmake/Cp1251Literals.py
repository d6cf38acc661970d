#!/usr/bin/env python3
"""Copies a C++ source with the non-ASCII characters of its string and
character literals written as CP1251 byte escapes, for compilers that have no
CP1251 execution charset. Comments and code outside literals stay as they are."""
import sys

HEX = set("0123456789abcdefABCDEF")


def convert(text):
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == "/" and text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(text[i:j]); i = j
        elif c == "/" and text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(text[i:j]); i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            d = text.find("(", i)
            delim = text[i + 2:d]
            j = text.find(")" + delim + '"', d) + len(delim) + 2
            out.append(text[i:j]); i = j
        elif c in "\"'" and not (c == "'" and i > 0 and text[i - 1] in HEX and text[i - 2:i].isalnum()):
            quote = c
            out.append(c); i += 1
            pending_hex = False
            while i < n and text[i] != quote:
                ch = text[i]
                if ch == "\\":
                    out.append(text[i:i + 2]); i += 2; pending_hex = False
                    continue
                if ord(ch) > 127:
                    for b in ch.encode("cp1251"):
                        out.append("\\x%02X" % b)
                    pending_hex = True
                else:
                    if pending_hex and ch in HEX and quote == '"':
                        out.append('""')
                    out.append(ch)
                    pending_hex = False
                i += 1
            out.append(quote); i += 1
        else:
            out.append(c); i += 1
    return "".join(out)


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    with open(target, "w", encoding="utf-8") as f:
        f.write(convert(text))


if __name__ == "__main__":
    main()
