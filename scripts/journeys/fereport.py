#!/usr/bin/env python3
"""A fitting's strength report as a user takes it after a run in the fitting's
own window: the example's elbow exported from the pipeline window, its static
run in the second instance's FE window, then «Результаты → Отчёт» and the
settings window's OK. The program stays up, the report window opens, and its
table holds for every assessed item the FE model's maximum and the
pipeline's. Group 2's FE maximum is the one the FE window itself shows for
that assessment: the equivalent stress at the mid-surface under the case's
loads without the temperature, as «Max / Min» and the legend give it. Each
row's pipeline value is one of its own load variant: it lies within what the
pipeline window's «Визуализация напряжений» shows for that stage and variant
(the test rows «… (Вариант нагрузки №1. Гидроиспытание)» within the test's
range, not the operating values again)."""
import sys

sys.dont_write_bytecode = True  # nothing is left in the checkout

import os
import re
import time

from fitting import (accept_until_monitor, analysed_example, close_to, dialogs, fe_view, legend_values, modal,
                     open_exported, press, set_field)
from harness import JourneyFailure, main_of, numbers_of, plain, wait_for


def window_maximum(s, fe, pid, weights):
    """The FE window's mid-surface equivalent stress (the norm's, Tresca) over
    the elements marked for the assessment under the given weights of the
    unit cases (by their names): the maximum «Max / Min» gives, the legend's
    values and the view's caption."""
    def result_window(w):
        set_field(s, w, "^Вид результата$", r"^Эквивалентное напряжение Треска \(срединная\)$", pid)
        press(s, w, "^(OK|ОК)$", pid)

    def factors_window(w):
        for name, weight in weights:
            set_field(s, w, "^%s$" % name, weight, pid)
        s.screenshot("weights")
        press(s, w, "^(OK|ОК)$", pid)
    s.activate(fe)
    s.menu(fe, ["Результаты", "Изополя напряжений..."], pid=pid)
    dialogs(s, pid, [("^Напряжения$", result_window), ("^Единичные нагружения$", factors_window)],
            lambda met: "^Единичные нагружения$" in met, "the stress isofield")
    time.sleep(1.0)
    v = fe_view(s, fe, pid)
    legend = legend_values(v)
    s.screenshot("equivalent-stress")
    s.menu(fe, ["Результаты", "Max / Min  в точках интегрирования"], pid=pid)
    box = modal(s, pid)
    text = " ".join(plain(x.get("text", "")) for x in s.widgets(box, pid) if x["kind"] in ("label", "text"))
    s.screenshot("max-min")
    press(s, box, "^(OK|ОК)$", pid)
    s.gone(box, pid)
    found = re.search(r"Min/Max по точкам интегрирования для видимых фрагментов (\S+) / (\S+)", text)
    if not found:
        raise JourneyFailure("«Max / Min» says no maximum: %r" % text)
    return numbers_of([found.group(2)])[0], legend, v["caption"]


def pipeline_stress_range(s, main, variant, stage):
    """The legend's extremes of the pipeline window's stresses of a stage
    (its list line) under a load variant (its line of «cbVozde»)."""
    s.activate(main)
    s.menu(main, ["Результаты", "Визуализация напряжений..."])
    w = modal(s, None, cls=r"(?!TMainForm).*", timeout=20)
    box = s.find(w, kind="combo", name="cbVozde")
    items = [plain(i) for i in box["items"]]
    if variant not in items:
        raise JourneyFailure("no variant %r among %s" % (variant, items))
    step = items.index(variant) - (items.index(plain(box["text"])) if plain(box["text"]) in items else 0)
    if step:
        s.click_widget(box)
        time.sleep(0.3)
        for _ in range(abs(step)):
            s.key("Down" if step > 0 else "Up")
        s.key("Return")
        time.sleep(0.5)
    lines = [i for i in s.find(w, kind="list", name="ListBox")["items"] if plain(i["text"]) == stage]
    if not lines:
        raise JourneyFailure("no stage %r under %r: %s" % (
            stage, variant, [plain(i["text"]) for i in s.find(w, kind="list", name="ListBox")["items"]]))
    s.click_widget(lines[0])
    time.sleep(0.3)
    s.screenshot("pipeline-stress-%d" % len(s.shots))
    press(s, w, "^(OK|ОК)$")
    s.gone(w)
    found = {}

    def shown():
        v = [v for v in s.views() if v["window"] == main["id"]][0]
        found["v"] = v
        return v["caption"].startswith("ПОСТ-СТАЦ") and len(numbers_of(v["legend"][1:])) > 1
    try:
        wait_for(shown, 20, "the pipeline's stresses shown", s)
    except JourneyFailure:
        return None
    legend = numbers_of(found["v"]["legend"][1:])
    return min(legend), max(legend), found["v"]["caption"].replace("\r", "").splitlines()[:2]


