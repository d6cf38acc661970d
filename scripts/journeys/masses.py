#!/usr/bin/env python3
"""Dynamic degrees of freedom over a whole span in one command, as a user
finds it: a new run of ten 600 mm pipes (6 m, nine inner sections) saved, then
«Данные → Автоматическая расстановка масс» with «Расстановка масс во все
сечения»: the inner sections' «Сечен.» tab shows «Динамич. степени свободы»
checked (the first, the middle and the last looked at), the run's ends as
always; the step is one undo step under its name,
and Ctrl+Z takes them all away again."""
import sys

sys.dont_write_bytecode = True  # nothing is left in the checkout

import os
import time

from guided import box_text, choose, set_length
from harness import JourneyFailure, main_of, plain, wait_for
from newmodel import tab
from saving import menu_item, modified, save_dialog, settled_main_window, tool

PIPES = 10
PIECE = 600  # mm


def dof_box(s):
    """The «Сечен.» tab's «Динамич. степени свободы» check box."""
    for w in s.widgets("ControlToolbar"):
        if w["kind"] == "button" and w["name"] == "cbDynLib":
            return w
    raise JourneyFailure("no «Динамич. степени свободы» on «Сечен.»")


def section_dofs(s, main, section):
    """Whether the section's tab shows dynamic degrees of freedom: the pipe that
    starts there (the last one's end for the run's end) chosen in the boxes."""
    if not box_text(s, main, "SEBox").startswith("Участок №1"):
        # The run chosen again (an undo leaves nothing selected).
        box = [w for w in s.widgets(main) if w["kind"] == "combo" and w["name"] == "SEBox"][0]
        s.click_widget(box)
        time.sleep(0.4)
        s.key("End")
        s.key("Return")
        wait_for(lambda: box_text(s, main, "SEBox").startswith("Участок №1"), 10, "the run chosen", s)
    segment = min(section, PIPES - 1)
    choose(s, main, "SegmentBox", segment, "%d - %d (труба)" % (segment, segment + 1))
    choose(s, main, "SectionBox", section - segment, str(section))
    tab(s, "Сечен.")
    return dof_box(s)["checked"]


def journey(s):
    s.start()
    main = settled_main_window(s)
    s.click_widget(tool(s, main, "NewDocumentAction"))
    wait_for(lambda: "Без имени" in settled_main_window(s)["title"], 20, "the untitled project", s)
    s.click_widget(tool(s, main, "AddSEAction"))
    dialog = s.window("Новый участок")
    s.click_widget(s.find(dialog, kind="button", text="^OK$"))
    s.gone(dialog)
    browser = s.window(title="Выбор из БД по трубам", modal=True, timeout=20)
    s.click_widget(s.find(browser, kind="button", name="CancelBtn"))
    s.gone(browser)
    s.click_widget(tool(s, main, "OutputWndAction"))  # room for the panel
    set_length(s, PIECE)
    for n in range(2, PIPES + 1):
        s.click_widget(tool(s, main, "AddPipeAction"))
        wait_for(lambda: box_text(s, main, "SectionBox") == str(n), 10, "pipe %d added" % n, s)
        set_length(s, PIECE)
    path = os.path.join(s.folder, "work", "span.kep")
    s.menu(main, ["Файл", "Сохранить"])
    save_dialog(s, path)
    wait_for(lambda: os.path.exists(path) and not modified(s, main), 20, "the span saved", s)
    s.check(not section_dofs(s, main, 5), "a new run's inner section has no dynamic degrees of freedom")

    s.menu(main, ["Данные", "Автоматическая расстановка масс"])
    params = s.window(title="^Параметры расстановки масс$", modal=True, timeout=20)
    s.screenshot("01-mass-placement")
    s.click_widget(s.find(params, kind="button", text="^Расстановка масс во все сечения$"))
    time.sleep(0.3)
    s.click_widget(s.find(params, kind="button", text="^(OK|ОК)$"))
    s.gone(params)
    wait_for(lambda: modified(s, main), 10, "the placement to mark the project modified", s)
    s.screenshot("02-masses-placed")
    # The first, middle and last inner sections, and the run's ends.
    shown = [0, 1, PIPES // 2, PIPES - 1, PIPES]
    placed = [k for k in shown if section_dofs(s, main, k)]
    s.check(placed == shown, "sections %s show «Динамич. степени свободы» checked: %s" % (shown, placed))
    undo = menu_item(s, main, "UndoAction")
    s.check(plain(undo["path"][-1]) == "Отменить [Автоматическая расстанова масс]",
            "one undo step under the command's name: %r" % undo["path"][-1])

    s.activate(main)
    s.key("ctrl+z")
    time.sleep(1.0)
    left = [k for k in shown[1:-1] if section_dofs(s, main, k)]
    s.check(left == [], "Ctrl+Z takes the inner sections' degrees of freedom away: %s" % left)


if __name__ == "__main__":
    main_of("masses", journey)
