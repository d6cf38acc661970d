#!/usr/bin/env python3
"""The geometry forms of «Редактор» as a user opens them on the example: with
a pipe picked in the view, each form comes up by its menu item in the middle
of the 1280x800 screen and fully on it; «Отмена» closes it and leaves the
model as it was (the undo command's caption does not change)."""
import sys

sys.dont_write_bytecode = True  # nothing is left in the checkout

import time

from harness import JourneyFailure, main_of, on_screen, plain, wait_for
from pipeline import main_window, pipes, view_of

# Menu path under «Редактор», the form's title.
FORMS = [
    (["Участки", "Переместить участки..."], "Перенос"),
    (["Участки", "Повернуть участки..."], "Поворот"),
    (["Участки", "Отразить участки..."], "Отражение"),
    (["Сечения", "Добавить сечения..."], "Смещение"),
    (["Сечения", "Разбить деталь на части..."], "Параметры разбиения"),
    (["Узлы", "Вставить узел..."], "Номер узла"),
    (["Изменить координаты сечения..."], "Координаты сечения в ГСК"),
    (["Поиск участка по узлам..."], "Поиск участка"),
]


def undo_caption(s, main):
    for entry in s.ask("commands %s" % main["id"])["menus"]:
        if entry["action"] == "UndoAction":
            return plain(entry["path"][-1])
    return None


def journey(s):
    s.start()
    main = main_window(s)
    # The window manager maximises the main window as it comes up: the view
    # is looked at once the window has its place.
    wait_for(lambda: on_screen(main_window(s)["frame"]), 20, "the main window in its place", s)
    main = main_window(s)
    s.activate(main)
    time.sleep(0.5)

    def picked():
        found = pipes(s, view_of(s, main))
        if any(h["selected"] for h in found):
            return True
        if found:
            pipe = max(found, key=lambda h: h["count"])
            s.click(pipe["x"], pipe["y"])
            time.sleep(0.5)
        return False
    wait_for(picked, 20, "a pipe selected by a click", s)
    s.screenshot("01-pipe-picked")
    undo = undo_caption(s, main)
    for item, title in FORMS:
        s.menu(main, ["Редактор"] + item)
        item = " > ".join(item)
        try:
            form = s.window(title="^%s$" % title, modal=True, timeout=15)
        except JourneyFailure:
            s.check(False, "«%s» opens «%s»" % (item, title))
            s.key("Escape")
            continue
        frame = form["frame"]
        middle = (frame["x"] + frame["w"] // 2, frame["y"] + frame["h"] // 2)
        s.check(on_screen(frame) and abs(middle[0] - 640) <= 40 and abs(middle[1] - 400) <= 60,
                "«%s» opens «%s» in the middle of the screen: %dx%d%+d%+d" % (
                    item, title, frame["w"], frame["h"], frame["x"], frame["y"]))
        s.click_widget(s.find(form, kind="button", text="^Отмена$"))
        s.gone(form)
        time.sleep(0.3)
    s.check(undo_caption(s, main) == undo, "the cancelled forms left the undo command at %r" % undo)


if __name__ == "__main__":
    main_of("geometryforms", journey)