def journey(s):
    main = analysed_example(s)
    pid, fe = open_exported(s, main, "elbow", "Расчет отводов", "Список отводов")

    s.activate(fe)
    s.menu(fe, ["Расчёт", "Расчёт модели отвода..."], pid=pid)
    monitor = accept_until_monitor(s, pid, [])
    if not s.check("РАСЧЕТ ЗАВЕРШЕН" in monitor, "the elbow's static run ends (%s)" % monitor.strip().splitlines()[-2:]):
        return
    time.sleep(1.0)
    s.screenshot("run-done")
    # Group 2 is assessed on the first stage's case (the one the window
    # shows, from the pipeline) without the temperature, by the equivalent
    # stress at the mid-surface over the elements marked for the assessment.
    weights = [("Давление", 1), ("Температура", 0), ("Осевая сила", 1), ("Изгибающий момент Mx", 1),
               ("Изгибающий момент My", 1), ("Крутящий момент", 1)]
    maximum, legend, caption = window_maximum(s, fe, pid, weights)
    print("window: max %s legend %s" % (maximum, legend), flush=True)
    s.check("Этап 1" in caption and maximum > 0 and bool(legend) and close_to(max(legend), maximum, 5e-4),
            "the window shows the first stage's equivalent stress, its legend up to «Max / Min»'s %s: %s (%r)" % (
                maximum, legend[:2], caption.replace("\r", "").splitlines()[3:4]))
    s.activate(fe)
    s.menu(fe, ["Результаты", "Отчёт"], pid=pid)
    met = []
    end = time.monotonic() + 60
    report = None
    while time.monotonic() < end and report is None:
        if pid not in s.pids():
            break
        for w in s.windows(pid):
            if w["popup"]:
                continue
            if w["modal"]:
                met.append(w["title"])
                s.screenshot("report-settings")
                press(s, w, "^(OK|ОК)$", pid)
                s.gone(w, pid)
                break
            # The report is a child of the FE window: its title joins the frame's.
            if re.search(r"Отчёт\]?", w["title"]) and w["class"] == "TMainForm":
                report = w
        time.sleep(0.3)
    time.sleep(1.0)
    s.screenshot("report")
    alive = pid in s.pids() and not s.crashed()
    s.check(alive, "the FE window's process stays up after «Отчёт» → OK (windows met: %s)" % met)
    stem_name = os.path.basename(re.search(r"\[(.*)\]", fe["title"]).group(1))
    s.check(report is not None and "%s. Отчёт" % stem_name in report["title"],
            "the report window is titled after the model: %r" % (report or {}).get("title"))
    if not s.check(report is not None, "the report window opens"):
        return
    text = "\n".join(w.get("text", "") for w in s.widgets(report, pid) if w["kind"] == "text")
    lines = [line.strip() for line in text.splitlines()]
    print("report:", lines[:40], flush=True)
    stem = re.search(r"\[(.*)\]", fe["title"]).group(1)
    s.check(bool(lines) and lines[0] == stem, "the report is of this model: %r (the window's %r)" % (
        lines[:1], stem))
    # Each group's row: its name, then the FE maximum and the pipeline's.
    rows = []
    for i, line in enumerate(lines):
        if line.startswith("Группа"):
            values = numbers_of([x for x in lines[i + 1:i + 5] if re.fullmatch(r"[-+\d.,eE]+", x)])
            rows.append((line, values))
    # A range of the test alone may be nothing in the pipeline's own result:
    # its value is checked below against that result.
    test = re.compile(r"^(.*) \((Вариант нагрузки №1\. Гидроиспытание)\)$")
    s.check(bool(rows) and all(len(v) >= 2 and v[0] > 0 and (v[1] > 0 or test.match(name)) for name, v in rows),
            "every assessed group has the FE model's maximum and the pipeline's: %s" % rows)
    tests = [(name, v) for name, v in rows if test.match(name)]
    s.check(len(tests) >= 1, "the report assesses the test load variant too: %s" % [n for n, _ in rows])
    # The report gives two decimals.
    group2 = [v[0] for name, v in rows if name == "Группа 2. Приведённые напряжения от веса и давления"]
    s.check(len(group2) == 1 and abs(group2[0] - maximum) <= 0.0051,
            "the report's FE maximum of group 2 is the window's own, %s: %s" % (maximum, group2))

    # Every row's pipeline value against the pipeline window's own stresses of
    # its stage and variant (two decimals in the report, five in the legend).
    for name, values in rows:
        if len(values) < 2:
            continue
        matched = test.match(name)
        # The window lists a variant's stages under the report's own names.
        variant, stage = (matched.group(2) if matched else "Основная нагрузка"), name
        shown = pipeline_stress_range(s, main, variant, stage)
        if not s.check(shown is not None, "the pipeline window shows %r under %r" % (stage, variant)):
            continue
        low, high, caption = shown
        print("pipeline: %s / %s: %.5g .. %.5g (%r); report %s" % (variant, stage, low, high, caption, values[1]),
              flush=True)
        s.check(low - 0.0051 <= values[1] <= high + 0.0051,
                "%r: the report's pipeline value %s lies within the pipeline's own %.5g .. %.5g of %r under %r" % (
                    name, values[1], low, high, stage, variant))
    # The test's rows, in the operating rows' order, are not those rows again.
    operating = [(n, v) for n, v in rows if not test.match(n)]
    s.check(len(operating) == len(tests) and all(t[1] != o[1] for t, o in zip(tests, operating)),
            "the test's rows differ from the operating rows: %s against %s" % (tests, operating))


if __name__ == "__main__":
    main_of("fereport", journey)
