#!/usr/bin/env python3
"""Undo after «Сохранить как» as a user meets it: on the example a pipe is
added, «Файл → Сохранить как...» into a folder that cannot be written says
so, and Ctrl+Z still takes the pipe away again (the pipes drawn are the
example's); a save as that succeeds names the project anew and leaves
nothing to undo."""
import sys

sys.dont_write_bytecode = True  # nothing is left in the checkout

import os
import subprocess
import time

from harness import JourneyFailure, main_of, plain, wait_for
from saving import menu_item, modified, pipes_shown, save_dialog, settled_main_window, tool


def undo_item(s, main):
    return menu_item(s, main, "UndoAction")


def failed_message(s):
    """The text of the message box that is open, and the box."""
    for w in s.windows():
        if w["class"] == "QMessageBox":
            return " ".join(plain(x.get("text", "")) for x in s.widgets(w) if x["kind"] == "label"), w
    return None


def add_pipe(s, main):
    """A click on the last pipe of the example's drawing makes its run
    current; «Добавить трубу» then adds a pipe."""
    s.activate(main)
    view = [v for v in s.views() if v["window"] == main["id"]][0]
    hits = [h for h in s.ask("hits %s 8" % view["id"])["hits"] if h["type"] == "TPipe"]
    last = max(hits, key=lambda h: h["number"])
    s.click(last["x"], last["y"])
    time.sleep(0.5)
    s.click_widget(tool(s, main, "AddPipeAction"))
    wait_for(lambda: modified(s, main), 10, "the pipe to mark the project modified", s)


def journey(s):
    s.start()
    main = settled_main_window(s)
    example = pipes_shown(s, main)
    s.check(len(example) >= 3, "the view draws the example's pipes: %s" % example)
    s.check(not undo_item(s, main)["enabled"], "nothing to undo in the project as it opens")

    add_pipe(s, main)
    added = pipes_shown(s, main)
    s.check(len(added) == len(example) + 1, "the view draws one pipe more: %s" % added)
    item = undo_item(s, main)
    s.check(item["enabled"], "the added pipe can be undone: %s" % item["path"])

    # «Сохранить как» into a folder that cannot be written.
    locked = os.path.join(s.folder, "work", "locked")
    os.makedirs(locked)
    os.chmod(locked, 0o555)
    if os.geteuid() == 0:  # the mode does not hold for root
        subprocess.run(["chattr", "+i", locked], capture_output=True)
    target = os.path.join(locked, "copy.kep")
    try:
        try:
            open(os.path.join(locked, "probe"), "w").close()
            raise JourneyFailure("could not make a folder that cannot be written")
        except OSError:
            pass
        s.menu(main, ["Файл", "Сохранить как..."])
        save_dialog(s, target)
        found = []
        wait_for(lambda: found.append(failed_message(s)) or found[-1] is not None, 20, "the failed save's message", s)
        text, box = found[-1]
        s.check("copy.kep" in text, "the message names the file: %r" % text)
        s.screenshot("01-save-failed")
        s.click_widget(s.find(box, kind="button", text="^OK$"))
        s.gone(box)
    finally:
        subprocess.run(["chattr", "-i", locked], capture_output=True)
        os.chmod(locked, 0o755)
    s.check(not os.path.exists(target), "nothing was written into the locked folder")
    s.check("example" in main["title"] and "example" in settled_main_window(s)["title"],
            "the project keeps its name: %r" % settled_main_window(s)["title"])
    after = undo_item(s, main)
    s.check(after["enabled"] and after["path"] == item["path"],
            "the step is still there to undo, with its caption: %s" % after["path"])

    # Ctrl+Z takes the pipe away: the view draws the example's pipes again.
    s.activate(main)
    s.key("ctrl+z")
    shown = []
    try:
        wait_for(lambda: shown.append(pipes_shown(s, main)) or shown[-1] == example, 20, "the pipe undone", s)
    except JourneyFailure:
        pass
    s.check(shown and shown[-1] == example, "Ctrl+Z leaves the example's pipes: %s, the example's %s"
            % (shown[-1] if shown else None, example))
    s.check(menu_item(s, main, "RedoAction")["enabled"], "the undone pipe can be redone")
    s.screenshot("02-undone")

    # A save as that succeeds: the new name, and nothing left to undo or redo.
    add_pipe(s, main)
    wait_for(lambda: len(pipes_shown(s, main)) == len(example) + 1, 10, "the pipe added again", s)
    saved = os.path.join(s.folder, "work", "copy.kep")
    s.menu(main, ["Файл", "Сохранить как..."])
    save_dialog(s, saved)
    wait_for(lambda: os.path.exists(saved) and "copy" in settled_main_window(s)["title"], 20, "the saved copy", s)
    time.sleep(0.5)
    s.check(not modified(s, main), "the saved copy is not modified")
    s.check(not undo_item(s, main)["enabled"] and not menu_item(s, main, "RedoAction")["enabled"],
            "a save as empties both undo lists: %s" % undo_item(s, main)["path"])
    s.check(len(pipes_shown(s, main)) == len(example) + 1, "the saved copy keeps its added pipe")


if __name__ == "__main__":
    main_of("undosave", journey)
