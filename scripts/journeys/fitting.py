#!/usr/bin/env python3
"""A single fitting's analysis as a user takes it: the example's elbow and tee
exported from the pipeline window, the second instance's FE window runs the
model, «Значения нагрузок...» switches the case to the unit load factors, and
under the unit pressure (typed into «Единичные нагружения» as 1) the
isofields show the stresses: over a fragment of the pipe far from the bend or
the branch («Фрагмент по объёму видимости») the hoop stress the legend shows
is p·ri/t within 3 %, and the displacement legend's extremes are those of the
result file. On the elbow the natural frequencies are run and are not zero."""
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

# kind, export command's menu text, list title, the FE window's run command
FITTINGS = [
    ("elbow", "Расчет отводов", "Список отводов", "Расчёт модели отвода"),
    ("tee", "Расчет тройников", "Список тройников", "Расчёт модели тройника"),
]
PRESSURE = 1.0  # MPa: the unit case's factor
S1_MID = r"Главное напряжение S1 \(срединная\)"


def main_window(s, pid=None, title=None):
    return s.window(title=title, cls="TMainForm", pid=pid, timeout=60)


def modal(s, pid, title=None, cls=None, timeout=60):
    return s.window(title=title, cls=cls, pid=pid, modal=True, timeout=timeout)


def press(s, window, text, pid=None):
    s.press_button(s.find(window, kind="button", text=text, pid=pid))


def field_beside(s, window, caption, pid=None):
    """The edit or combo on the row of the label that reads the caption."""
    widgets = s.widgets(window, pid)
    labels = [w for w in widgets if w["kind"] == "label" and re.search(caption, plain(w.get("text")))]
    if not labels:
        raise JourneyFailure("no field %r in %r" % (caption, window["title"]))
    label = labels[0]
    fields = [w for w in widgets if w["kind"] in ("edit", "combo", "label") and w["id"] != label["id"]
              and abs((w["y"] + w["h"] / 2) - (label["y"] + label["h"] / 2)) < 12 and w["x"] > label["x"]]
    if not fields:
        raise JourneyFailure("no field beside %r" % caption)
    return min(fields, key=lambda w: w["x"])


def number_text(value, shown):
    """A number as the field takes it: with the decimal comma where it shows one."""
    text = ("%.6g" % value) if not isinstance(value, str) else value
    return text.replace(".", ",") if "," in (shown or "") else text


def set_field(s, window, caption, value, pid=None):
    """Types a number into the spin box or edit beside its caption, or picks a
    combo's item by name (a regular expression)."""
    field = field_beside(s, window, caption, pid)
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
        time.sleep(0.2)
        now = plain(field_beside(s, window, caption, pid)["text"])
        if now != items[matching[0]]:
            raise JourneyFailure("%r reads %r, not %r" % (caption, now, items[matching[0]]))
    elif field["kind"] == "edit":
        s.click_widget(field)
        s.key("ctrl+a")
        s.type(number_text(value, field.get("text")))
    else:
        raise JourneyFailure("the field %r is not editable" % caption)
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


def dialogs(s, pid, handlers, until, what):
    """Answers the modal windows of a command by title with their handlers
    (each fills the window and presses its OK) until `until` holds."""
    end = time.monotonic() + 60
    met = []
    quiet = None
    while time.monotonic() < end:
        modals = [w for w in s.windows(pid) if w["modal"] and not w["popup"]]
        if not modals:
            # Done once what must come came and no other window follows.
            quiet = quiet or time.monotonic()
            if until(met) and time.monotonic() - quiet > 1.0:
                return met
            time.sleep(0.2)
            continue
        quiet = None
        w = modals[-1]
        for title, handler in handlers:
            if re.search(title, w["title"]):
                handler(w)
                met.append(title)
                break
        else:
            s.screenshot("unexpected-window")
            raise JourneyFailure("unexpected window %r in %s" % (w["title"], what))
        s.gone(w, pid)
    raise JourneyFailure("the windows of %s did not end" % what)


def unit_factors(s, pid, shot, pressure=PRESSURE):
    """«Единичные нагружения»: the pressure's factor typed, the other cases 0."""
    def handler(w):
        set_field(s, w, "^Давление$", pressure, pid)
        for f in s.widgets(w, pid):
            if f["kind"] == "edit" and f["name"].startswith("Factor") and f["name"] != "Factor0":
                if numbers_of([f["text"]]) != [0.0]:
                    raise JourneyFailure("the unit case %s has the factor %s" % (f["name"], f["text"]))
        s.screenshot(shot)
        press(s, w, "^(OK|ОК)$", pid)
    return ("^Единичные нагружения$", handler)


