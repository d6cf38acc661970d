#!/usr/bin/env python3
"""A simply supported beam built by hand in the general-structures edition:
«Редактор → Стержень...» and its window make the line of N beams of the
length and square section typed there, held at its first end; the commands
panel frees that end (DDEL), holds it as a pin and the far end as a roller,
and loads the middle node by F,UY,-P; «Расчёт КЭ модели» runs it under a new
name. The middle's deflection is P·L³/(48EI), the ends turn by
P·L²/(16EI), and the section forces carry the shear P/2, the moment P·L/4 at
the middle, none at the supports, and P/2·L/N at the first inner node (the
nodes L/N apart). The
section's sides (6 cm) are chosen so that its moment, b⁴/12 = 1.08e-6, is
held by the solver's tables to the last digit."""
import sys

sys.dont_write_bytecode = True  # nothing is left in the checkout

import glob
import math
import os
import re
import struct
import time

from cantilever import node_records
from fenamed import name_and_run
from fitting import main_window, modal, press
from harness import JourneyFailure, main_of, plain
from plate import commands, set_edit

L, SIDE, N = 2.0, 0.06, 4  # the window's length, section sides and count
E = 200000.0               # the formers' steel
P = 0.01                   # the middle load
I = SIDE ** 4 / 12.0


def journey(s):
    s.start("-veltor")
    window = main_window(s)
    s.menu(window, ["Редактор", "Стержень..."])
    dialog = modal(s, s.main_pid, title="^Стержень$")
    for name, text in (("L", "%g" % L), ("B", "%g" % SIDE), ("H", "%g" % SIDE), ("N", str(N))):
        set_edit(s, dialog, name, text)
    time.sleep(0.3)
    totals = [w for w in s.widgets(dialog) if w["kind"] == "label" and w["name"] == "Totals"]
    s.check(bool(totals) and plain(totals[0].get("text")) == "узлов %d, элементов %d" % (N + 1, N),
            "the window counts what it will make: %r" % (totals[0].get("text") if totals else None))
    s.screenshot("beam-window")
    press(s, dialog, "^(OK|ОК)$")
    s.gone(dialog)
    time.sleep(1.0)
    view = [v for v in s.views() if v["window"] == window["id"]][0]
    s.check("Стержни" in view["caption"], "the command forms beams: %r" % view["caption"].splitlines()[:1])

    tabs = [w for w in s.widgets(window) if w["kind"] == "tabs"]
    items = [i for t in tabs for i in t.get("items", []) if plain(i.get("text")) == "Команды"]
    if not items:
        raise JourneyFailure("no «Команды» tab")
    s.click(items[0]["x"] + items[0]["w"] // 2, items[0]["y"] + items[0]["h"] // 2)
    time.sleep(0.5)
    middle, far = N // 2 + 1, N + 1
    # A pin at the first end (its twist held too), a roller at the far end.
    lines = ["DDEL,1", "D,1,UX", "D,1,UY", "D,1,UZ", "D,1,ROTX", "D,%d,UY" % far, "D,%d,UZ" % far,
             "F,%d,UY,%g" % (middle, -P)]
    commands(s, window, lines)
    memo = [w for w in s.widgets(window) if w["kind"] == "text" and w["name"] == "CmdMemo"]
    history = (memo[0]["text"] if memo else "").splitlines()
    s.check(history == lines, "the panel took every line: %r" % [h for h in history if h.startswith("!")][:3])

    path = os.path.join(s.folder, "work", "beam")
    s.menu(window, ["Расчёт", "Расчёт КЭ модели"])
    monitor = name_and_run(s, s.main_pid, path + ".kep")
    if monitor is None:
        return
    s.check("РАСЧЕТ ЗАВЕРШЕН" in monitor, "the run ends (%s)" % monitor.strip().splitlines()[-3:])
    files = sorted(glob.glob(path + "*"))
    displ = [f for f in files if re.search(r"_DISPL\.001$", f, re.I)]
    if not s.check(bool(displ), "the run wrote its displacements"):
        return
    nodes = node_records(displ[0])
    if not s.check(len(nodes) == N + 1, "a record for each of the %d nodes: %d" % (N + 1, len(nodes))):
        return
    deflection = P * L ** 3 / (48 * E * I)
    turn = P * L ** 2 / (16 * E * I)
    mid = nodes[middle - 1]
    print("middle record:", mid, flush=True)
    s.check(math.isclose(-mid[2], deflection, rel_tol=1e-4),
            "the middle's deflection %.6g is P·L³/(48EI) = %.6g" % (-mid[2], deflection))
    s.check(math.isclose(abs(nodes[0][6]), turn, rel_tol=1e-4) and math.isclose(abs(nodes[-1][6]), turn, rel_tol=1e-4),
            "the ends turn by P·L²/(16EI) = %.6g: %.6g, %.6g" % (turn, nodes[0][6], nodes[-1][6]))
    s.check(abs(nodes[0][2]) < 1e-12 and abs(nodes[-1][2]) < 1e-12, "the supports do not move across the beam")

    stress = [f for f in files if re.search(r"_STRESS\.001$", f, re.I)]
    if not s.check(bool(stress), "the run wrote its section forces"):
        return
    with open(stress[0], "rb") as f:
        data = f.read()
    # Two points a beam, each its local place, then Qx', Qy', Nz', Mx', My',
    # Mz' (x', y' the section's axes Y, Z; z' along the beam): the load along
    # Y is taken by Qx' and bends about My'.
    ends = [struct.unpack_from("<9f", data, 36 * p) for p in range(2 * N)]
    shears = [abs(e[3]) for e in ends]
    moments = [abs(e[7]) for e in ends]
    print("shears:", ["%.6g" % v for v in shears], "moments:", ["%.6g" % v for v in moments], flush=True)
    s.check(all(math.isclose(q, P / 2, rel_tol=1e-5) for q in shears), "the shear is P/2 = %g along the beam" % (P / 2))
    at_middle = [moments[2 * (N // 2) - 1], moments[2 * (N // 2)]]
    s.check(all(math.isclose(m, P * L / 4, rel_tol=1e-5) for m in at_middle) and moments[0] < 1e-9
            and moments[-1] < 1e-9,
            "the moment is P·L/4 = %g at the middle (%s) and none at the supports" % (P * L / 4, at_middle))
    s.check(math.isclose(moments[1], P / 2 * L / N, rel_tol=1e-5) and math.isclose(moments[2], P / 2 * L / N, rel_tol=1e-5),
            "the moment at the first inner node is P/2·L/N = %g: %.6g, %.6g" % (P / 2 * L / N, moments[1], moments[2]))


if __name__ == "__main__":
    main_of("beamline", journey)
