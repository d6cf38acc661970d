#!/usr/bin/env python3
"""A single fitting's analysis as a user takes it: the example's elbow and tee
exported from the pipeline window, the second instance's FE window runs the
model, and under the unit pressure case (factor 1, typed into «Единичные
нагружения») the isofields show the stresses: the band drawn over most of
the run pipe holds p·r/t within 3 %, and the displacement legend's extremes
are those of the result file. The other FE analyses each run and show
non-zero results."""
import sys

sys.dont_write_bytecode = True  # nothing is left in the checkout

import glob
import math
import os
import re
import struct
import time

from harness import JourneyFailure, main_of, numbers_of, plain, wait_for
from runs import finish_run

FITTINGS = [
    # kind, export command's menu text, list title, run command, pipe dimensions from the project
    ("elbow", "Расчет отводов", "Список отводов", "Расчёт модели отвода"),
    ("tee", "Расчет тройников", "Список тройников", "Расчёт модели тройника"),
]
OTHER_RUNS = ["Расчёт собственных частот и форм"]


def main_window(s, pid=None, title=None):
    return s.window(title=title, cls="TMainForm", pid=pid, timeout=60)


def modal(s, pid, title=None, cls=None, timeout=60):
    return s.window(title=title, cls=cls, pid=pid, modal=True, timeout=timeout)


def press(s, window, text, pid=None):
    s.press_button(s.find(window, kind="button", text=text, pid=pid))


def set_field(s, window, caption, value, pid=None):
    """Types a value into the spin box or edit next to its caption, or picks a
    combo's item by name."""
    widgets = s.widgets(window, pid)
    labels = [w for w in widgets if w["kind"] == "label" and re.search(caption, plain(w.get("text")))]
    if not labels:
        raise JourneyFailure("no field %r in %r" % (caption, window["title"]))
    label = labels[0]
    fields = [w for w in widgets if w["kind"] in ("edit", "combo") and abs((w["y"] + w["h"] / 2) - (label["y"] + label["h"] / 2)) < 12
              and w["x"] > label["x"]]
    if not fields:
        raise JourneyFailure("no field beside %r" % caption)
    field = min(fields, key=lambda w: w["x"])
    if field["kind"] == "combo":
        items = [plain(i) for i in field["items"]]
        matching = [i for i, t in enumerate(items) if re.search(value, t)]
        if not matching:
            raise JourneyFailure("no choice %r in %r: %s" % (value, caption, items))
        s.click_widget(field)
        time.sleep(0.3)
        # The list opens at the current item: walk to the one wanted by keys.
        current = items.index(plain(field["text"])) if plain(field["text"]) in items else 0
        step = matching[0] - current
        for _ in range(abs(step)):
            s.key("Down" if step > 0 else "Up")
        s.key("Return")
    else:
        if not re.fullmatch(r"-?\d+(\.\d+)?", str(value)):
            raise JourneyFailure("the field %r takes a number, not the choice %r" % (caption, value))
        s.click_widget(field)
        s.key("ctrl+a")
        s.type(str(value))
    return field


def accept_until_monitor(s, pid, log):
    """Accepts each window of an FE run by its own OK until the monitor ends."""
    end = time.monotonic() + 300
    while time.monotonic() < end:
        for w in s.windows(pid):
            if not w["modal"] or w["popup"]:
                continue
            if w["class"] == "TMonitorDlg":
                return finish_run(s, pid, parameters=False)
            buttons = [b for b in s.widgets(w, pid) if b["kind"] == "button" and b["enabled"]
                       and re.fullmatch(r"OK|ОК|Расч[её]т|Да", plain(b.get("text")))]
            log.append(w["title"])
            s.screenshot("fe-dialog-%s" % re.sub(r"\W+", "_", w["title"])[:30])
            if buttons:
                s.press_button(buttons[0])
            else:
                s.key("Return")
            time.sleep(0.5)
        time.sleep(0.3)
    raise JourneyFailure("the FE run did not end")


