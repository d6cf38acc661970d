#!/usr/bin/env python3
"""Saving as a new user meets it: a model made from nothing (toolbar «Новый»,
«Добавить участок...», «Труба») is saved with «Файл → Сохранить» through the
save dialog, changed and saved again with Ctrl+S, opened again from its entry
among the recent projects of «Файл», and read back by a second start;
«Копировать изображение в буфер» asks the picture's scale and copies the view
at that scale; a save into a folder that cannot be written says so with the
path and the system's reason and leaves the project modified; an imported PCF
file is saved as the project the import proposes beside it."""
import sys

sys.dont_write_bytecode = True  # nothing is left in the checkout

import os
import re
import shutil
import subprocess
import time

from harness import ROOT, JourneyFailure, main_of, on_screen, plain, wait_for


def main_window(s):
    return s.window(cls="TMainForm", timeout=60)


def settled_main_window(s):
    """The main window once its frame lies on the screen (it is placed after it is mapped)."""
    wait_for(lambda: on_screen(main_window(s)["frame"]), 30, "the main window to be placed", s)
    return main_window(s)


def tool(s, main, action):
    for entry in s.ask("commands %s" % main["id"])["tools"]:
        if entry["action"] == action:
            return entry
    raise JourneyFailure("no toolbar button %s" % action)


def menu_item(s, main, action):
    for entry in s.ask("commands %s" % main["id"])["menus"]:
        if entry["action"] == action:
            return entry
    raise JourneyFailure("no menu item %s" % action)


def modified(s, main):
    """The project window's «Сохранить проект» is enabled exactly while the project is modified."""
    return tool(s, main, "SaveDocumentAction")["enabled"]


def status_text(s, main):
    return " ".join(plain(w.get("text", "")) for w in s.widgets(main) if w["kind"] in ("status", "label"))


def add_pipe(s, main):
    s.click_widget(tool(s, main, "AddPipeAction"))
    wait_for(lambda: modified(s, main), 10, "the pipe to mark the project modified", s)


def save_dialog(s, path):
    """Types the path into the save dialog that is open and accepts it."""
    dialog = s.window(cls="QFileDialog", timeout=20)
    s.activate(dialog)
    edit = s.find(dialog, kind="edit", name="fileNameEdit")
    s.click_widget(edit)
    s.key("ctrl+a")
    s.type(path)
    s.key("Return")
    s.gone(dialog)


def pipes_shown(s, main):
    """The numbers of the pipes the project view draws, the whole model in sight."""
    s.click_widget(tool(s, main, "ViewAllAction"))
    time.sleep(1)
    views = [v for v in s.views() if v["window"] == main["id"]]
    if not views:
        return []
    return sorted(h["number"] for h in s.ask("hits %s 8" % views[0]["id"])["hits"] if h["type"] == "TPipe")


def save_refused(s, main, locked):
    try:
        open(os.path.join(locked, "probe"), "w").close()
        raise JourneyFailure("could not make a folder that cannot be written")
    except OSError:
        pass
    add_pipe(s, main)
    target = os.path.join(locked, "second.kep")
    s.menu(main, ["Файл", "Сохранить как..."])
    save_dialog(s, target)
    message = []

    def shown():
        for w in s.windows():
            if w["class"] == "QMessageBox":
                message[:] = [" ".join(plain(x.get("text", "")) for x in s.widgets(w) if x["kind"] == "label"), w]
                return True
        return False
    wait_for(shown, 20, "the failed save's message", s)
    text = message[0]
    s.check(target in text or "second.kep" in text, "the message names the file: %r" % text)
    s.check(re.search(r"[Оо]тказ|[Дд]оступ|[Рр]азреш|denied|not permitted|запрещ", text) is not None,
            "the message gives the system's reason: %r" % text)
    s.screenshot("02-save-failed")
    s.click_widget(s.find(message[1], kind="button", text="^OK$"))
    s.gone(message[1])
    s.check(not os.path.exists(target), "nothing was written into the locked folder")
    s.check(modified(s, main), "the project stays modified after the failed save")
    s.check("first" in main_window(s)["title"], "the project keeps its name: %r" % main_window(s)["title"])



