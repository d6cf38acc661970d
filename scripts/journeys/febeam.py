#!/usr/bin/env python3
"""A simply supported beam of several elements typed into the commands panel
of the general-structures edition, as a new user builds it: «Редактор →
Стержень...» gives the steel and the 1 m by 1 m section, the panel clears its
beam (EDEL, NDEL) and lays five nodes over L = 4 m (N), four elements between
them (E), a pin and a roller (D) and a point load at midspan (F). The view
shows and picks all four elements; «Расчёт КЭ модели» runs it under a new
name. The midspan deflection in the result file is P·L³/(48EI), and
«Изополя напряжений...» shows the bending moment of the beams in кН*м with a
legend whose largest value is P·L/4 (the file's value at midspan), the
shear in кН at P/2. The project opened again holds the four elements."""
import sys

sys.dont_write_bytecode = True  # nothing is left in the checkout

import glob
import math
import os
import re
import struct
import time

from fitting import dialogs, main_window, press, set_field
from fenamed import name_and_run
from harness import JourneyFailure, main_of, numbers_of, plain

L = 4.0            # m, the span
B = H = 1.0        # m, the former's section
E = 200000.0       # MPa, the former's steel
P = 0.01           # MN at midspan (10 кН)
NODES = 5          # four elements of 1 m
MID = 3            # the midspan node
MOMENT = r"^Изгибающий момент My' \(стержни\)$"
SHEAR = r"^Поперечная сила Qx' \(стержни\)$"


def command_line(s, window):
    edit = [w for w in s.widgets(window) if w["kind"] == "edit" and w["name"] == "CmdEdit"]
    if not edit:
        raise JourneyFailure("no command line in the commands panel")
    s.click_widget(edit[0])


def command(s, line):
    """One line typed into the command line, which keeps the focus."""
    s.key("ctrl+a")
    s.type(line)
    s.key("Return")
    time.sleep(0.3)


def view_of(s, window):
    views = [v for v in s.views() if v["window"] == window["id"]]
    if not views:
        raise JourneyFailure("no view in the main window")
    return max(views, key=lambda v: v["w"] * v["h"])


def beams_picked(s, window):
    view = view_of(s, window)
    hits = s.ask("hits %s 4" % view["id"])["hits"]
    return sorted({h["number"] for h in hits if re.search(r"ShowFE|BeamFE", h["type"])})


