#!/usr/bin/env python3
"""The pipeline window as a user meets it: after F5 the summary tables offer
the static tables and move one by double click; after Esc a click on a pipe
selects it and a double click opens its page; a value edited there is one undo step;
after a result view «Исходный трубопровод» returns to editing; F5 to F9 each
leave the window on the input model as the run ends, and the modes of F6 are
shown by «Визуализация собственных форм колебаний»."""
import sys

sys.dont_write_bytecode = True  # nothing is left in the checkout

import re
import time

from harness import JourneyFailure, main_of, on_screen, plain, wait_for
from runs import finish_run

RUNS = ["F6", "F7", "F8", "F9"]


def main_window(s):
    return s.window(cls="TMainForm", timeout=60)


def view_of(s, main):
    def ready():
        views = [v for v in s.views() if v["window"] == main["id"]]
        return views[0] if views and v_ok(views[0]) else None

    def v_ok(v):
        return v["w"] > 100 and v["h"] > 100
    holder = []
    wait_for(lambda: holder.append(ready()) or holder[-1] is not None, 30, "the project view", s)
    return holder[-1]


def pipes(s, view):
    hits = s.ask("hits %s 8" % view["id"])["hits"]
    return [h for h in hits if re.search(r"Pipe|Straight|Труб", h["type"]) and h["count"] >= 2]


def element_names(s, main):
    """The toolbar lists' texts: the selected run, element and node as named."""
    return [plain(w.get("text", "")) for w in s.widgets(main) if w["kind"] == "combo"]


def panel_texts(s):
    return [plain(w.get("text", "")) for w in s.widgets("ControlToolbar")
            if w["kind"] in ("label", "edit", "combo", "group", "button")]