def copy_picture(s, main):
    """«Вид → Копировать изображение в буфер» asks the scale on the screen; at
    2 the clipboard gets the view's picture twice as wide and high."""
    views = [v for v in s.views() if v["window"] == main["id"]]
    if not views:
        raise JourneyFailure("no project view to copy")
    width, height = views[0]["w"], views[0]["h"]
    s.activate(main)
    s.menu(main, ["Вид", "Копировать изображение в буфер"])
    dialog = s.window(title="^Разрешение изображения$", modal=True, timeout=20)
    s.screenshot("01a-image-scale")
    s.check(on_screen(dialog["frame"]), "the scale dialog lies on the screen (%s)" % dialog["frame"])
    s.activate(dialog)
    edit = s.find(dialog, kind="edit")
    s.click_widget(edit)
    s.key("ctrl+a")
    s.type("2")
    wanted = "%d x %d" % (width * 2, height * 2)
    try:
        wait_for(lambda: any(wanted in plain(w.get("text", "")) for w in s.widgets(dialog) if w["kind"] == "label"),
                 5, "the doubled resolution shown", s)
        s.check(True, "the dialog shows the resolution %s for scale 2" % wanted)
    except JourneyFailure:
        s.check(False, "the dialog shows the resolution %s for scale 2: %s" % (
            wanted, [plain(w.get("text", "")) for w in s.widgets(dialog) if w["kind"] == "label"]))
    s.click_widget(s.find(dialog, kind="button", text="^OK$"))
    s.gone(dialog)
    copied = []

    def picture():
        copied[:] = [s.ask("clipboard")]
        return copied[0].get("width", 0) > 0
    try:
        wait_for(picture, 10, "the picture on the clipboard", s)
    except JourneyFailure:
        pass
    got = (copied[0].get("width"), copied[0].get("height")) if copied else None
    s.check(got == (width * 2, height * 2), "the clipboard holds the %dx%d view at scale 2: %s" % (width, height, got))


