#!/usr/bin/env python3
"""A cantilever built by hand in the general-structures edition: «Редактор →
Стержень...» forms the line of beams its window's sizes describe (1 m, one
beam, a 1 m by 1 m section of steel, held at its first end), the commands
panel says why it cannot make an element there (E), loads the free end by
F,2,UY,-P, and «Расчёт КЭ модели» runs it under
a new name. The free end's deflection in the result file is P·L³/(3EI) and
its turn P·L²/(2EI), and the beam's section forces in the stress file carry
the shear P and, at the root, the moment P·L (none at the free end). I is the
section's moment as the solver's tables hold it, to four decimals."""
import sys

sys.dont_write_bytecode = True  # nothing is left in the checkout

import glob
import math
import os
import re
import struct
import time

from fitting import main_window, modal, press
from fenamed import name_and_run
from harness import JourneyFailure, main_of, plain, wait_for

L, B, H = 1.0, 1.0, 1.0  # the generation window's sizes, m
E = 200000.0             # the formers' steel
P = 1.0                  # the end load


def node_records(path):
    """Per node of the first vector: the count of its values and six floats."""
    with open(path, "rb") as f:
        data = f.read()
    return [struct.unpack_from("<i6f", data, r * 28) for r in range(len(data) // 28)]


def command(s, window, line):
    edit = [w for w in s.widgets(window) if w["kind"] == "edit" and w["name"] == "CmdEdit"]
    if not edit:
        raise JourneyFailure("no command line in the commands panel")
    s.click_widget(edit[0])
    s.key("ctrl+a")
    s.type(line)
    s.key("Return")
    time.sleep(0.5)


def journey(s):
    s.start("-veltor")
    window = main_window(s)
    s.menu(window, ["Редактор", "Стержень..."])
    # Its window offers the defaults: 1 m in one beam, a 1 m by 1 m section.
    sizes = modal(s, s.main_pid, title="^Стержень$")
    press(s, sizes, "^(OK|ОК)$")
    s.gone(sizes)
    time.sleep(1.0)
    view = [v for v in s.views() if v["window"] == window["id"]][0]
    s.check("Стержни" in view["caption"], "the beam command forms beams: %r" % view["caption"].splitlines()[:1])

    tabs = [w for w in s.widgets(window) if w["kind"] == "tabs"]
    items = [i for t in tabs for i in t.get("items", []) if plain(i.get("text")) == "Команды"]
    if not items:
        raise JourneyFailure("no «Команды» tab")
    s.click(items[0]["x"] + items[0]["w"] // 2, items[0]["y"] + items[0]["h"] // 2)
    time.sleep(0.5)
    # An element the panel cannot make says why, and leaves the model as it is.
    command(s, window, "E,2,3")
    told = " ".join(plain(w.get("text", "")) for w in s.widgets(window) if w["kind"] in ("status", "label"))
    s.check("Элемент не создан: " in told, "the program says why E made nothing: %r" % told[-120:])
    command(s, window, "F,2,UY,%g" % -P)
    memo = [w for w in s.widgets(window) if w["kind"] == "text" and w["name"] == "CmdMemo"]
    history = (memo[0]["text"] if memo else "").splitlines()
    s.check(history == ["F,2,UY,-1"], "the history keeps the accepted load alone: %r" % history)

    path = os.path.join(s.folder, "work", "cantilever")
    s.menu(window, ["Расчёт", "Расчёт КЭ модели"])
    monitor = name_and_run(s, s.main_pid, path + ".kep")
    if monitor is None:
        return
    s.check("РАСЧЕТ ЗАВЕРШЕН" in monitor, "the run ends (%s)" % monitor.strip().splitlines()[-3:])
    files = sorted(glob.glob(path + "*"))
    print("files:", [os.path.basename(f) for f in files], flush=True)
    displ = [f for f in files if re.search(r"_DISPL\.001$", f, re.I)]
    if not s.check(bool(displ), "the run wrote its displacements"):
        return
    nodes = node_records(displ[0])
    I = round(B * H ** 3 / 12.0, 4)
    deflection = P * L ** 3 / (3 * E * I)
    turn = P * L ** 2 / (2 * E * I)
    tip = nodes[1]
    print("tip record:", tip, flush=True)
    s.check(math.isclose(-tip[2], deflection, rel_tol=1e-4),
            "the free end's deflection %.6g is P·L³/(3EI) = %.6g" % (-tip[2], deflection))
    s.check(math.isclose(abs(tip[6]), turn, rel_tol=1e-4),
            "the free end's turn %.6g is P·L²/(2EI) = %.6g" % (abs(tip[6]), turn))
    s.check(all(abs(x) < 1e-12 for x in nodes[0][1:]), "the held end does not move: %s" % (nodes[0],))
    stress = [f for f in files if re.search(r"_STRESS\.001$", f, re.I)]
    if not s.check(bool(stress), "the run wrote its section forces"):
        return
    with open(stress[0], "rb") as f:
        data = f.read()
    # The beam's two points: local place, then Qx', Qy', Nz', Mx', My', Mz'.
    root, free = (struct.unpack_from("<9f", data, 36 * p) for p in (0, 1))
    print("section forces at the root and the free end:", root, free, flush=True)
    s.check(math.isclose(abs(root[3]), P, rel_tol=1e-5) and math.isclose(abs(free[3]), P, rel_tol=1e-5),
            "the shear is P = %g along the beam: %.6g, %.6g" % (P, root[3], free[3]))
    s.check(math.isclose(abs(root[7]), P * L, rel_tol=1e-5) and abs(free[7]) < 1e-6,
            "the moment is P·L = %g at the root (%.6g) and none at the free end (%.3g)" % (P * L, root[7], free[7]))

if __name__ == "__main__":
    main_of("cantilever", journey)