def records(path, size, fmt):
    with open(path, "rb") as f:
        data = f.read()
    return [struct.unpack_from(fmt, data, r * size) for r in range(len(data) // size)]


def show_beam_forces(s, window, kind):
    """«Изополя напряжений...» with a beam force kind over every element."""
    def result_window(w):
        set_field(s, w, "^Вид результата$", kind)
        set_field(s, w, "^Элементы для оценки$", "^Все элементы$")
        s.screenshot("result-kind")
        press(s, w, "^(OK|ОК)$")
    s.activate(window)
    s.menu(window, ["Результаты", "Изополя напряжений..."])
    dialogs(s, None, [("^Напряжения$", result_window)], lambda met: bool(met), "«Изополя напряжений»")
    time.sleep(0.5)
    return view_of(s, window)


def journey(s):
    s.start("-veltor")
    window = main_window(s)
    s.menu(window, ["Редактор", "Стержень..."])
    # A former that asks for its sizes is taken with what it offers: the
    # panel lays the beam anew.
    end = time.monotonic() + 5
    while time.monotonic() < end:
        modals = [w for w in s.windows() if w["modal"] and not w["popup"]]
        if modals:
            press(s, modals[-1], "^(OK|ОК)$")
            s.gone(modals[-1])
            break
        time.sleep(0.2)
    time.sleep(0.5)

    tabs = [w for w in s.widgets(window) if w["kind"] == "tabs"]
    items = [i for t in tabs for i in t.get("items", []) if plain(i.get("text")) == "Команды"]
    if not items:
        raise JourneyFailure("no «Команды» tab")
    s.click(items[0]["x"] + items[0]["w"] // 2, items[0]["y"] + items[0]["h"] // 2)
    time.sleep(0.5)
    lines = ["EDEL,ALL", "NDEL,ALL"]
    lines += ["N,%d,%g,0,0" % (i + 1, L * i / (NODES - 1)) for i in range(NODES)]
    lines += ["E,%d,%d" % (i, i + 1) for i in range(1, NODES)]
    lines += ["D,1,UX", "D,1,UY", "D,1,UZ", "D,1,ROTX", "D,%d,UY" % NODES, "D,%d,UZ" % NODES]
    lines += ["F,%d,UY,%g" % (MID, -P)]
    command_line(s, window)
    for line in lines:
        command(s, line)
    memo = [w for w in s.widgets(window) if w["kind"] == "text" and w["name"] == "CmdMemo"]
    history = (memo[0]["text"] if memo else "").splitlines()
    s.check(history == lines, "the panel took every line: %r" % history[-4:])
    s.screenshot("beam-built")
    picked = beams_picked(s, window)
    s.check(picked == list(range(1, NODES)), "the view shows and picks the %d elements: %s" % (NODES - 1, picked))

    path = os.path.join(s.folder, "work", "febeam")
    s.menu(window, ["Расчёт", "Расчёт КЭ модели"])
    monitor = name_and_run(s, s.main_pid, path + ".kep")
    if monitor is None:
        return
    if not s.check("РАСЧЕТ ЗАВЕРШЕН" in monitor, "the run ends (%s)" % monitor.strip().splitlines()[-3:]):
        return
    files = sorted(glob.glob(path + "*"))
    displ = [f for f in files if re.search(r"_DISPL\.001$", f, re.I)]
    stress = [f for f in files if re.search(r"_STRESS\.001$", f, re.I)]
    if not s.check(bool(displ) and bool(stress), "the run wrote displacements and section forces: %s"
                   % [os.path.basename(f) for f in files]):
        return
    nodes = records(displ[0], 28, "<i6f")
    I = round(B * H ** 3 / 12.0, 4)  # as the solver's tables hold it
    deflection = P * L ** 3 / (48 * E * I)
    s.check(len(nodes) == NODES and math.isclose(-nodes[MID - 1][2], deflection, rel_tol=1e-4),
            "the midspan deflection %.6g is P·L³/(48EI) = %.6g" % (-nodes[MID - 1][2], deflection))
    # Two points a beam: place, then Qx', Qy', Nz', Mx', My', Mz'.
    points = records(stress[0], 36, "<9f")
    print("section forces:", points, flush=True)
    moments = [abs(p[7]) for p in points]
    shears = [abs(p[3]) for p in points]
    s.check(len(points) == 2 * (NODES - 1) and math.isclose(max(moments), P * L / 4, rel_tol=1e-5),
            "the file's largest moment is P·L/4 = %g: %s" % (P * L / 4, moments))
    s.check(all(math.isclose(q, P / 2, rel_tol=1e-5) for q in shears), "the file's shear is P/2: %s" % shears)

    # The moment as the view shows it: кН*м, the legend's top P·L/4.
    view = show_beam_forces(s, window, MOMENT)
    s.screenshot("moment")
    legend = numbers_of(view["legend"])
    print("moment legend:", view["legendTitle"], view["legend"], flush=True)
    s.check(view["legendTitle"] == "кН*м", "the moment's unit is кН*м: %r" % view["legendTitle"])
    top = P * L / 4 * 1000
    s.check(bool(legend) and math.isclose(max(abs(v) for v in legend), top, rel_tol=1e-3),
            "the legend reaches P·L/4 = %g кН*м: %s" % (top, legend))
    view = show_beam_forces(s, window, SHEAR)
    legend = numbers_of(view["legend"])
    print("shear legend:", view["legendTitle"], view["legend"], flush=True)
    s.check(view["legendTitle"] == "кН", "the shear's unit is кН: %r" % view["legendTitle"])
    s.check(bool(legend) and math.isclose(max(abs(v) for v in legend), P / 2 * 1000, rel_tol=1e-3),
            "the shear legend reaches P/2 = %g кН: %s" % (P / 2 * 1000, legend))

    # The project the run saved, opened again: the same four elements.
    s.stop()
    s.processes.clear()
    s.start("-veltor")
    again = main_window(s)
    s.menu(again, ["Файл", "Открыть..."])
    dialog = s.window(cls="QFileDialog", modal=True, timeout=20)
    edits = [w for w in s.widgets(dialog) if w["kind"] == "edit" and w["enabled"]]
    if not edits:
        raise JourneyFailure("the open window has no name field")
    s.click_widget(max(edits, key=lambda w: w["w"]))
    s.key("ctrl+a")
    s.type(path + ".kep")
    time.sleep(0.3)
    s.key("Return")
    s.gone(dialog)
    time.sleep(2.0)
    again = main_window(s)
    s.check("febeam" in again["title"], "the project opens under its name: %r" % again["title"])
    s.screenshot("reopened")
    picked = beams_picked(s, again)
    s.check(picked == list(range(1, NODES)), "the project opens again with its %d elements: %s" % (NODES - 1, picked))
    caption = view_of(s, again)["caption"]
    s.check("Стержни" in caption, "its caption names the beams: %r" % caption.splitlines()[:1])


if __name__ == "__main__":
    main_of("febeam", journey)