def journey(s):
    s.start()
    main = settled_main_window(s)
    # The project window's «Новый» heads «Файл», as the toolbar's button.
    file = [m for m in s.ask("commands %s" % main["id"])["menus"] if m["path"][0] == "Файл" and len(m["path"]) == 2]
    s.check(file and file[0]["path"][1] == "Новый" and file[0]["action"] == "NewDocumentAction" and file[0]["enabled"],
            "«Файл» begins with «Новый»: %s" % [m["path"][1] for m in file[:3]])
    s.click_widget(tool(s, main, "NewDocumentAction"))
    wait_for(lambda: "Без имени" in main_window(s)["title"], 20, "the untitled project", s)
    s.click_widget(tool(s, main, "AddSEAction"))
    dialog = s.window("Новый участок")
    s.click_widget(s.find(dialog, kind="button", text="^OK$"))
    s.gone(dialog)
    # The first pipe offers the pipe catalogue; without a choice it keeps its own sizes.
    browser = s.window(title="Выбор из БД по трубам", modal=True, timeout=20)
    s.click_widget(s.find(browser, kind="button", name="CancelBtn"))
    s.gone(browser)
    add_pipe(s, main)

    # «Файл → Сохранить» is open to a modified project and asks for a name.
    s.check(menu_item(s, main, "SaveAction")["enabled"], "«Файл → Сохранить» is enabled while modified")
    folder = os.path.join(s.folder, "work", "saved")
    os.makedirs(folder)
    path = os.path.join(folder, "first.kep")
    s.menu(main, ["Файл", "Сохранить"])
    save_dialog(s, path)
    wait_for(lambda: os.path.exists(path), 20, "the saved file", s)
    wait_for(lambda: not modified(s, main), 10, "the project to be saved", s)
    s.check("first" in main_window(s)["title"], "the title names the saved project: %r" % main_window(s)["title"])
    first_size = os.path.getsize(path)

    # A second pipe, then Ctrl+S: saved under the same name without a dialog.
    add_pipe(s, main)
    before = os.stat(path).st_mtime_ns
    s.activate(main)
    s.key("ctrl+s")
    wait_for(lambda: not modified(s, main), 20, "Ctrl+S to save", s)
    s.check(not any(w["class"] == "QFileDialog" for w in s.windows()), "Ctrl+S asks for no name")
    s.check(os.stat(path).st_mtime_ns != before and os.path.getsize(path) > first_size,
            "Ctrl+S wrote the larger model (%d -> %d bytes)" % (first_size, os.path.getsize(path)))

    saved = pipes_shown(s, main)
    s.check(len(saved) >= 2, "the view draws the pipes saved: %s" % saved)
    copy_picture(s, main)

    # A folder that cannot be written: the save says where and why, nothing
    # is written and the project stays modified.
    locked = os.path.join(s.folder, "work", "locked")
    os.makedirs(locked)
    os.chmod(locked, 0o555)
    if os.geteuid() == 0:  # the mode does not hold for root
        subprocess.run(["chattr", "+i", locked], capture_output=True)
    try:
        save_refused(s, main, locked)
    finally:
        subprocess.run(["chattr", "-i", locked], capture_output=True)
        os.chmod(locked, 0o755)

    # The saved project stands among the recent ones of «Файл»: after «Новый»
    # (its change given up) the entry opens it again as saved.
    s.click_widget(tool(s, main, "NewDocumentAction"))
    question = s.window(cls="QMessageBox", timeout=20)
    s.click_widget(s.find(question, kind="button", text="^Нет$"))
    s.gone(question)
    wait_for(lambda: "Без имени" in main_window(s)["title"], 20, "the untitled project", s)
    s.menu(main, ["Файл", "first"])
    wait_for(lambda: "first" in main_window(s)["title"], 20, "the recent entry to open the project", s)
    s.check(pipes_shown(s, main) == saved, "the recent entry opens the saved pipes: %s" % pipes_shown(s, main))
    s.check(not modified(s, main), "the project opens unmodified from its recent entry")

    # Read back: a second start on the file shows the run of two pipes.
    s.stop()
    s.processes.clear()
    s.start(path)
    main = settled_main_window(s)
    wait_for(lambda: len(pipes_shown(s, main)) > 0, 30, "the saved pipes in the view", s)
    s.check(pipes_shown(s, main) == saved, "the saved project reads back with its pipes: %s, saved %s"
            % (pipes_shown(s, main), saved))
    s.check(not modified(s, main), "the project opens unmodified")

    # An imported model is saved where the import proposes: «Файл → Импорт из
    # файла...» of a PCF file, the converter's model in the view, and the
    # project dialog's name beside the source.
    source = os.path.join(s.folder, "work", "bend.pcf")
    shutil.copy(os.path.join(ROOT, "suite", "lurkam", "tests", "data", "bend.pcf"), source)
    s.menu(main, ["Файл", "Импорт из файла..."])
    opened = s.window(cls="QFileDialog", timeout=20)
    s.check(on_screen(opened["frame"]), "the import dialog lies on the screen: %s" % opened["frame"])
    save_dialog(s, source)
    proposed = s.window(cls="QFileDialog", timeout=60)
    name = s.find(proposed, kind="edit", name="fileNameEdit").get("text", "")
    s.check(name.endswith("bend.kep"), "the project dialog proposes the source's name: %r" % name)
    s.activate(proposed)
    s.key("Return")
    s.gone(proposed)
    imported = os.path.join(s.folder, "work", "bend.kep")
    wait_for(lambda: os.path.exists(imported), 20, "the imported project saved beside its source", s)
    wait_for(lambda: "bend" in main_window(s)["title"], 20, "the title to name the imported project", s)
    s.check(len(pipes_shown(s, main)) >= 2, "the view draws the imported pipes: %s" % pipes_shown(s, main))


if __name__ == "__main__":
    main_of("saving", journey)
