#!/usr/bin/env python3
"""The geometry forms of «Редактор» and the data forms of «Данные» as a user
opens them on the example: with a pipe picked in the view, each form comes up
by its menu item (the damping form by «...» of the common data) in the middle
of the 1280x800 screen and fully on it; «Отмена» closes it and leaves the
model as it was (the undo command stays as it was)."""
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


def undo_state(s, main):
    """The undo command's caption (it names the last step) and whether it is enabled."""
    for entry in s.ask("commands %s" % main["id"])["menus"]:
        if entry["action"] == "UndoAction":
            return plain(entry["path"][-1]), entry["enabled"]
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
    undo = undo_state(s, main)
    for path, title in FORMS:
        form = open_form(s, main, ["Редактор"] + path, title)
        if form is not None:
            cancel(s, form)
    # «Вес выбранных деталей» of «Данные» for the picked pipe; the damping
    # form from the common data's «Дин. расчёты» tab, over the common data.
    form = open_form(s, main, ["Данные", "Измерение", "Вес выбранных деталей"], "Определение веса")
    if form is not None:
        cancel(s, form)
    common = open_form(s, main, ["Данные", "Общие данные..."], "Общие данные расчетной схемы")
    if common is not None:
        tabs = [i for w in s.widgets(common) if w["kind"] == "tabs" for i in w["items"] if plain(i["text"]) == "Дин. расчёты"]
        s.check(bool(tabs), "the common data has the tab «Дин. расчёты»")
        if tabs:
            s.click(tabs[0]["x"] + tabs[0]["w"] // 2, tabs[0]["y"] + tabs[0]["h"] // 2)
            s.click_widget(s.find(common, kind="button", text=r"^\.\.\.$"))
            damping = placed(s, s.window(title="^Параметры демпфирования$", modal=True, timeout=15),
                             "«...» of «Дин. расчёты»")
            cancel(s, damping)
        cancel(s, common)
    s.check(undo is not None and undo_state(s, main) == undo,
            "the cancelled forms left the undo command as it was: %r" % (undo,))


def placed(s, form, how):
    frame = form["frame"]
    middle = (frame["x"] + frame["w"] // 2, frame["y"] + frame["h"] // 2)
    s.check(on_screen(frame) and abs(middle[0] - 640) <= 40 and abs(middle[1] - 400) <= 60,
            "%s opens «%s» in the middle of the screen: %dx%d%+d%+d" % (
                how, form["title"], frame["w"], frame["h"], frame["x"], frame["y"]))
    return form


def open_form(s, main, path, title):
    s.menu(main, path)
    how = "«%s»" % " > ".join(path)
    try:
        return placed(s, s.window(title="^%s$" % title, modal=True, timeout=15), how)
    except JourneyFailure:
        s.check(False, "%s opens «%s»" % (how, title))
        s.key("Escape")
        return None


def cancel(s, form):
    s.click_widget(s.find(form, kind="button", text="^Отмена$"))
    s.gone(form)
    time.sleep(0.3)

if __name__ == "__main__":
    main_of("dataforms", journey)
