#!/usr/bin/env python3
"""A simply supported square plate built by hand in the general-structures
edition: «Редактор → Плита...» and its window make the N by N grid of 4-node
shells of the sizes typed there (its count of nodes and elements read back
from the window and the view); the commands panel holds the edges across the
plate (and three in-plane motions at two corners), makes a load variant and
puts a uniform pressure q on every element; «Расчёт КЭ модели» runs it under
a new name. The centre's deflection in the result file meets Navier's series
for the Kirchhoff plate, w = 16 q a^4 / (pi^6 D) sum over odd m, n of
(-1)^((m+n)/2 - 1) / (m n (m^2 + n^2)^2), D = E t^3 / (12 (1 - nu^2)),
within TOLERANCE, the plate's symmetry holds at its quarter points, and the
isofield of «Перемещение по Z» shows that deflection at its end. Measured:
4 x 4 elements fall 2.2 % short of Navier, 8 x 8 0.39 %, 12 x 12 0.06 %,
16 x 16 lie 0.07 % above (the shells' shear)."""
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
from fitting import fe_view, legend_values, main_window, modal, press, show_isofield
from harness import JourneyFailure, main_of, plain

A = 1.0          # the side, m
T = 0.01         # the thickness: a / t = 100, a thin plate
N = int(os.environ.get("PLATE_ELEMENTS", "8"))  # elements along each side
E, NU = 200000.0, 0.3  # the formers' steel
Q = 0.01         # the pressure
TOLERANCE = 0.01