def show_isofield(s, fe, pid, menu, kind_name, shot, stress, factors=True):
    """An isofield command through its windows: the kind by name (and for the
    stresses every element, not only the marked ones), then the unit factors
    (asked for when the kind shown changes)."""
    def result_window(w):
        set_field(s, w, "^Вид результата$", kind_name, pid)
        if stress:
            set_field(s, w, "^Элементы для оценки$", "^Все элементы$", pid)
        s.screenshot("%s-kind" % shot)
        press(s, w, "^(OK|ОК)$", pid)
    s.activate(fe)
    s.menu(fe, ["Результаты", menu], pid=pid)
    dialogs(s, pid, [("^(Напряжения|Перемещения)$", result_window), unit_factors(s, pid, "%s-factors" % shot)],
            lambda met: "^Единичные нагружения$" in met or (not factors and bool(met)), menu)
    time.sleep(0.5)


def unit_load_source(s, fe, pid, kind):
    """«Значения нагрузок...»: the case's factors taken from the unit loads."""
    def handler(w):
        # An exported fitting's case is the pipeline's first stage.
        source = plain(field_beside(s, w, "^Источник факторов$", pid)["text"])
        pressure = numbers_of([field_beside(s, w, "^Давление, МПа$", pid)["text"]])
        s.check(source == "Из расчёта трубопровода" and pressure == [1.6],
                "%s: the case shown comes from the pipeline: %r, %s MPa" % (kind, source, pressure))
        set_field(s, w, "^Источник факторов$", "^Единичные нагружения$", pid)
        s.screenshot("%s-load-case" % kind)
        press(s, w, "^(OK|ОК)$", pid)
    s.activate(fe)
    s.menu(fe, ["Результаты", "Значения нагрузок..."], pid=pid)
    dialogs(s, pid, [("^Нагружающие факторы$", handler)], lambda met: bool(met), "«Значения нагрузок»")


def fe_view(s, fe, pid):
    views = [v for v in s.views(pid) if v["window"] == fe["id"]]
    if not views:
        raise JourneyFailure("no view in the FE window")
    return max(views, key=lambda v: v["w"] * v["h"])


def legend_values(v):
    return numbers_of(v["legend"][1:])


