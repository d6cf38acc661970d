#!/usr/bin/env python3
"""Closing a modified project as a user meets it on the example: the title
names the project's file; after a change the main window's close asks
whether to save the project by its name; «Отмена» keeps the program open
with the change; «Нет» ends it and leaves the file as it was."""
import sys

sys.dont_write_bytecode = True  # nothing is left in the checkout

import hashlib
import time

from harness import JourneyFailure, main_of, plain, wait_for
from pipeline import main_window, pipes, view_of


def tool(s, main, action):
    for entry in s.ask("commands %s" % main["id"])["tools"]:
        if entry["action"] == action:
            return entry
    raise JourneyFailure("no toolbar button %s" % action)


def modified(s, main):
    """«Сохранить проект» is enabled exactly while the project is modified."""
    return tool(s, main, "SaveDocumentAction")["enabled"]


def digest(path):
    with open(path, "rb") as f:
        return hashlib.md5(f.read()).hexdigest()


def close_main(s, main):
    """The window manager's close of the main window (Alt+F4); the question it brings."""
    s.activate(main)
    s.key("alt+F4")
    return s.window(cls="QMessageBox", timeout=20)


def question_text(s, box):
    return " ".join(plain(w.get("text", "")) for w in s.widgets(box) if w["kind"] == "label")


def journey(s):
    before = digest(s.project)
    s.start()
    main = main_window(s)
    view = view_of(s, main)
    s.check("example" in main["title"], "the title names the project (%s)" % main["title"])
    s.check(not modified(s, main), "the example opens unmodified")

    # A change: one more pipe after the longest one.
    pipe = max(pipes(s, view), key=lambda h: h["count"])
    s.click(pipe["x"], pipe["y"])
    time.sleep(0.5)
    s.click_widget(tool(s, main, "AddPipeAction"))
    wait_for(lambda: modified(s, main), 10, "the added pipe to mark the project modified", s)

    box = close_main(s, main)
    text = question_text(s, box)
    s.check('Вы хотите сохранить изменения в проекте "example"?' in text,
            "closing the modified project asks to save it by name (%r)" % text)
    s.check({"Да", "Нет", "Отмена"} <= {plain(w.get("text", "")) for w in s.widgets(box) if w["kind"] == "button"},
            "the question offers «Да», «Нет» and «Отмена»")
    s.click_widget(s.find(box, kind="button", text="^Отмена$"))
    s.gone(box)
    time.sleep(0.5)
    s.check(s.main_pid in s.pids() and modified(s, main),
            "«Отмена» keeps the program open with the project still modified")
    s.check(digest(s.project) == before, "«Отмена» writes nothing")

    box = close_main(s, main)
    s.click_widget(s.find(box, kind="button", text="^Нет$"))
    process = s.processes[-1]
    try:
        process.wait(30)
    except Exception:  # noqa: BLE001 - still running is the failure checked below
        pass
    s.check(process.poll() == 0, "«Нет» ends the program (exit code %s)" % process.poll())
    s.check(digest(s.project) == before, "«Нет» leaves the project file as it was")


if __name__ == "__main__":
    main_of("closing", journey)
