#!/usr/bin/env python3
"""A failed open in the FE window, as a user meets it: the example's elbow,
exported from the pipeline window, is open in the second instance's FE
window; «Файл → Открыть…» of a copy of its file with 100 random bytes over
a load case is refused with a message that names that file and the reason,
and the open model stays as it was: the window's title, the counts of
«Информация о модели», the ten load cases «Значения нагрузок» tells, and the
elements the view shows."""
import sys

sys.dont_write_bytecode = True  # nothing is left in the checkout

import glob
import os
import random
import re
import time

from fitting import analysed_example, field_beside, modal, open_exported, press
from harness import JourneyFailure, main_of, plain


def texts(s, w, pid):
    return " ".join(plain(x.get("text", "")) for x in s.widgets(w, pid) if x["kind"] in ("label", "text"))


def model_state(s, fe, pid, shot):
    """What the user sees of the open model: the title, «Информация о
    модели», the count of load cases, and what the view shows (by pick)."""
    fe = [w for w in s.windows(pid) if w["id"] == fe["id"]][0]
    s.activate(fe)
    s.menu(fe, ["Результаты", "Информация о модели..."], pid=pid)
    box = modal(s, pid)
    info = texts(s, box, pid)
    s.screenshot("%s-info" % shot)
    press(s, box, "^(OK|ОК)$", pid)
    s.gone(box, pid)
    s.activate(fe)
    s.menu(fe, ["Результаты", "Значения нагрузок..."], pid=pid)
    loads = modal(s, pid, title="^Нагружающие факторы$")
    counted = re.search(r"Нагружений: (\d+)", texts(s, loads, pid))
    s.screenshot("%s-loads" % shot)
    press(s, loads, "^(Cancel|Отмена)$", pid)
    s.gone(loads, pid)
    views = [v for v in s.views(pid) if v["window"] == fe["id"]]
    view = max(views, key=lambda v: v["w"] * v["h"])
    # A coarse grid: each pick of the 592 shells takes some 35 ms alone, and
    # far more beside twenty other journeys.
    hits = s.ask("hits %s 60" % view["id"], pid, timeout=180)["hits"]
    s.screenshot("%s-view" % shot)
    return {"title": fe["title"], "info": info, "loads": int(counted.group(1)) if counted else None,
            "shown": sorted((h["type"], h["count"]) for h in hits)}


def corrupted_copy(orv, bad):
    """The file with 100 random bytes from the length of the first load
    case's name on (the names are "Этап ...", cp1251)."""
    with open(orv, "rb") as f:
        data = bytearray(f.read())
    at = data.find("Этап".encode("cp1251"))
    if at < 8:
        raise JourneyFailure("no load case found in %s" % orv)
    noise = random.Random(171)
    for k in range(at - 4, at + 96):
        data[k] = noise.randrange(256)
    with open(bad, "wb") as f:
        f.write(data)


def open_file(s, fe, pid, path):
    s.activate(fe)
    s.menu(fe, ["Файл", "Открыть..."], pid=pid)
    dialog = modal(s, pid, cls="QFileDialog")
    edits = [w for w in s.widgets(dialog, pid) if w["kind"] == "edit" and w["enabled"]]
    if not edits:
        raise JourneyFailure("the open window has no name field")
    field = max(edits, key=lambda w: w["w"])
    s.click_widget(field)
    s.key("ctrl+a")
    s.type(path)
    time.sleep(0.3)
    s.screenshot("open-window")
    s.key("Return")
    s.gone(dialog, pid)


def journey(s):
    main = analysed_example(s)
    pid, fe = open_exported(s, main, "elbow", "Расчет отводов", "Список отводов")
    orv = sorted(glob.glob(os.path.join(s.folder, "work", "*.orv")), key=os.path.getmtime)[-1]
    before = model_state(s, fe, pid, "before")
    print("before:", before, flush=True)
    s.check(before["loads"] == 10 and "Количество КЭ" in before["info"] and before["shown"],
            "the exported elbow is open with its ten load cases and its elements shown: %s" % before)

    bad = os.path.join(s.folder, "work", "damaged.orv")
    corrupted_copy(orv, bad)
    open_file(s, fe, pid, bad)
    # A question to save the open model first is answered «Нет»; then the refusal.
    message = None
    end = time.monotonic() + 30
    while time.monotonic() < end and message is None:
        for w in s.windows(pid):
            if not w["modal"] or w["popup"]:
                continue
            text = texts(s, w, pid)
            if "Вы хотите сохранить" in text:
                press(s, w, "^(Нет|No)$", pid)
                s.gone(w, pid)
            else:
                message = text
                s.screenshot("refusal")
                press(s, w, "^(OK|ОК)$", pid)
                s.gone(w, pid)
            break
        time.sleep(0.2)
    print("message:", message, flush=True)
    s.check(message is not None and "Ошибка при чтении файла!" in message and bad in message and "Причина:" in message,
            "the refusal names the file and the reason: %r" % message)
    s.check(pid in s.pids() and not s.crashed(), "the FE window's process stays up")

    after = model_state(s, fe, pid, "after")
    print("after:", after, flush=True)
    s.check(after["title"] == before["title"] and "Без имени" not in after["title"],
            "the title is the open model's still: %r" % after["title"])
    s.check(after["info"] == before["info"], "«Информация о модели» tells the same counts: %r" % after["info"])
    s.check(after["loads"] == 10, "the ten load cases are there: %s" % after["loads"])
    s.check(after["shown"] == before["shown"], "the view shows the same elements (%d picked)" % len(after["shown"]))


if __name__ == "__main__":
    main_of("feopen", journey)
