#!/usr/bin/env python3
"""A fitting's FE run stopped halfway, as a user stops it: the example's elbow
exported from the pipeline window runs in the second instance's FE window and
its displacements are shown; a second run is stopped by the monitor's
«Отмена» once its second loading variant has started. The monitor says the
run was stopped and that the previous results are kept, the result files are
byte for byte those of the first run, and the displacements shown again are
the first run's."""
import sys

sys.dont_write_bytecode = True  # nothing is left in the checkout

import glob
import os
import re
import time

from fitting import (accept_until_monitor, analysed_example, fe_view, legend_values, open_exported, show_isofield,
                     unit_load_source)
from harness import JourneyFailure, main_of, plain, wait_for
from runs import answer_notice

RUN = "Расчёт модели отвода..."


def result_files(s):
    found = {}
    for path in sorted(glob.glob(os.path.join(s.folder, "work", "*"))):
        if re.search(r"_(DISPL|STRESS|res)\.001$", path, re.I):
            with open(path, "rb") as f:
                found[os.path.basename(path)] = f.read()
    return found


def displacements(s, fe, pid, shot):
    show_isofield(s, fe, pid, "Изополя перемещений", "^Суммарные перемещения$", shot, False)
    v = fe_view(s, fe, pid)
    s.screenshot(shot)
    return legend_values(v)


def stopped_run(s, fe, pid):
    """The run's windows answered by OK until the monitor, then «Отмена» once
    the log shows the second variant; the log at the end."""
    s.activate(fe)
    s.menu(fe, ["Расчёт", RUN], pid=pid)
    end = time.monotonic() + 120
    monitor = None
    while monitor is None and time.monotonic() < end:
        for w in s.windows(pid):
            if w["class"] == "TMonitorDlg":
                monitor = w
            elif w["modal"] and not w["popup"]:
                buttons = [b for b in s.widgets(w, pid) if b["kind"] == "button" and b["enabled"]
                           and re.fullmatch(r"OK|ОК|Расч[её]т|Да", plain(b.get("text")))]
                if buttons:
                    s.press_button(buttons[0])
                time.sleep(0.5)
        time.sleep(0.2)
    if monitor is None:
        raise JourneyFailure("the run's monitor did not open")

    def log():
        return "\n".join(w.get("text", "") for w in s.widgets(monitor, pid) if w["kind"] in ("text", "label"))

    wait_for(lambda: len(re.findall(r"<<.*>>", log())) >= 2, 60, "the second variant", s)
    cancel = s.find(monitor, kind="button", text="^Отмена$", pid=pid)
    s.click_widget(cancel)
    done = []

    def finished():
        for w in s.widgets(monitor, pid):
            if w["kind"] == "button" and plain(w.get("text")) == "OK" and w["enabled"]:
                done[:] = [w]
                return True
        return False
    wait_for(finished, 30, "the stopped run's end", s)
    # A stop between two programs ends the window at once; the thread's last
    # lines follow as it winds up.
    ends = ("Результаты предыдущего расчёта сохранены", "Результаты расчёта не получены", "РАСЧЕТ ЗАВЕРШЕН")
    try:
        wait_for(lambda: any(e in log() for e in ends), 30, "the stopped run's last lines", s)
    except JourneyFailure:
        pass  # the check on the log below says what it lacks
    text = log()
    s.screenshot("stopped-run")
    s.click_widget(done[0])
    s.gone(monitor, pid)
    time.sleep(0.3)
    while answer_notice(s, pid) is not None:
        time.sleep(0.3)
    return text


def journey(s):
    main = analysed_example(s)
    pid, fe = open_exported(s, main, "elbow", "Расчет отводов", "Список отводов")

    s.activate(fe)
    s.menu(fe, ["Расчёт", RUN], pid=pid)
    monitor = accept_until_monitor(s, pid, [])
    if not s.check("РАСЧЕТ ЗАВЕРШЕН" in monitor, "the first run ends"):
        return
    unit_load_source(s, fe, pid, "elbow")
    first = displacements(s, fe, pid, "first-displacements")
    files = result_files(s)
    s.check(len(first) > 2 and max(first) > 0 and len(files) >= 2,
            "the first run's displacements are shown (%s) from its files %s" % (first[:3], sorted(files)))

    log = stopped_run(s, fe, pid)
    lines = [line for line in log.strip().splitlines() if line.strip()]
    print("stopped run's log ends:", lines[-5:], flush=True)
    s.check(lines and lines[-1] == "Результаты предыдущего расчёта сохранены"
            and "Расчёт остановлен пользователем" in lines[-3:],
            "the monitor says the run was stopped and the previous results kept: %s" % lines[-3:])
    s.check(lines and lines[-1] != "Ошибка: !", "the log does not end with the bare «Ошибка: !»")
    after = result_files(s)
    changed = sorted(name for name in set(files) | set(after) if files.get(name) != after.get(name))
    s.check(not changed, "the result files are the first run's, byte for byte (changed: %s)" % changed)
    s.check(not glob.glob(os.path.join(s.folder, "work", "*.previous")), "no file is left aside")

    again = displacements(s, fe, pid, "displacements-again")
    s.check(again == first, "the displacements shown again are the first run's: %s .. %s" % (
        again[:1], again[-1:]))


if __name__ == "__main__":
    main_of("fecancel", journey)