def journey(s):
    s.start()
    main = main_window(s)
    view = view_of(s, main)
    s.screenshot("01-opened")
    # The pipe edition's icon: its blue ground.
    ground = s.icon_ground(main)
    s.check(ground is not None and all(abs(a - b) <= 8 for a, b in zip(ground, (0x15, 0x65, 0xC0))),
            "the main window shows the pipe edition's icon (its ground %r)" % (ground,))
    s.activate(main)

    # F5: the static run; its end leaves the input model shown, and the
    # stresses come up from the results menu.
    s.click(view["x"] + view["w"] // 2, view["y"] + 10)
    s.key("F5")
    finish_run(s)
    stays_on_model(s, main, "F5")
    show_stresses(s, main)
    shows_result(s, main, "F5", "ПОСТ-СТАЦ")
    s.screenshot("02-after-F5")
    summary_tables(s, main)

    # In the result a click sets value marks; Esc leaves it for editing, where a
    # click on a pipe selects it and the input panel names it.
    s.activate(main)
    s.key("Escape")
    try:
        wait_for(lambda: not view_of(s, main)["caption"].startswith("ПОСТ-СТАЦ"), 10, "Esc to leave the result", s)
        s.check(True, "after F5 Esc leaves the result (caption %r)" % view_of(s, main)["caption"].split("\n")[0])
    except JourneyFailure as error:
        s.check(False, str(error))
    view = view_of(s, main)
    found = pipes(s, view)
    if not found:
        raise JourneyFailure("no pipe under the view: %s" % [h["type"] for h in s.ask("hits %s 8" % view["id"])["hits"]][:20])
    pipe = max(found, key=lambda h: h["count"])
    before = panel_texts(s)
    s.click(pipe["x"], pipe["y"])
    time.sleep(0.5)
    selected = []

    def picked():
        hits = [h for h in pipes(s, view_of(s, main)) if h["selected"]]
        selected[:] = hits
        return bool(hits)
    try:
        wait_for(picked, 10, "the pipe selected by a click", s)
    except JourneyFailure as error:
        s.check(False, str(error))
    s.screenshot("03-pipe-clicked")
    s.check(bool(selected), "after F5 a click on a pipe selects it")
    names = element_names(s, main)
    s.check(any(re.search(r"\(труба\)", n) for n in names) and panel_texts(s) != before,
            "after F5 the clicked pipe is named (%s) and the input panel shows it" % names)

    # Its page opens by double click: a window of its own, or its sheet on the
    # input panel's «Детали» tab.
    page = open_page(s, main, pipe)
    s.check(page is not None, "a double click on the pipe opens its page (%s)" % (page or {}).get("title"))
    if page is not None:
        s.screenshot("04-pipe-page")
        edit_and_undo(s, main, page, pipe)

    # A result view, then «Исходный трубопровод»: a click selects again.
    show_stresses(s, main)
    s.screenshot("05-stress-view")
    source = [t for t in s.ask("commands %s" % main["id"])["tools"] if plain(t["text"]) == "Исходный трубопровод"]
    if not source:
        raise JourneyFailure("no «Исходный трубопровод» button")
    s.click_widget(source[0])
    wait_for(lambda: view_of(s, main)["caption"].startswith("Исходный"), 10, "the source pipeline shown", s)
    s.screenshot("06-source-view")
    view = view_of(s, main)
    others = [h for h in pipes(s, view) if h["number"] != pipe["number"]]
    target = max(others or found, key=lambda h: h["count"])
    s.click(target["x"], target["y"])
    try:
        wait_for(lambda: any(h["selected"] and h["number"] == target["number"] for h in pipes(s, view_of(s, main))),
                 10, "a pipe selected after the source view", s)
        s.check(True, "after «Исходный трубопровод» a click selects pipe %d" % target["number"])
    except JourneyFailure as error:
        s.check(False, str(error))
    s.screenshot("07-source-pipe-selected")

    # F6 to F9: each run ends on the input model; the modes are shown on request.
    for key in RUNS:
        s.activate(main)
        s.click(view["x"] + 5, view["y"] + view["h"] - 5)
        s.key(key)
        finish_run(s)
        stays_on_model(s, main, key)
        s.screenshot("%02d-after-%s" % (8 + RUNS.index(key), key))
        if key == "F6":
            show_display(s, main, "FormViewAction", "ПОСТ-ФОРМ")
            shows_result(s, main, key, "ПОСТ-ФОРМ")


def stays_on_model(s, main, key):
    """A finished run leaves the window on the input model."""
    time.sleep(1.0)
    caption = view_of(s, main)["caption"]
    s.check(caption.startswith("Исходный"),
            "%s ends with the input model shown (caption %r)" % (key, caption.split("\n")[0]))


def show_display(s, main, action, caption):
    """A result display from its menu entry, its dialog answered OK."""
    s.activate(main)
    entries = [e for e in s.ask("commands %s" % main["id"])["menus"] if e["action"] == action]
    if not entries:
        raise JourneyFailure("no menu entry %s" % action)
    s.menu(main, [plain(t) for t in entries[0]["path"]])
    dialog = s.window(modal=True, cls=r"(?!TMainForm).*", timeout=20)
    s.click_widget(s.find(dialog, kind="button", text="^(OK|ОК)$"))
    s.gone(dialog)
    wait_for(lambda: view_of(s, main)["caption"].startswith(caption), 20, "%s shown" % caption, s)


def show_stresses(s, main):
    show_display(s, main, "StressViewAction", "ПОСТ-СТАЦ")


def summary_tables(s, main):
    """«Сводные таблицы (СТАЦ)» opens the composer on the screen; a double click
    moves «Исходные данные» to the chosen tables and «<<» returns it to its place."""
    s.activate(main)
    tools = [t for t in s.ask("commands %s" % main["id"])["tools"] if plain(t["text"]) == "Сводные таблицы (СТАЦ)"]
    if not tools:
        raise JourneyFailure("no «Сводные таблицы (СТАЦ)» button")
    s.click_widget(tools[0])
    try:
        dialog = s.window(title=r"^Сводные таблицы \(СТАЦ\)", timeout=10)
    except JourneyFailure:
        # Under load the first click can land while the window still settles
        # after the run; the composer is modal, so a second click opens no second one.
        s.activate(main)
        s.click_widget(tools[0])
        dialog = s.window(title=r"^Сводные таблицы \(СТАЦ\)", timeout=30)
    s.screenshot("02a-summary-tables")
    s.check(on_screen(dialog["frame"]), "the summary tables lie on the screen (%s)" % dialog["frame"])

    def texts(name):
        return [plain(i["text"]) for i in s.find(dialog, kind="list", name=name)["items"]]
    offered = texts("lbSource")
    s.check("Исходные данные" in offered and not texts("lbTarget"),
            "the composer offers «Исходные данные» among %d tables and has none chosen" % len(offered))
    if "Исходные данные" in offered:
        entry = [i for i in s.find(dialog, kind="list", name="lbSource")["items"]
                 if plain(i["text"]) == "Исходные данные"][0]
        s.click_widget(entry, double=True)
        try:
            wait_for(lambda: texts("lbTarget") == ["Исходные данные"], 10, "the table chosen", s)
            s.check("Исходные данные" not in texts("lbSource"), "a double click moves «Исходные данные» to the chosen list")
        except JourneyFailure as error:
            s.check(False, str(error))
        s.click_widget(s.find(dialog, kind="button", name="DelAllBtn"))
        try:
            wait_for(lambda: texts("lbSource") == offered and not texts("lbTarget"), 10, "the table returned", s)
            s.check(True, "«<<» returns the table to its place in the offered list")
        except JourneyFailure as error:
            s.check(False, str(error))
    s.click_widget(s.find(dialog, kind="button", name="CloseBtn"))
    s.gone(dialog)


def shows_result(s, main, key, caption):
    """The run's end shows its own result: its caption and a legend of its values."""
    shown = []

    def own():
        v = view_of(s, main)
        shown[:] = [v]
        return v["caption"].startswith(caption) and len(v["legend"]) > 2
    try:
        wait_for(own, 8, "%s's result shown" % key, s)
        s.check(True, "%s shows %r with legend %s" % (key, shown[0]["caption"].split("\n")[0], shown[0]["legend"][:3]))
    except JourneyFailure:
        s.check(False, "%s shows its own result as the run ends: caption %r, legend %s" % (
            key, shown[0]["caption"].split("\n")[0] if shown else "", shown[0]["legend"][:4] if shown else []))


ROW = "Толщина стенки"


def row_editor(s, row_text):
    """Opens the in-place editor of a row of the panel's attribute box; the editor."""
    boxes = [w for w in s.widgets("ControlToolbar") if w["class"] == "TAttributeBox"]
    rows = [i for b in boxes for i in b["items"] if plain(i["text"]) == row_text]
    if not rows:
        return None
    row = rows[0]
    x, y = row["x"] + int(row["w"] * 0.7), row["y"] + row["h"] // 2
    s.click(x, y)
    time.sleep(0.3)
    s.click(x, y, double=True)
    holder = []

    def editor():
        for w in s.widgets("ControlToolbar"):
            if w["kind"] == "edit" and w["enabled"] and abs(w["y"] - row["y"]) < row["h"]:
                return w
        return None
    try:
        wait_for(lambda: holder.append(editor()) or holder[-1] is not None, 5, "the editor of %r" % row_text, s)
    except JourneyFailure:
        return None
    return holder[-1]


def read_row(s, main, pipe):
    """The row's value as its editor shows it after the page is brought up again."""
    s.activate(main)
    field = row_editor(s, ROW) if details_tab(s) == "Детали" else None
    if field is None:
        if open_page(s, main, pipe, fresh=False) is None:
            return None
        field = row_editor(s, ROW)
    if field is None:
        return None
    s.key("Escape")
    time.sleep(0.3)
    return field.get("text", "").strip()


def edit_and_undo(s, main, page, pipe):
    """Edits the pipe's wall on its page; one Ctrl+Z restores it."""
    field = row_editor(s, ROW)
    if not s.check(field is not None and _num(field.get("text")) is not None,
                   "the pipe's page edits %r in place (%s)" % (ROW, field and field.get("text"))):
        return
    old = field["text"].strip()
    new = str(round(float(old.replace(",", ".")) + 1.5, 3))
    s.key("ctrl+a")
    s.type(new)
    s.key("Return")
    time.sleep(0.5)
    reopened = read_row(s, main, pipe)
    s.check(_num(reopened) == _num(new),
            "the edited value %s -> %s stands in the page (read back %r)" % (old, new, reopened))
    s.activate(main)
    s.key("ctrl+z")
    time.sleep(0.5)
    restored = read_row(s, main, pipe)
    s.check(_num(restored) == _num(old), "one undo step restores %s (read back %r)" % (old, restored))


def _num(text):
    try:
        return round(float(str(text).replace(",", ".")), 3)
    except ValueError:
        return None


def details_tab(s):
    for w in s.widgets("ControlToolbar"):
        if w["kind"] == "tabs" and 0 <= w["current"] < len(w["items"]):
            return plain(w["items"][w["current"]]["text"])
    return None


def open_page(s, main, pipe, fresh=True):
    """Double clicks the pipe; the window or panel its page stands in, or None."""
    for w in s.windows():
        if w["modal"] and w["class"] != "TMainForm":
            s.key("Escape")
            s.gone(w)
    s.activate(main)
    before = {w["id"] for w in s.windows()}
    panel_before = panel_texts(s)
    if details_tab(s) == "Детали":
        # Off the sheet first, so that the double click is what brings it.
        s.click(pipe["x"], pipe["y"])
        time.sleep(0.3)
    s.click(pipe["x"], pipe["y"], double=True)
    holder = []

    def opened():
        for w in s.windows():
            if w["id"] not in before and not w["popup"] and w["class"] != "QMenu":
                return w
        if details_tab(s) == "Детали" and (panel_texts(s) != panel_before or not fresh):
            return {"id": "ControlToolbar", "title": "«Детали» of the input panel", "panel": True}
        return None
    try:
        wait_for(lambda: holder.append(opened()) or holder[-1] is not None, 10, "the pipe's page", s)
    except JourneyFailure:
        return None
    return holder[-1]


if __name__ == "__main__":
    main_of("pipeline", journey)
