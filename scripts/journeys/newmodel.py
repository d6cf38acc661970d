#!/usr/bin/env python3
"""A new model's first analysis as a new user makes it: toolbar «Новый»,
«Добавить участок...», its pipe picked from the pipe catalogue the first pipe
opens, its weight and material typed into the «Детали» page, its length (40
diameters) on «Геом.», an anchor at its start, «Файл → Сохранить», F5; the tip's
displacement along Z meets the cantilever's wL⁴/8EI within 1 %."""
import sys

sys.dont_write_bytecode = True  # nothing is left in the checkout

import math
import os
import time

from catalogues import click_cell, grid_of, number, press, visible_rows
from harness import JourneyFailure, main_of, wait_for
from runs import finish_run
from saving import menu_item, modified, save_dialog, settled_main_window, tool

W = 0.1                    # кН/м = N/mm, the pipe's weight per length
E = 200000.0               # MPa
SLENDER = 40.0             # length over diameter: shear adds about 0.2 %
KMAT = 1.1                 # the overload factor on the material's weight, as a new pipe has it


def grid(s):
    for w in s.widgets("ControlToolbar"):
        if w["kind"] == "list":
            return w
    raise JourneyFailure("no property grid on the input panel")


def find_row(s, text):
    """The grid's row of the caption, scrolled into sight."""
    for _ in range(15):
        g = grid(s)
        for item in g["items"]:
            if item["text"] == text and g["y"] <= item["y"] and item["y"] + item["h"] <= g["y"] + g["h"] - 4:
                return g, item
        s.xdo("mousemove", g["x"] + 40, g["y"] + g["h"] // 2)
        s.xdo("click", 5)  # the wheel down
        time.sleep(0.2)
    raise JourneyFailure("no row %r on the page" % text)


def set_row(s, text, value):
    g, row = find_row(s, text)
    s.click(g["x"] + 200, row["y"] + row["h"] // 2)
    time.sleep(0.3)
    s.key("ctrl+a")
    s.type(value)
    s.key("Return")
    time.sleep(0.4)


def expand(s, text):
    g, row = find_row(s, text)
    s.click(row["x"] + 5, row["y"] + row["h"] // 2, double=True)
    time.sleep(0.5)


def tab(s, caption):
    tabs = [w for w in s.widgets("ControlToolbar") if w["kind"] == "tabs"]
    items = [i for t in tabs for i in t["items"] if i["text"] == caption]
    if not items:
        raise JourneyFailure("no tab %r on the input panel" % caption)
    s.click(items[0]["x"] + items[0]["w"] // 2, items[0]["y"] + items[0]["h"] // 2)
    time.sleep(0.8)


def pick_pipe(s):
    """The pipe catalogue's first table and the second row on screen: its
    outer diameter and wall, in mm."""
    browser = s.window(title="Выбор из БД по трубам", modal=True, timeout=20)
    cells, _ = grid_of(s, browser)
    click_cell(s, cells[(0, 0)])
    press(s, browser, "^(OK|ОК)$")
    editor = s.window(modal=True, cls="TDetailAttribDlg", timeout=20)
    cells, table = grid_of(s, editor)
    rows = visible_rows(cells, table)
    if len(rows) < 2:
        raise JourneyFailure("the pipe table shows %d rows" % len(rows))
    row = rows[1]
    d, t = number(cells[(row, 1)]["text"]), number(cells[(row, 2)]["text"])
    if not d or not t:
        raise JourneyFailure("no sizes in the picked row: %r %r" % (cells[(row, 1)]["text"], cells[(row, 2)]["text"]))
    click_cell(s, cells[(row, 0)])
    press(s, editor, "^(OK|ОК)$")
    s.gone(editor)
    s.gone(browser)
    return d, t


def journey(s):
    s.start()
    main = settled_main_window(s)
    s.click_widget(tool(s, main, "NewDocumentAction"))
    wait_for(lambda: "Без имени" in settled_main_window(s)["title"], 20, "the untitled project", s)
    s.click_widget(tool(s, main, "AddSEAction"))
    dialog = s.window("Новый участок")
    s.click_widget(s.find(dialog, kind="button", text="^OK$"))
    s.gone(dialog)
    D, S = pick_pipe(s)
    L = round(SLENDER * D)

    # The pipe's weight and a material typed in.
    s.click_widget(tool(s, main, "OutputWndAction"))  # room for the page
    tab(s, "Детали")
    set_row(s, "Материала", "%g" % W)
    expand(s, "Материал")
    set_row(s, "Коэффициент линейного расширения", "0.000012")
    set_row(s, "Модуль упругости в холодном состоянии", "%g" % E)
    set_row(s, "Модуль упругости в рабочем состоянии", "%g" % E)
    set_row(s, "Мин. зн. временного сопротивления при расчётной температуре", "400")
    set_row(s, "Мин. зн. предела текучести при расчётной температуре", "250")
    expand(s, "Циклика")
    set_row(s, "Допускаемая амплитуда напряжений", "300")
    # Its length along X.
    tab(s, "Геом.")
    edit = s.find("ControlToolbar", kind="edit", name="EditX")
    s.click_widget(edit)
    s.key("ctrl+a")
    s.type("%g" % L)
    s.key("Return")
    wait_for(lambda: s.find("ControlToolbar", kind="edit", name="EditL").get("text") == "%g" % L, 10,
             "the pipe's length", s)
    # The anchor at the run's start, the current node.
    s.click_widget(tool(s, main, "AddMertvOporAction"))
    page = s.window(cls="TFrameDlg")
    s.click_widget(s.find(page, kind="button", text="^OK$"))
    s.gone(page)

    # «Файл → Сохранить» names the project; then F5.
    s.check(menu_item(s, main, "SaveAction")["enabled"], "«Файл → Сохранить» is enabled for the new model")
    path = os.path.join(s.folder, "work", "beam.kep")
    s.menu(main, ["Файл", "Сохранить"])
    save_dialog(s, path)
    wait_for(lambda: os.path.exists(path) and not modified(s, main), 20, "the new model saved", s)
    view = [v for v in s.views() if v["window"] == main["id"]][0]
    s.activate(main)
    s.click(view["x"] + view["w"] // 2, view["y"] + 10)
    s.key("F5")
    finish_run(s)

    # The displacements along Z of the first stage, the weight's.
    s.click_widget(tool(s, main, "DisplViewAction"))
    choice = s.window(cls="TDisplForm")
    stages = s.find(choice, kind="list", name="ListBox")
    first = stages["items"][0]
    s.click(first["x"] + 20, first["y"] + first["h"] // 2)
    s.click_widget(s.find(choice, kind="combo", name="cbParam"))
    time.sleep(0.5)
    for _ in range(3):
        s.key("Down")
    s.key("Return")
    wait_for(lambda: s.find(choice, kind="combo", name="cbParam").get("text") == "По Z", 10, "«По Z»", s)
    s.click_widget(s.find(choice, kind="button", name="OkBtn"))
    s.gone(choice)
    shown = []

    def along_z():
        v = [v for v in s.views() if v["window"] == main["id"]][0]
        shown[:] = [v]
        return "по оси Z" in v["caption"]
    wait_for(along_z, 20, "the displacements along Z", s)
    tip = shown[0]["valueMin"]
    inertia = math.pi / 64.0 * (D ** 4 - (D - 2 * S) ** 4)
    expected = KMAT * W * L ** 4 / (8.0 * E * inertia)
    s.check(abs(abs(tip) - expected) <= 0.01 * expected,
            "the tip's displacement %.3f mm meets wL^4/8EI = %.3f mm within 1 %% (pipe %gx%g)" % (tip, expected, D, S))
    s.check(tip < 0, "the tip goes down under the weight (%.3f mm)" % tip)


if __name__ == "__main__":
    main_of("newmodel", journey)