def read_displacements(path, vector, nodes, wall):
    """Per node of one load vector of a displacement file (per vector a
    28-byte record a node: the count of its values, then six floats) the
    range of |u| that the wall's faces can show: a shell's faces lie half the
    wall off its mid-surface node, so its rotation moves them by up to
    |rotation| wall / 2 more or less than the node."""
    with open(path, "rb") as f:
        data = f.read()
    ranges = []
    for r in range(vector * nodes, min((vector + 1) * nodes, len(data) // 28)):
        code, *u = struct.unpack_from("<i6f", data, r * 28)
        moved = math.sqrt(sum(x * x for x in u[:max(0, min(3, code))]))
        turned = math.sqrt(sum(x * x for x in u[3:code])) if code >= 6 else 0.0
        ranges.append((max(0.0, moved - turned * wall / 2), moved + turned * wall / 2))
    return ranges


def close_to(a, b, relative):
    return abs(a - b) <= relative * max(abs(a), abs(b)) + 1e-30


def analysed_example(s):
    """The example started and its pipeline analysed with F5; its main window."""
    s.start()
    main = main_window(s)
    s.activate(main)
    view = [v for v in s.views() if v["window"] == main["id"]][0]
    s.click(view["x"] + 5, view["y"] + view["h"] - 5)
    s.key("F5")
    finish_run(s)
    return main


def journey(s):
    main = analysed_example(s)
    results = {}
    for kind, export, listing, run in FITTINGS:
        results[kind] = fitting_road(s, main, kind, export, listing, run)
    print("stresses read:", results, flush=True)


def open_exported(s, main, kind, export, listing_title):
    """Exports the fitting from the pipeline window; the second instance's FE window."""
    pids_before = set(s.pids())
    s.activate(main)
    s.menu(main, ["Расчет", "МКЭ расчет элементов (ВЕЛТОР)", export])
    listing = modal(s, None, title=listing_title)
    s.screenshot("%s-list" % kind)
    press(s, listing, "^(OK|ОК)$")
    save = modal(s, None, cls="QFileDialog")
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
    # A fitting file starts the structures edition, whose icon has a green ground.
    ground = s.icon_ground(fe)
    s.check(ground is not None and all(abs(a - b) <= 8 for a, b in zip(ground, (0x2E, 0x7D, 0x32))),
            "%s: the FE window shows the structures edition's icon (its ground %r)" % (kind, ground))
    return pid, fe


def fitting_road(s, main, kind, export, listing_title, run):
    pid, fe = open_exported(s, main, kind, export, listing_title)
    orv = sorted(glob.glob(os.path.join(s.folder, "work", "*.orv")), key=os.path.getmtime)[-1]
    stem = orv[:-4]

    # The static run through its own windows.
    s.activate(fe)
    s.menu(fe, ["Расчёт", run + "..."], pid=pid)
    monitor = accept_until_monitor(s, pid, [])
    last = monitor.strip().splitlines()[-3:] if monitor else []
    ended = "РАСЧЕТ ЗАВЕРШЕН" in monitor and "Ошибка" not in monitor
    s.screenshot("%s-fe-run-done" % kind)
    if not s.check(ended, "%s: the FE run ends (%s)" % (kind, last)):
        return None

    unit_load_source(s, fe, pid, kind)

    # Stresses over the whole model, then its displacements against the file.
    show_isofield(s, fe, pid, "Изополя напряжений...", S1_MID, "%s-stress" % kind, True)
    v = fe_view(s, fe, pid)
    s.screenshot("%s-stresses" % kind)
    caption = v["caption"].replace("\r", "")
    s.check("единичные факторы" in caption and "Давление" in caption and "КЕСТРУН" not in caption,
            "%s: the caption names the unit factors and the pressure: %r" % (kind, caption.splitlines()[-2:]))
    legend = legend_values(v)
    s.check(len(legend) > 2 and max(abs(x) for x in legend) > 0,
            "%s: the stress legend shows values (%s)" % (kind, v["legend"][:3]))

    show_isofield(s, fe, pid, "Изополя перемещений", "^Суммарные перемещения$", "%s-displacement" % kind, False)
    v = fe_view(s, fe, pid)
    s.screenshot("%s-displacements" % kind)
    legend = legend_values(v)
    files = sorted(glob.glob(stem + "*_DISPL.001"), key=os.path.getsize)
    pressure_file = [f for f in files if re.search(r"_ss_DISPL", f)] or files[-1:]
    if s.check(bool(pressure_file) and len(legend) > 2,
               "%s: the run wrote its displacement files (%s) and the legend shows values (%s)" % (
                   kind, [os.path.basename(f) for f in files], v["legend"][:3])):
        # Every variant's model has the same nodes; the file of fewest vectors holds one.
        nodes = os.path.getsize(files[0]) // 28
        wall = fitting_pipe(kind)[1] / 1000.0
        ranges = read_displacements(pressure_file[0], 0, nodes, wall)
        unit = (1000.0 if "мм" in v["legendTitle"] else 1.0) * PRESSURE
        # The extremes of the file's nodes, each within what its faces can show;
        # the legend prints five digits.
        low = (min(a for a, _ in ranges) * unit, min(b for _, b in ranges) * unit)
        high = (max(a for a, _ in ranges) * unit, max(b for _, b in ranges) * unit)
        within = lambda x, r: r[0] * (1 - 1e-4) <= x <= r[1] * (1 + 1e-4)
        s.check(high[0] > 0 and within(max(legend), high) and within(min(legend), low),
                "%s: the displacement legend's extremes %.5g .. %.5g are the file's %.5g..%.5g .. %.5g..%.5g" % (
                    kind, min(legend), max(legend), low[0], low[1], high[0], high[1]))

    # The hoop stress far from the junction: the stresses again, shown on a
    # fragment of the pipe alone.
    show_isofield(s, fe, pid, "Изополя напряжений...", S1_MID, "%s-stress-again" % kind, True, factors=False)
    # The shells take the pressure on their inner face: the hoop stress of
    # the wall is p ri / t, the through-wall mean of a closed pipe's (Lamé).
    D, t = fitting_pipe(kind)
    hoop = PRESSURE * (D / 2 - t) / t
    mean_radius = PRESSURE * (D - t) / 2 / t
    lo, hi = fragment_legend(s, fe, pid, kind)
    s.check(lo is not None and close_to(lo, hoop, 0.03) and close_to(hi, hoop, 0.03),
            "%s: far from the junction the hoop stress shown, %.4g .. %.4g MPa, is p·ri/t = %.4g MPa "
            "(p %g MPa, D %g mm, t %g mm; p·rm/t %.4g MPa)" % (kind, lo or 0, hi or 0, hoop, PRESSURE, D, t,
                                                               mean_radius))
    result = {"p_ri_t": round(hoop, 3), "p_rm_t": round(mean_radius, 3),
              "shown": (round(lo, 3), round(hi, 3)) if lo is not None else None}
    if kind == "elbow":
        result["frequencies"] = modal_run(s, fe, pid, kind)
    return result


def fragment_legend(s, fe, pid, kind):
    """«Фрагмент по объёму видимости» keeps a slab of the pipe far from the
    junction; the legend's extremes then hold its values alone."""
    bounds = {}

    def handler(w):
        for axis in "XYZ":
            text = plain(field_beside(s, w, "^Модель по %s$" % axis, pid)["text"])
            low, high = numbers_of([text.replace(" ... ", " ")])
            bounds[axis] = (low, high)
        box = far_slab(kind, bounds)
        set_field(s, w, "^Действие$", "^Показать только элементы внутри объёма$", pid)
        for axis in "XYZ":
            set_field(s, w, "^%s от$" % axis, box[axis][0], pid)
            set_field(s, w, "^%s до$" % axis, box[axis][1], pid)
        s.screenshot("%s-fragment-box" % kind)
        press(s, w, "^(OK|ОК)$", pid)
    s.activate(fe)
    s.menu(fe, ["Вид", "Фрагмент по объёму видимости"], pid=pid)
    dialogs(s, pid, [("^Фрагмент по объёму видимости$", handler)], lambda met: bool(met), "the fragment")
    time.sleep(0.5)
    v = fe_view(s, fe, pid)
    s.screenshot("%s-hoop-fragment" % kind)
    print("%s: model bounds %s, legend %s" % (kind, bounds, v["legend"][:3] + v["legend"][-1:]), flush=True)
    legend = legend_values(v)
    if len(legend) < 2:
        return None, None
    return min(legend), max(legend)


def far_slab(kind, bounds):
    """The box round a stretch of pipe far from the junction, in the model's
    axes (metres). The tee's run lies along z, its branch along y: a slab of
    the run halfway between the branch and the run's end. The example's
    elbow bends by 90 degrees in the y-z plane, symmetric about z = 0, each
    tangent pipe running off at 45 degrees: its bend radius R and tangent
    length L follow from the extremes of the model, and the box holds the
    tangent pipe round 0.6 L from the bend, clear of the bend and of the end."""
    box = {axis: (low - 0.01, high + 0.01) for axis, (low, high) in bounds.items()}
    if kind == "tee":
        half = bounds["Z"][1]
        box["Z"] = (0.55 * half, 0.80 * half)
        return box
    r = bounds["X"][1]
    (ylow, yhigh), zhigh = bounds["Y"], bounds["Z"][1]
    c = math.sqrt(0.5)
    # z of the end ring's top: R c + L c + r c; y of its bottom: yc + R c - L c - r c,
    # with the bend's centre yc = yhigh - r - R.
    both = (zhigh - r * c) / c                       # R + L
    # R (c - 1) - L c = ylow + r c - yhigh + r, L = both - R
    R = (ylow + r * c - yhigh + r + c * both) / (c - 1.0 + c)
    L = both - R
    yc = yhigh - r - R
    s = 0.85 * L
    centre_y = yc + R * c - s * c
    centre_z = R * c + s * c
    print("elbow: bend radius %.4g m, tangent %.4g m, box round (y %.4g, z %.4g)" % (R, L, centre_y, centre_z),
          flush=True)
    box["Y"] = (centre_y - r, centre_y + r)
    box["Z"] = (centre_z - r, centre_z + r)
    return box


DYNAMIC_RUNS = ["Расчёт собственных частот и форм...", "Расчёт на динамические воздействия...",
                "Расчёт на сейсмические воздействия...", "Расчёт на вибрационные воздействия..."]


def modal_run(s, fe, pid, kind):
    """«Расчёт собственных частот и форм...» through its windows, with the
    frequencies its monitor lists; the dynamic runs, which the window keeps
    off for a fitting, are named with their state."""
    offered = {plain(e["path"][-1]): e["enabled"] for e in s.ask("commands %s" % fe["id"], pid)["menus"]}
    for name in DYNAMIC_RUNS:
        print("%s: %s %s" % (kind, name, "offered" if offered.get(name) else "off"), flush=True)
    command = DYNAMIC_RUNS[0]
    if not s.check(offered.get(command, False), "%s: %s is offered" % (kind, command)):
        return None
    s.activate(fe)
    s.menu(fe, ["Расчёт", command], pid=pid)
    monitor = accept_until_monitor(s, pid, [])
    s.screenshot("%s-modal-done" % kind)
    found = [float(x.replace(",", ".")) for x in re.findall(r"\(\s*([\d.,eE+-]+)\s*Гц\s*\)", monitor)]
    ended = "РАСЧЕТ ЗАВЕРШЕН" in monitor and "Ошибка" not in monitor
    s.check(ended and found and all(f > 0 for f in found),
            "%s: the natural frequencies run ends with non-zero frequencies %s (%s)" % (
                kind, found[:4], monitor.strip().splitlines()[-2:]))
    return found[:4]


def fitting_pipe(kind):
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
