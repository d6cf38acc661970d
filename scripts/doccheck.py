#!/usr/bin/env python3
"""Fails when a README or a page of docs/ names what the tree does not have.

Read from the backticked spans of README.md, docs/*.md and every other tracked
README.md (a span is split at blanks, so a command line is read word by word):
- a path whose first part is a tracked top-level entry (`shell/Foo.h`,
  `scripts/test.sh`, `docs/`) must exist, a trailing '/' asking for a folder;
  one that starts with ./ or ../ is taken from the page's folder;
- a bare file name with a source extension (`GridView.cpp`) must be the name
  of some tracked file;
- the words after `scripts/bench.sh` that are not a folder must be sections
  that bench.sh runs.
Anywhere on a page, a benchmark name (BM_...) must be one that bench/ defines,
a benchmark program (..._bench) one that bench/CMakeLists.txt builds, and a
relative link's target must exist.
Spans with placeholders or patterns (<Name>, *, %s, $VAR, ~) are passed over.

    scripts/doccheck.py [ROOT]        (ROOT: the checkout, by default this one)
"""
import os
import re
import subprocess
import sys

SOURCE_EXTENSIONS = (".h", ".cpp", ".py", ".sh", ".cmake")
link_pattern = re.compile(r"\]\(([^)\s]+)\)")
benchmark_pattern = re.compile(r"\bBM_[A-Za-z0-9_]+")
program_pattern = re.compile(r"\b[a-z][a-z0-9_]*_bench\b")
placeholder = re.compile(r"[<>*%$~{}\[\]|]|\.\.\.")
path_word = re.compile(r"^[\w.+-]+(/[\w.+-]*)*$")


def tracked_files(root):
    out = subprocess.run(["git", "-C", root, "ls-files", "-z"], check=True, capture_output=True).stdout
    return [name for name in out.decode("utf-8").split("\0") if name]


def pages_of(files):
    return sorted(name for name in files
                  if name == "README.md" or name.endswith("/README.md")
                  or (name.startswith("docs/") and name.endswith(".md")))


def defined_benchmarks(root, files):
    names = set()
    for name in files:
        if name.startswith("bench/") and name.endswith((".cpp", ".h")):
            with open(os.path.join(root, name), encoding="utf-8", errors="replace") as source:
                text = source.read()
            names.update(re.findall(r"\bBENCHMARK(?:_CAPTURE|_TEMPLATE)?\s*\(\s*(BM_\w+)", text))
            names.update(re.findall(r"\bvoid\s+(BM_\w+)\s*\(", text))
    return names


def bench_programs(root):
    path = os.path.join(root, "bench", "CMakeLists.txt")
    if not os.path.exists(path):
        return set()
    with open(path, encoding="utf-8") as lists:
        return set(re.findall(r"add_executable\(\s*(\w+)", lists.read()))


def bench_sections(root):
    """The sections of the case that scripts/bench.sh runs them by."""
    path = os.path.join(root, "scripts", "bench.sh")
    if not os.path.exists(path):
        return set()
    with open(path, encoding="utf-8") as script:
        text = script.read()
    match = re.search(r'case \$section in\s*\n\s*([a-z| ]+)\)', text)
    return set(word.strip() for word in match.group(1).split("|")) if match else set()


def check(root):
    files = tracked_files(root)
    tracked = set(files)
    folders = set()
    for name in files:
        parts = name.split("/")
        for i in range(1, len(parts)):
            folders.add("/".join(parts[:i]))
    top = {name.split("/")[0] for name in files}
    basenames = {os.path.basename(name) for name in files}
    benchmarks = defined_benchmarks(root, files)
    sections = bench_sections(root)
    programs = bench_programs(root)
    faults = []

    def exists(path):
        if path.endswith("/"):
            return path.rstrip("/") in folders
        return path in tracked or path in folders

    for page in pages_of(files):
        here = os.path.dirname(page)
        # Spans may run over a line end: the page is read whole.
        with open(os.path.join(root, page), encoding="utf-8") as text:
            body = text.read()
        # Fenced blocks are commands and output, not names.
        body = re.sub(r"^```.*?^```", lambda block: "\n" * block.group(0).count("\n"), body, flags=re.S | re.M)

        def line_of(offset):
            return body.count("\n", 0, offset) + 1

        def fault(offset, what):
            faults.append(f"{page}:{line_of(offset)}: {what}")

        for match in re.finditer(r"`([^`]+)`", body):
            span = match.group(1).replace("\n", " ").strip()
            if placeholder.search(span):
                continue
            words = span.split()
            for index, word in enumerate(words):
                word = re.sub(r"[:,;.]+$", "", word) if not word.endswith("/") else word
                word = re.sub(r":\d+$", "", word)
                if not word or not path_word.match(word) or word.startswith("/"):
                    continue
                if "/" in word:
                    first = word.split("/")[0]
                    if first in top:
                        if not exists(word):
                            fault(match.start(), f"`{word}`: no such file or folder in the tree")
                    elif first in (".", ".."):
                        beside = os.path.normpath(os.path.join(here, word))
                        if not exists(beside + ("/" if word.endswith("/") else "")):
                            fault(match.start(), f"`{word}`: no such file or folder beside {page}")
                elif word.endswith(SOURCE_EXTENSIONS) and not word.startswith(".") and word not in basenames:
                    fault(match.start(), f"`{word}`: no tracked file has this name")
            if words and words[0].endswith("scripts/bench.sh"):
                for word in words[1:]:
                    if word.startswith("-") or "/" in word or word == "build":
                        continue
                    if re.fullmatch(r"[a-z]+", word) and word not in sections:
                        fault(match.start(), f"`{span}`: scripts/bench.sh has no section {word}")

        for match in link_pattern.finditer(body):
            target = match.group(1).split("#")[0]
            if not target or re.match(r"^[a-z]+:", target) or target.startswith("/"):
                continue
            resolved = os.path.normpath(os.path.join(here, target))
            if not exists(resolved + ("/" if target.endswith("/") else "")):
                fault(match.start(), f"link to {target}: no such file or folder")

        for match in benchmark_pattern.finditer(body):
            if match.group(0) not in benchmarks:
                fault(match.start(), f"{match.group(0)}: bench/ defines no such benchmark")
        for match in program_pattern.finditer(body):
            if match.group(0) not in programs:
                fault(match.start(), f"{match.group(0)}: bench/CMakeLists.txt builds no such program")
    return faults


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(__file__)))
    faults = check(root)
    for line in faults:
        print(line, file=sys.stderr)
    if faults:
        print(f"{len(faults)} names in the READMEs and docs/ that the tree does not have", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
