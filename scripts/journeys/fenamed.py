#!/usr/bin/env python3
"""A reducer built from its parameters in the structures edition and run
under a name, as a new user takes it: «Расчёт → Тип элемента → Переход» and
its parameter window, then «Расчёт модели перехода...», whose name window
(the model was never saved) is given a new name. The run ends, the model is
on disk under that name as .orv and the window's title names it; the file
opened again in a new process is the reducer, its run command named so."""
import sys

sys.dont_write_bytecode = True  # nothing is left in the checkout

import os
import re
import time

from fitting import accept_until_monitor, main_window, modal, press
from harness import JourneyFailure, main_of, plain, wait_for


def save_as(s, pid, path):
    dialog = modal(s, pid, cls="QFileDialog")
    s.screenshot("name-window")
    edits = [w for w in s.widgets(dialog, pid) if w["kind"] == "edit" and w["enabled"]]
    if not edits:
        raise JourneyFailure("the name window has no name field")
    field = max(edits, key=lambda w: w["w"])
    s.click_widget(field)
    s.key("ctrl+a")
    s.type(path)
    time.sleep(0.3)
    press(s, dialog, "^(Сохранить|Save)$", pid)
    s.gone(dialog, pid)


def name_and_run(s, pid, path, what="the run asks for a name"):
    """After a run command: OK to its parameter windows, the name window's
    answer path, then the monitor's log (None when no name window came)."""
    end = time.monotonic() + 60
    named = False
    while time.monotonic() < end and not named:
        for w in s.windows():
            if w["class"] == "QFileDialog":
                save_as(s, pid, path)
                named = True
                break
            if w["modal"] and not w["popup"]:
                s.screenshot("run-window")
                press(s, w, "^(OK|ОК|Расч[её]т)$")
                s.gone(w)
                break
        time.sleep(0.2)
    if not s.check(named, what):
        return None
    return accept_until_monitor(s, None, [])


def journey(s):
    s.start("-orviastd")
    window = main_window(s)
    pid = s.main_pid
    s.check("Без имени" in window["title"], "a new model is untitled: %r" % window["title"])
    s.menu(window, ["Расчёт", "Тип элемента", "Переход"])
    # The new kind's parameter window: its values as they come.
    end = time.monotonic() + 60
    while time.monotonic() < end:
        modals = [w for w in s.windows() if w["modal"] and not w["popup"]]
        if modals:
            s.screenshot("reducer-parameters")
            press(s, modals[-1], "^(OK|ОК)$")
            s.gone(modals[-1])
            break
        time.sleep(0.2)
    commands = {plain(e["path"][-1]): e["enabled"] for e in s.ask("commands %s" % window["id"])["menus"]}
    run = "Расчёт модели перехода..."
    if not s.check(commands.get(run), "the reducer's run is offered: %s" % sorted(k for k in commands if "Расч" in k)):
        return

    path = os.path.join(s.folder, "work", "reducer-1")
    s.menu(window, ["Расчёт", run])
    # Its parameter window first, then the name window, then the monitor.
    monitor = name_and_run(s, pid, path, "the run asks for the model's name")
    if monitor is None:
        return
    s.check("РАСЧЕТ ЗАВЕРШЕН" in monitor, "the named run ends (%s)" % monitor.strip().splitlines()[-2:])
    orv = path + ".orv"
    s.check(os.path.isfile(orv) and os.path.getsize(orv) > 0, "the model is on disk as %s" % os.path.basename(orv))
    window = main_window(s)
    s.check(path in window["title"] and "Без имени" not in window["title"],
            "the window's title names it: %r" % window["title"])
    results = [f for f in os.listdir(os.path.dirname(path)) if f.startswith("reducer-1") and f.endswith("DISPL.001")]
    s.check(bool(results), "the run's results are under the same name: %s" % results)

    # Opened again by a new process, as from the file manager.
    s.stop()
    s.processes.clear()
    s.start(orv)
    again = main_window(s)
    time.sleep(2.0)
    s.windows()
    s.screenshot("reopened")
    commands = {plain(e["path"][-1]): e["enabled"] for e in s.ask("commands %s" % again["id"])["menus"]}
    s.check(path in again["title"], "the file opens again under its name: %r" % again["title"])
    s.check(commands.get(run) is True, "it is the reducer again: %r offered" % run)


if __name__ == "__main__":
    main_of("fenamed", journey)
