#!/usr/bin/env python3
"""The shipped catalogues as a user meets them: each of the pipes, elbows,
reducers and tees opens from «Файл» > «Базы данных» listing the entry of its
standard; then on the model's pipe, elbow, tee and a pipe made a reducer
the page's «Выбор из БД» takes a row of that catalogue, and the page shows
the row's sizes."""
import sys

sys.dont_write_bytecode = True  # nothing is left in the checkout

import re
import time

from harness import JourneyFailure, main_of, plain, wait_for
from pipeline import details_tab, main_window, open_page, view_of

# menu text, the entry's document, the browser's title when picking
CATALOGUES = [
    ("БД по трубам", "ГОСТ 8732-78"),
    ("БД по отводам", "ГОСТ 17375-2001"),
    ("БД по переходам", "ГОСТ 17378-2001"),
    ("БД по тройникам", "ГОСТ 17376-2001"),
]

PIPE, ELBOW, REDUCER = r"TPipe", r"TElbow", r"TReducer"

# kind, the catalogue, the editor's columns (0-based, the layout's order) and
# the page's rows that show them, in order
PICKS = [
    # The ends as the reducer lies: the row's larger end where the run's
    # pipes say, so either way round.
    ("reducer", "БД по переходам",
     [(9, "Начальный"), (11, "Конечный"), (10, "Начальная"), (12, "Конечная")]),
    ("tee", "БД по тройникам",
     [(9, "Наружный диаметр"), (10, "Толщина стенки"), (13, "Длина"), (11, "Наружный диаметр"),
      (12, "Толщина стенки"), (14, "Длина (от оси)")]),
    ("pipe", "БД по трубам",
     [(1, "Наружный диаметр"), (2, "Толщина стенки")]),
    ("elbow", "БД по отводам",
     [(11, "Радиус"), (6, "Наружный диаметр"), (7, "Толщина стенки")]),
]


def number(text):
    try:
        return round(float(str(text).replace(",", ".").split()[0]), 3)
    except (ValueError, IndexError):
        return None


def modal(s, title, timeout=20):
    return s.window(title=title, modal=True, timeout=timeout)


def grid_of(s, window):
    """The window's table: {(row, column): cell item}."""
    for w in s.widgets(window):
        if w["kind"] == "list" and w.get("name") == "Table":
            return {(i["row"], i["column"]): i for i in w["items"]}, w
    raise JourneyFailure("no table in %r" % window["title"])


def visible_rows(cells, table):
    rows = sorted({r for (r, c) in cells})
    return [r for r in rows if (r, 0) in cells and cells[(r, 0)]["h"] > 0
            and table["y"] <= cells[(r, 0)]["y"] and cells[(r, 0)]["y"] + cells[(r, 0)]["h"] <= table["y"] + table["h"]]