def show_isofield(s, fe, pid, menu, kind_name, kind_number, factors, shot="isofield"):
    """The isofield command through its dialogs: the kind by name (or number),
    then the unit load factors typed in «Единичные нагружения»."""
    s.menu(fe, ["Результаты", menu], pid=pid)
    end = time.monotonic() + 60
    handled = set()
    while time.monotonic() < end:
        modals = [w for w in s.windows(pid) if w["modal"] and not w["popup"]]
        if not modals:
            if "factors" in handled:
                return
            time.sleep(0.3)
            continue
        w = modals[-1]
        if re.search("Единичные нагружения", w["title"]):
            for caption, value in factors:
                set_field(s, w, caption, value, pid)
            s.screenshot("%s-factors" % shot)
            press(s, w, "^(OK|ОК)$", pid)
            handled.add("factors")
        elif re.search("Напряжения|Перемещения|Изопол", w["title"]):
            if not factors:
                handled.add("factors")
            try:
                set_field(s, w, "Вид результата", kind_name, pid)
            except JourneyFailure:
                set_field(s, w, "Вид результата", kind_number, pid)
            press(s, w, "^(OK|ОК)$", pid)
            handled.add("kind")
        else:
            s.screenshot("isofield-unexpected")
            raise JourneyFailure("unexpected window %r in the isofield command" % w["title"])
        s.gone(w, pid)
    raise JourneyFailure("the isofield dialogs did not end")


def fe_view(s, fe, pid):
    views = [v for v in s.views(pid) if v["window"] == fe["id"]]
    if not views:
        raise JourneyFailure("no view in the FE window")
    return max(views, key=lambda v: v["w"] * v["h"])


def bgr(word):
    return (word & 0xFF, (word >> 8) & 0xFF, (word >> 16) & 0xFF)


def modal_band(s, view):
    """The band whose colour covers most of the view's pixels, and the count."""
    colors = [bgr(c) for c in view["bandColors"]]
    if not colors:
        return None, 0
    w, h, data = s.pixels()
    counts = [0] * len(colors)
    for y in range(view["y"] + 40, view["y"] + view["h"] - 20, 3):
        row = y * w * 3
        for x in range(view["x"] + 10, view["x"] + view["w"] - 160, 3):
            i = row + x * 3
            p = data[i], data[i + 1], data[i + 2]
            best, dist = None, 1e9
            for k, c in enumerate(colors):
                d = abs(p[0] - c[0]) + abs(p[1] - c[1]) + abs(p[2] - c[2])
                if d < dist:
                    best, dist = k, d
            if dist < 40:
                counts[best] += 1
    k = max(range(len(counts)), key=lambda i: counts[i])
    return k, counts[k]


