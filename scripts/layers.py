#!/usr/bin/env python3
"""Fails on an include that runs back up the layers.

The layer order and the reaches back up that the design keeps are read from
docs/layers.md: a numbered line "N. `folder/` ..." puts the folder in layer N
(folders with one number share a layer), a line "- `from` -> `A.h`, `B.h` ..."
keeps the reaches to those headers, where each `from` (one or more, comma
separated) is a folder (`supports/`) or one file of it (`model/Element.cpp`). Every tracked source outside the tests is read; a
quoted include is resolved as the compiler finds it: beside the file first,
then by its name among the folders' headers.
"""
import os
import re
import subprocess
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
os.chdir(root)

layer_line = re.compile(r"^(\d+)\.\s+((?:`[\w-]+/`(?:,\s*)?)+)")
kept_line = re.compile(r"^-\s+((?:`[\w-]+/[\w.-]*`(?:,\s*)?)+)\s*(?:->|→)\s*((?:`[\w./-]+`(?:,\s*)?)+)")
include_line = re.compile(r'^\s*#\s*include\s*"([^"]+)"')

layer = {}
kept = set()
with open("docs/layers.md", encoding="utf-8") as notes:
    for text in notes:
        match = layer_line.match(text)
        if match:
            for folder in re.findall(r"`([\w-]+)/`", match.group(2)):
                layer[folder] = int(match.group(1))
            continue
        match = kept_line.match(text)
        if match:
            for source in re.findall(r"`([\w./-]+)`", match.group(1)):
                for header in re.findall(r"`([\w./-]+)`", match.group(2)):
                    kept.add((source, header))
if not layer:
    sys.exit("docs/layers.md lists no layers")

tracked = subprocess.run(["git", "ls-files"], capture_output=True, text=True, check=True).stdout.split("\n")
tracked = [path for path in tracked if path]
headers = {}
for path in tracked:
    if path.endswith((".h", ".hpp")) and "/tests/" not in path:
        headers.setdefault(os.path.basename(path), set()).add(path)
present = set(tracked)

faults = []
for path in tracked:
    if not path.endswith((".h", ".cpp")) or "/tests/" in path or "/" not in path:
        continue
    folder = path.split("/")[0]
    if folder not in layer:
        faults.append(f"{path}: its folder is not in docs/layers.md")
        continue
    with open(path, encoding="latin-1") as source:
        for number, text in enumerate(source, 1):
            match = include_line.match(text)
            if not match:
                continue
            name = match.group(1)
            beside = os.path.normpath(os.path.join(os.path.dirname(path), name))
            if beside in present:
                found = {beside}
            else:
                found = headers.get(os.path.basename(name), set())
                if "/" in name:
                    found = {header for header in found if header.endswith("/" + name)}
            owners = {header.split("/")[0] for header in found}
            if folder in owners or not owners:
                continue
            owner = min(owners, key=lambda other: layer.get(other, 0))
            if owner not in layer or layer[owner] <= layer[folder]:
                continue
            header = os.path.basename(name)
            if (folder + "/", header) in kept or (path, header) in kept:
                continue
            faults.append(f"{path}:{number}: includes {name} of {owner}/, a layer above {folder}/")

for fault in faults:
    print(fault, file=sys.stderr)
sys.exit(1 if faults else 0)