def click_cell(s, cell):
    s.click(cell["x"] + min(cell["w"] // 2, 20), cell["y"] + cell["h"] // 2)


def press(s, window, text):
    s.press_button(s.find(window, kind="button", text=text))


def open_from_menu(s, main, caption, document):
    s.menu(main, ["Файл", "Базы данных", caption])
    browser = modal(s, "Редактирование " + caption)
    cells, _ = grid_of(s, browser)
    texts = [plain(c["text"]) for c in cells.values()]
    s.check(document in texts, "«%s» from the menu lists the entry of %s (%s)" % (caption, document, texts[:6]))
    s.screenshot("menu-" + re.sub(r"\W+", "_", caption))
    press(s, browser, "^Закрыть$")
    s.gone(browser)


def page_rows(s, root):
    """The attribute boxes' rows under the root: [(name, value)] in line order."""
    rows = []
    for box in [w for w in s.widgets(root) if w["class"] == "TAttributeBox"]:
        for item in sorted(box["items"], key=lambda i: i["row"]):
            rows.append((plain(item["text"]), item.get("value", ""), item))
    return rows


def catalogue_button(s, root):
    """Brings the page's «Выбор из БД» line into sight, selects it and clicks
    the button it shows."""
    for _ in range(15):
        widgets = s.widgets(root)
        boxes = [w for w in widgets if w["class"] == "TAttributeBox"]
        lines = [(b, i) for b in boxes for i in b["items"] if plain(i["text"]) == "Выбор из БД"]
        if not lines:
            raise JourneyFailure("no «Выбор из БД» on the page")
        box, line = lines[0]
        # Seen where both the box and the window (the panel scrolls the box whole) show it.
        top = max(box["y"], widgets[0]["y"])
        bottom = min(box["y"] + box["h"], widgets[0]["y"] + widgets[0]["h"]) - 4
        if top <= line["y"] and line["y"] + line["h"] <= bottom:
            break
        # The wheel over a scroll bar: the box's own (at its right edge)
        # where the box cuts the line off, else the panel's beside the box,
        # which holds the box whole.
        right = box["x"] + box["w"]
        inside = box["y"] <= line["y"] and line["y"] + line["h"] <= box["y"] + box["h"]
        x = (right + widgets[0]["x"] + widgets[0]["w"]) // 2 if inside else right - 6
        s.click(x, (top + bottom) // 2, button=5 if line["y"] > top else 4)
        time.sleep(0.1)
    else:
        raise JourneyFailure("«Выбор из БД» stays out of sight")
    s.click(line["x"] + int(line["w"] * 0.7), line["y"] + line["h"] // 2)
    holder = []

    def button():
        for w in s.widgets(root):
            if w["kind"] == "button" and w["enabled"] and abs(w["y"] + w["h"] / 2 - (line["y"] + line["h"] / 2)) < line["h"]:
                return w
        return None
    wait_for(lambda: holder.append(button()) or holder[-1] is not None, 5, "the «Выбор из БД» button", s)
    s.click_widget(holder[-1])


def element_of(s, main, pattern, exclude=()):
    view = view_of(s, main)
    hits = s.ask("hits %s 8" % view["id"])["hits"]
    found = [h for h in hits if re.search(pattern, h["type"]) and h["count"] >= 2 and h["number"] not in exclude]
    if not found:
        raise JourneyFailure("no %s under the view: %s" % (pattern, sorted({h["type"] for h in hits})))
    return max(found, key=lambda h: h["count"])


def page_root(page):
    return "ControlToolbar" if page.get("panel") else page["id"]


def page_of(s, main, kind, pattern):
    hit = element_of(s, main, pattern)
    page = open_page(s, main, hit)
    if page is None and details_tab(s) == "Детали":
        # The sheet showed this element's page already: the double click
        # changed nothing on it.
        word = {"pipe": "(труба)", "elbow": "(отвод)"}[kind]
        if word in combos(s, main)[1]["text"]:
            page = {"id": "ControlToolbar", "panel": True}
    if page is None:
        raise JourneyFailure("the %s's page did not open" % kind)
    return page_root(page)


def pick(s, main, kind, caption, columns, root):
    catalogue_button(s, root)
    browser = modal(s, "Выбор из " + caption)
    cells, table = grid_of(s, browser)
    click_cell(s, cells[(0, 0)])
    press(s, browser, "^(OK|ОК)$")
    editor = s.window(modal=True, cls="TDetailAttribDlg", timeout=20)
    cells, table = grid_of(s, editor)
    rows = visible_rows(cells, table)
    if len(rows) < 2:
        # The row of the element's own sizes lies beyond the rows the probe
        # lists: Home in the table takes it back to its top.
        s.click(table["x"] + table["w"] // 2, table["y"] + table["h"] // 2)
        time.sleep(0.3)
        s.key("Home")
        time.sleep(0.5)
        cells, table = grid_of(s, editor)
        rows = visible_rows(cells, table)
    if len(rows) < 2:
        raise JourneyFailure("the %s table shows %d rows" % (caption, len(rows)))
    # The second row on screen: not the one the element's own sizes may have preselected.
    row = rows[1]
    wanted = [(number(cells[(row, c)]["text"]), name) for c, name in columns]
    ways = [wanted]
    if kind == "reducer":
        ways.append([(wanted[1][0], wanted[0][1]), (wanted[0][0], wanted[1][1]),
                     (wanted[3][0], wanted[2][1]), (wanted[2][0], wanted[3][1])])
    click_cell(s, cells[(row, 0)])
    s.screenshot("%s-row" % kind)
    press(s, editor, "^(OK|ОК)$")
    s.gone(editor)
    s.gone(browser)
    time.sleep(0.5)
    shown = []

    def in_order(rows_now, expected):
        at = 0
        for value, name in expected:
            while at < len(rows_now) and not (rows_now[at][0] == name and rows_now[at][1] == value):
                at += 1
            if at == len(rows_now):
                return False
            at += 1
        return True

    def shows():
        rows_now = [(n, number(v)) for n, v, _ in page_rows(s, root)]
        shown[:] = rows_now
        return any(in_order(rows_now, way) for way in ways)
    try:
        wait_for(shows, 10, "the %s's page showing the row" % kind, s)
        ok = True
    except JourneyFailure:
        ok = False
    s.screenshot("%s-page" % kind)
    s.check(ok, "the %s's page shows the picked row %s (page: %s)" % (
        kind, wanted, [r for r in shown if r[1] is not None][:16]))
    return ok


def make_reducer(s, main):
    """A pipe of the model made a reducer on its page's kind toolbar; the page's root.
    The pipe is the far one of the run from node 2 to 4: a pipe before it
    takes up the reducer's length."""
    s.activate(main)
    choose(s, main, 0, r"\(2 - 4\)")
    choose(s, main, 1, r"^1 - 2 \(труба\)")
    root = "ControlToolbar"
    if details_tab(s) != "Детали":
        tabs = [w for w in s.widgets(root) if w["kind"] == "tabs"]
        tab = [i for t in tabs for i in t["items"] if plain(i["text"]) == "Детали"]
        if tab:
            s.click(tab[0]["x"] + tab[0]["w"] // 2, tab[0]["y"] + tab[0]["h"] // 2)
    wait_for(lambda: details_tab(s) == "Детали", 5, "the pipe's page on «Детали»", s)
    for _ in range(15):
        tools = [t for t in s.ask("commands %s" % root)["tools"] if t.get("action") == "ReducerAction"]
        if not tools:
            raise JourneyFailure("no «Переход» on the page's toolbar")
        panel = s.widgets(root)[0]
        if tools[0]["y"] >= panel["y"] + 20:
            break
        # The panel was scrolled down to a page's catalogue line: back up.
        boxes = [w for w in s.widgets(root) if w["class"] == "TAttributeBox"]
        right = boxes[0]["x"] + boxes[0]["w"] if boxes else panel["x"] + panel["w"] - 20
        s.click((right + panel["x"] + panel["w"]) // 2, panel["y"] + panel["h"] // 2, button=4)
        time.sleep(0.1)
    s.click_widget(tools[0])
    wait_for(lambda: any(r[0] == "Выбор из БД" for r in page_rows(s, root)) and
             any(re.search(REDUCER, h["type"]) for h in s.ask("hits %s 8" % view_of(s, main)["id"])["hits"]),
             10, "the pipe made a reducer", s)
    return root


def combos(s, main):
    return [w for w in s.widgets(main) if w["kind"] == "combo"]


def choose(s, main, index, pattern):
    """Picks the item matching the pattern in the toolbar's list (run, element, section)."""
    box = combos(s, main)[index]
    s.click(box["x"] + box["w"] - 8, box["y"] + box["h"] // 2)
    holder = []

    def item():
        for w in s.windows():
            if w["class"] == "TSelectList":
                for x in s.widgets(w):
                    if x["kind"] == "list":
                        return next((i for i in x["items"] if re.search(pattern, plain(i["text"]))), None)
        return None
    wait_for(lambda: holder.append(item()) or holder[-1] is not None, 5, "%r in the list" % pattern, s)
    s.click(holder[-1]["x"] + 5, holder[-1]["y"] + holder[-1]["h"] // 2)
    wait_for(lambda: re.search(pattern, combos(s, main)[index]["text"]), 5, "%r chosen" % pattern, s)


def tee_template(s, main):
    """«Тройник» at node 2, where the three runs meet: the first section of a
    run starting there, chosen in the toolbar's lists; the new tee's page."""
    holder = []

    def enabled():
        holder[:] = [t for t in s.ask("commands %s" % main["id"])["tools"]
                     if t.get("action") == "InsTrnAction" and t["enabled"]]
        return bool(holder)
    s.activate(main)
    for run in (r"\(2 - 4\)", r"\(2 - 3\)"):
        choose(s, main, 0, run)
        choose(s, main, 1, r"^0 - 1")
        choose(s, main, 2, r"^0$")
        try:
            wait_for(enabled, 5, "«Тройник» enabled at the node", s)
            break
        except JourneyFailure:
            continue
    if not holder:
        raise JourneyFailure("«Тройник» is not enabled at node 2")
    s.click_widget(holder[0])
    return s.window(title="Тройник-деталь", modal=True, timeout=20)


def journey(s):
    s.start()
    main = main_window(s)
    view_of(s, main)
    s.screenshot("01-opened")
    for caption, document in CATALOGUES:
        open_from_menu(s, main, caption, document)
    for kind, caption, columns in PICKS:
        try:
            if kind == "reducer":
                root = make_reducer(s, main)
            elif kind == "tee":
                page = tee_template(s, main)
                root = page["id"]
            else:
                root = page_of(s, main, kind, PIPE if kind == "pipe" else ELBOW)
            pick(s, main, kind, caption, columns, root)
            if kind == "tee":
                press(s, page, "^(OK|ОК)$")
                s.gone(page)
                # A tee detail at the chosen section shows «Тройник» pressed.
                placed = []

                def pressed():
                    placed[:] = [w for w in s.widgets(main) if w["kind"] == "button" and
                                 w.get("action") == "InsTrnAction" and w["checked"]]
                    return bool(placed)
                try:
                    wait_for(pressed, 5, "the tee detail in the node", s)
                except JourneyFailure:
                    pass
                status = [plain(w.get("text", "")) for w in s.widgets(main) if w["kind"] == "label"]
                s.check(bool(placed) and not any("не удалось вставить тройник" in t for t in status),
                        "the tee of the catalogue row goes into the node (%s)" % [t for t in status if "тройник" in t])
        except JourneyFailure as error:
            s.check(False, "%s: %s" % (kind, error))
            for w in s.windows():
                if w["modal"] and w["class"] != "TMainForm":
                    s.key("Escape")
                    time.sleep(0.3)
    # The pipe page's catalogue opens again on the entry chosen last.
    try:
        root = page_of(s, main, "pipe", PIPE)
        catalogue_button(s, root)
        browser = modal(s, "Выбор из БД по трубам")
        _, table = grid_of(s, browser)
        s.check(table.get("current") == 0,
                "the pipe catalogue opens again on the entry chosen last (current row %s)" % table.get("current"))
        press(s, browser, "^Отмена$")
        s.gone(browser)
    except JourneyFailure as error:
        s.check(False, "the pipe catalogue again: %s" % error)


if __name__ == "__main__":
    main_of("catalogues", journey)