def read_displacements(path, vector, nodes):
    """|u| per node of one load vector from a displacement file: per vector a
    28-byte record a node (the count of its values, then six floats)."""
    with open(path, "rb") as f:
        data = f.read()
    values = []
    for r in range(vector * nodes, min((vector + 1) * nodes, len(data) // 28)):
        code, *u = struct.unpack_from("<i6f", data, r * 28)
        values.append(math.sqrt(sum(x * x for x in u[:max(0, min(3, code))])))
    return values


def journey(s):
    s.start()
    main = main_window(s)
    s.activate(main)
    view = [v for v in s.views() if v["window"] == main["id"]][0]
    s.click(view["x"] + 5, view["y"] + view["h"] - 5)
    s.key("F5")
    finish_run(s)
    results = {}
    for kind, export, listing, run in FITTINGS:
        results[kind] = fitting_road(s, main, kind, export, listing, run)
    print("stresses read:", results)


def fitting_road(s, main, kind, export, listing_title, run):
    pids_before = set(s.pids())
    s.activate(main)
    s.menu(main, ["Расчет", "МКЭ расчет элементов (ВЕЛТОР)", export])
    listing = modal(s, None, title=listing_title)
    s.screenshot("%s-list" % kind)
    press(s, listing, "^(OK|ОК)$")
    save = modal(s, None, cls="QFileDialog")
    name = [w for w in s.widgets(save) if w["kind"] == "edit"]
    press(s, save, "^(Сохранить|Save)$")
    holder = []
    wait_for(lambda: holder.append(set(s.pids()) - pids_before) or bool(holder[-1]), 60, "the second instance", s)
    pid = sorted(holder[-1])[0]
    fe = main_window(s, pid)
    wait_for(lambda: fe_view(s, fe, pid)["w"] > 100, 30, "the FE view", s)
    s.screenshot("%s-fe-window" % kind)
    s.check(fe["frame"]["x"] != main["frame"]["x"] or fe["frame"]["y"] != main["frame"]["y"],
            "%s: the FE window is placed apart from the first, not on top of it" % kind)
    s.check("ГЛЕНВИК" not in fe["title"], "%s: the FE window's title %r" % (kind, fe["title"]))

    orv = sorted(glob.glob(os.path.join(s.folder, "work", "*.orv")), key=os.path.getmtime)[-1]
    stem = orv[:-4]
    # The static run through its own windows.
    log = []
    s.activate(fe)
    s.menu(fe, ["Расчёт", run + "..."], pid=pid)
    monitor = accept_until_monitor(s, pid, log)
    s.check("РАСЧЕТ ЗАВЕРШЕН" in monitor, "%s: the FE run ends (%s)" % (kind, monitor.strip().splitlines()[-1:] if monitor else ""))
    s.screenshot("%s-fe-run-done" % kind)

    # Stresses under the unit pressure: S1 at the mid-surface is the hoop stress of the run pipe.
    show_isofield(s, fe, pid, "Изополя напряжений...", "Главное напряжение S1 \\(срединная\\)", 92,
                  [("Давление", 1)], "%s-stress" % kind)
    time.sleep(1)
    v = fe_view(s, fe, pid)
    s.screenshot("%s-hoop-stress" % kind)
    legend = numbers_of(v["legend"][1:])
    s.check(len(legend) > 2 and max(abs(x) for x in legend) > 0,
            "%s: the stress legend shows values (%s)" % (kind, v["legend"][:4]))
    D, t = fitting_pipe(s, orv, kind)
    hoop = 1.0 * (D - t) / 2 / t  # MPa for p = 1 MPa
    band, count = modal_band(s, v)
    if band is not None and count > 0:
        bounds = v["bandBounds"]
        lo, hi = sorted((bounds[band] / v["divisor"], bounds[band + 1] / v["divisor"]))
        s.check(lo * 0.97 <= hoop <= hi * 1.03,
                "%s: the stress over most of the pipe, %.3g..%.3g, holds p·r/t = %.3g (D %.4g, t %.4g)" % (
                    kind, lo, hi, hoop, D, t))
    else:
        s.check(False, "%s: no band colour drawn over the model" % kind)

    # Displacements: the legend's extremes are the file's.
    show_isofield(s, fe, pid, "Изополя перемещений", "Суммарные перемещения", 16, [("Давление", 1)],
                  "%s-displacement" % kind)
    time.sleep(1)
    v = fe_view(s, fe, pid)
    s.screenshot("%s-displacements" % kind)
    legend = numbers_of(v["legend"][1:])
    files = sorted(glob.glob(stem + "*_DISPL.001"), key=os.path.getsize)
    s.check(bool(files), "%s: the run wrote its displacement files (%s)" % (kind, [os.path.basename(f) for f in files]))
    if files and legend:
        # Every model has the same nodes; the one of fewest vectors holds one.
        nodes = os.path.getsize(files[0]) // 28
        pressure = [f for f in files if re.search(r"_ss_DISPL", f)] or files[-1:]
        values = read_displacements(pressure[0], 0, nodes)
        unit = 1000.0 if "мм" in v["legendTitle"] else 1.0
        fmax = max(values) * unit
        s.check(fmax > 0 and abs(max(legend) - fmax) <= 0.01 * fmax,
                "%s: the legend's top %.5g is the file's largest |u| %.5g" % (kind, max(legend), fmax))
    if kind == "elbow":
        other_analyses(s, fe, pid, kind)
    return {"hoop_pr_t": round(hoop, 3), "band": (lo, hi) if band is not None and count else None}


# The FE window's other analyses and the view that shows each one's results.
ANALYSES = [
    ("Расчёт собственных частот и форм...", "Показ форм колебаний"),
    ("Расчёт на динамические воздействия...", "Изополя перемещений"),
    ("Расчёт на сейсмические воздействия...", "Изополя перемещений"),
    ("Расчёт на вибрационные воздействия...", "Изополя перемещений"),
]


def other_analyses(s, fe, pid, kind):
    """Each other analysis runs through its own windows and shows non-zero results."""
    offered = {plain(e["path"][-1]): e["enabled"] for e in s.ask("commands %s" % fe["id"], pid)["menus"]}
    for command, display in ANALYSES:
        name = command.rstrip(".")
        if not offered.get(command, False):
            # Not offered for a fitting: the chain does not solve its models for it.
            print("not offered: %s (%s)" % (name, "disabled" if command in offered else "absent"), flush=True)
            continue
        try:
            s.activate(fe)
            s.menu(fe, ["Расчёт", command], pid=pid)
            monitor = accept_until_monitor(s, pid, [])
            ended = "РАСЧЕТ ЗАВЕРШЕН" in monitor and "Ошибка" not in monitor
            s.check(ended, "%s: %s ends (%s)" % (kind, name, monitor.strip().splitlines()[-1:] if monitor else ""))
            s.screenshot("%s-%s" % (kind, re.sub(r"\W+", "_", name)[:30]))
            if not ended:
                continue
            if display == "Изополя перемещений":
                show_isofield(s, fe, pid, display, "Суммарные перемещения", 16, [])
            else:
                s.menu(fe, ["Результаты", display], pid=pid)
                time.sleep(0.5)
                for w in s.windows(pid):
                    if w["modal"] and not w["popup"]:
                        buttons = [b for b in s.widgets(w, pid) if b["kind"] == "button" and re.fullmatch(r"OK|ОК", plain(b.get("text")))]
                        if buttons:
                            s.press_button(buttons[0])
            time.sleep(1)
            v = fe_view(s, fe, pid)
            values = numbers_of(v["legend"][1:])
            s.check(bool(values) and max(abs(x) for x in values) > 0,
                    "%s: %s shows non-zero results (legend %s)" % (kind, name, v["legend"][:3]))
        except JourneyFailure as error:
            s.check(False, "%s: %s: %s" % (kind, name, error))
            for w in s.windows(pid):
                if w["modal"] and not w["popup"]:
                    s.try_ask("close %s" % w["id"], pid)


def fitting_pipe(s, orv, kind):
    """The run pipe's outer diameter and wall in mm, as the example project is made
    (examples/ExampleProject.cpp: the pipes' values, the tee's run of the same pipe)."""
    from harness import ROOT
    with open(os.path.join(ROOT, "examples", "ExampleProject.cpp"), encoding="utf-8") as f:
        source = f.read()
    if kind == "tee":
        D = re.search(r"tee->Dmag = [^;]*?([\d.]+)f;", source)
        t = re.search(r"tee->Smag = [^;]*?([\d.]+)f;", source)
    else:
        D = re.search(r"pipe\.Dh = ([\d.]+)f;", source)
        t = re.search(r"pipe\.S = ([\d.]+)f;", source)
    if not D or not t:
        raise JourneyFailure("the example's pipe dimensions not found")
    return float(D.group(1)), float(t.group(1))


if __name__ == "__main__":
    main_of("fitting", journey)