def navier_centre(q, a, D, terms=199):
    total = 0.0
    for m in range(1, terms + 1, 2):
        for n in range(1, terms + 1, 2):
            sign = 1.0 if ((m + n) // 2) % 2 == 1 else -1.0
            total += sign / (m * n * (m * m + n * n) ** 2)
    return 16.0 * q * a ** 4 / (math.pi ** 6 * D) * total


def node(i, j):
    """The former's number of the grid point (i along X, j along Y)."""
    return i * (N + 1) + j + 1


def set_edit(s, dialog, name, text):
    edits = [w for w in s.widgets(dialog) if w["kind"] == "edit" and w["name"] == name]
    if not edits:
        raise JourneyFailure("no field %s in %r" % (name, dialog["title"]))
    s.click_widget(edits[0])
    s.key("ctrl+a")
    s.type(text)


def commands(s, window, lines):
    """Types the lines into the commands panel's line one after another: it
    is clicked once (a click where the pointer already rests would wait for
    a motion that never comes) and keeps the focus after each Return."""
    edit = [w for w in s.widgets(window) if w["kind"] == "edit" and w["name"] == "CmdEdit"]
    if not edit:
        raise JourneyFailure("no command line in the commands panel")
    s.click_widget(edit[0])
    for line in lines:
        s.key("ctrl+a")
        s.type(line)
        s.key("Return")
        time.sleep(0.3)


def journey(s):
    s.start("-veltor")
    window = main_window(s)
    s.menu(window, ["Редактор", "Плита..."])
    dialog = modal(s, s.main_pid, title="^Плита$")
    for name, text in (("LX", "%g" % A), ("LY", "%g" % A), ("T", "%g" % T), ("NX", str(N)), ("NY", str(N))):
        set_edit(s, dialog, name, text)
    time.sleep(0.3)
    totals = [w for w in s.widgets(dialog) if w["kind"] == "label" and w["name"] == "Totals"]
    expected = "узлов %d, элементов %d" % ((N + 1) ** 2, N * N)
    s.check(bool(totals) and plain(totals[0].get("text")) == expected,
            "the window counts what it will make: %r" % (totals[0].get("text") if totals else None))
    s.screenshot("plate-window")
    press(s, dialog, "^(OK|ОК)$")
    s.gone(dialog)
    time.sleep(1.0)
    view = [v for v in s.views() if v["window"] == window["id"]][0]
    print("view caption:", view["caption"].splitlines()[:3], flush=True)

    tabs = [w for w in s.widgets(window) if w["kind"] == "tabs"]
    items = [i for t in tabs for i in t.get("items", []) if plain(i.get("text")) == "Команды"]
    if not items:
        raise JourneyFailure("no «Команды» tab")
    s.click(items[0]["x"] + items[0]["w"] // 2, items[0]["y"] + items[0]["h"] // 2)
    time.sleep(0.5)
    lines = ["ACEL,1,0,0,0"]
    # The edges held across the plate: x = 0 and x = a run in one range
    # each, the edges y = 0 and y = a take a node from every row.
    lines.append("D,%d,UZ,0,%d" % (node(0, 0), node(0, N)))
    lines.append("D,%d,UZ,0,%d" % (node(N, 0), node(N, N)))
    for i in range(1, N):
        lines.append("D,%d,UZ" % node(i, 0))
        lines.append("D,%d,UZ" % node(i, N))
    # The plate's rigid motions in its plane.
    lines += ["D,%d,UX" % node(0, 0), "D,%d,UY" % node(0, 0), "D,%d,UY" % node(N, 0)]
    lines.append("P,1,2,%g,1,%d" % (Q, N * N))
    commands(s, window, lines)
    memo = [w for w in s.widgets(window) if w["kind"] == "text" and w["name"] == "CmdMemo"]
    history = (memo[0]["text"] if memo else "").splitlines()
    s.check(history == lines, "the panel took every line: %r" % [h for h in history if h.startswith("!")][:3])

    path = os.path.join(s.folder, "work", "plate")
    s.menu(window, ["Расчёт", "Расчёт КЭ модели"])
    monitor = name_and_run(s, s.main_pid, path + ".kep")
    if monitor is None:
        return
    s.check("РАСЧЕТ ЗАВЕРШЕН" in monitor, "the run ends (%s)" % monitor.strip().splitlines()[-3:])
    displ = [f for f in sorted(glob.glob(path + "*")) if re.search(r"_DISPL\.001$", f, re.I)]
    if not s.check(bool(displ), "the run wrote its displacements"):
        return
    nodes = node_records(displ[0])
    if not s.check(len(nodes) == (N + 1) ** 2, "a record for each of the %d nodes: %d" % ((N + 1) ** 2, len(nodes))):
        return
    D = E * T ** 3 / (12.0 * (1.0 - NU ** 2))
    w = navier_centre(Q, A, D)
    centre = nodes[node(N // 2, N // 2) - 1][3]
    print("centre: %.6g, Navier: %.6g, %+.2f %%" % (centre, -w, 100.0 * (-centre - w) / w), flush=True)
    s.check(centre < 0 and abs(-centre - w) <= TOLERANCE * w,
            "the centre's deflection %.6g meets Navier's %.6g within %g %%" % (centre, -w, 100 * TOLERANCE))
    edge = [nodes[node(i, j) - 1][3] for i in range(N + 1) for j in (0, N)]
    s.check(all(abs(u) < 1e-12 for u in edge), "the held edges do not move across the plate")
    quarter = [nodes[node(i, j) - 1][3] for i, j in ((N // 4, N // 4), (3 * N // 4, N // 4),
                                                     (N // 4, 3 * N // 4), (3 * N // 4, 3 * N // 4))]
    s.check(max(quarter) - min(quarter) <= 1e-3 * abs(quarter[0]) and quarter[0] < 0,
            "the four quarter points move alike: %s" % ["%.6g" % u for u in quarter])

    # What the user sees: the isofield of UZ spans the centre's deflection
    # to the held edges' nought.
    show_isofield(s, window, None, "Изополя перемещений", "^Перемещение по Z$", "plate-uz", False, factors=False)
    view = fe_view(s, window, None)
    shown = legend_values(view)
    print("legend:", view["legendTitle"], view["legend"][1:], flush=True)
    s.check(bool(shown) and math.isclose(min(shown), centre, rel_tol=1e-4) and max(shown) == 0.0,
            "the legend of UZ runs from the centre's %.5g to 0: %s … %s" % (centre, min(shown or [0]), max(shown or [0])))


if __name__ == "__main__":
    main_of("plate", journey)
