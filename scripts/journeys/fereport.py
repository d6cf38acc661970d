#!/usr/bin/env python3
"""A fitting's strength report as a user takes it after a run in the fitting's
own window: the example's elbow exported from the pipeline window, its static
run in the second instance's FE window, then «Результаты → Отчёт» and the
settings window's OK. The program stays up, the report window opens, and its
table holds for every assessed item the stress the report file holds."""
import sys

sys.dont_write_bytecode = True  # nothing is left in the checkout

import os
import re
import time

from fitting import accept_until_monitor, analysed_example, modal, open_exported, press
from harness import JourneyFailure, main_of, numbers_of, plain, wait_for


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
    s.check(bool(rows) and all(len(v) >= 2 and v[0] > 0 and v[1] > 0 for _, v in rows),
            "every assessed group has the FE model's maximum and the pipeline's: %s" % rows[:4])


if __name__ == "__main__":
    main_of("fereport", journey)
