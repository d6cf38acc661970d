#!/usr/bin/env python3
"""The result graph of a section as a user meets it on the example: after F6
and its mode shapes shown «Графики результатов» stays grey (mode shapes have no steps to draw); after
F9, with the displacements shown and a section picked with «Выбор сечений»,
it opens a graph window among the main window's children. The series the
window saves with its own «Сохранить...» are the section's displacements
over the time steps, as «Экспорт результатов (ДИН)» writes them for the same
section."""
import sys

sys.dont_write_bytecode = True  # nothing is left in the checkout

import os
import re
import time

from harness import JourneyFailure, main_of, plain, wait_for
from pipeline import main_window, pipes, show_display, stays_on_model, view_of
from runs import finish_run


def command(s, main, action):
    """The menu entry of the action: its path as read, and its state."""
    for entry in s.ask("commands %s" % main["id"])["menus"]:
        if entry["action"] == action:
            return entry
    return None


def tool(s, main, action):
    for entry in s.ask("commands %s" % main["id"])["tools"]:
        if entry["action"] == action:
            return entry
    raise JourneyFailure("no toolbar button %s" % action)


def run_key(s, main, key):
    view = view_of(s, main)
    s.activate(main)
    s.click(view["x"] + 5, view["y"] + view["h"] - 5)
    s.key(key)
    finish_run(s)
    stays_on_model(s, main, key)


def type_into_file_dialog(s, path):
    dialog = s.window(cls="QFileDialog", timeout=20)
    s.activate(dialog)
    edit = s.find(dialog, kind="edit", name="fileNameEdit")
    s.click_widget(edit)
    s.key("ctrl+a")
    s.type(path)
    s.key("Return")
    s.gone(dialog)


def pick_section(s, main):
    """«Выбор сечений», then a click on the longest pipe drawn."""
    s.activate(main)
    s.click_widget(tool(s, main, "SelectSectionAction"))
    time.sleep(0.3)
    found = pipes(s, view_of(s, main))
    if not found:
        raise JourneyFailure("no pipe under the view")
    pipe = max(found, key=lambda h: h["count"])
    s.click(pipe["x"], pipe["y"])


def saved_series(path):
    """The graph window's text: a title line, then "x y" per point, per series."""
    series = []
    with open(path, encoding="cp1251") as f:
        for line in f:
            line = line.rstrip("\n")
            numbers = line.split()
            try:
                point = [float(v) for v in numbers]
            except ValueError:
                point = None
            if point is not None and len(point) == 2:
                series[-1][1].append(point)
            else:
                series.append((line.strip(), []))
    return series


def exported_rows(path):
    """The rows of an export table: step, abscissa and six values."""
    head, rows = [], []
    with open(path, encoding="cp1251") as f:
        for line in f:
            try:
                values = [float(v) for v in line.split()]
            except ValueError:
                values = None
            if values and len(values) == 8:
                rows.append(values)
            elif line.strip():
                head.append(line.strip())
    return head, rows


def journey(s):
    s.start()
    main = main_window(s)
    view_of(s, main)
    exports = os.path.join(s.folder, "work", "exports")
    os.makedirs(exports)

    # A section picked on the source model, then F6: still grey.
    pick_section(s, main)
    time.sleep(0.5)
    run_key(s, main, "F6")
    show_display(s, main, "FormViewAction", "ПОСТ-ФОРМ")
    entry = command(s, main, "ShowDiagramAction")
    s.check(entry is not None and not entry["enabled"],
            "after F6 «Графики результатов» is grey: mode shapes have no steps (%s)" % entry)

    # F9, the displacements, and a section picked with «Выбор сечений».
    run_key(s, main, "F9")
    s.activate(main)
    displ = command(s, main, "DisplViewAction")
    s.menu(main, [plain(t) for t in displ["path"]])
    dialog = s.window(modal=True, cls=r"(?!TMainForm).*", timeout=20)
    s.click_widget(s.find(dialog, kind="button", text="^(OK|ОК)$"))
    s.gone(dialog)
    wait_for(lambda: re.search(r"ПОСТ-ДИН.*Перемещ", view_of(s, main)["caption"], re.S), 20,
             "the dynamic displacements shown", s)
    s.screenshot("01-displacements")
    pick_section(s, main)
    wait_for(lambda: command(s, main, "ShowDiagramAction")["enabled"], 10, "«Графики результатов» enabled", s)

    diagram = command(s, main, "ShowDiagramAction")
    s.menu(main, [plain(t) for t in diagram["path"]])
    holder = []

    def graph_shown():
        m = main_window(s)
        holder[:] = [m]
        return "[График]" in m["title"]
    try:
        wait_for(graph_shown, 20, "the graph window", s)
    except JourneyFailure as error:
        s.check(False, "after F9 «Графики результатов» opens the graph window (title %r): %s"
                % (holder[0]["title"] if holder else "", error))
        return
    s.check(True, "after F9 «Графики результатов» opens «График» among the main window's children (%s)"
            % holder[0]["title"])
    s.screenshot("02-graph")
    widgets = s.widgets(main)
    foot = [plain(w.get("text", "")) for w in widgets if w["kind"] == "label" and "Участок №" in w.get("text", "")]
    s.check(bool(foot), "the graph's foot names the section (%s)" % foot)

    # The window's own «Параметры» → «Сохранить...».
    params = [w for w in widgets if w["kind"] == "button" and plain(w.get("text", "")) == "Параметры"]
    if not params:
        raise JourneyFailure("no «Параметры» button on the graph window")
    s.click_widget(params[0])
    popup = []

    def save_item():
        for w in s.windows():
            if w["class"] == "QMenu":
                for entry in s.widgets(w):
                    for item in entry.get("items", []):
                        if plain(item["text"]) == "Сохранить...":
                            popup[:] = [item]
                            return True
        return False
    wait_for(save_item, 10, "«Сохранить...» of the graph", s)
    s.click_widget(popup[0])
    graph_text = os.path.join(s.folder, "work", "graph.txt")
    type_into_file_dialog(s, graph_text)
    wait_for(lambda: os.path.exists(graph_text) and os.path.getsize(graph_text) > 0, 10, "the saved series", s)
    series = saved_series(graph_text)
    titles = [t for t, _ in series]
    s.check(titles[:3] == ["По X, мм", "По Y, мм", "По Z, мм"] and all(len(p) > 2 for _, p in series[:3]),
            "the graph holds the three displacements over %s steps (%s)" % ([len(p) for _, p in series], titles))

    # Closed by its own «Закрыть», the project window comes back with its menus.
    close = [w for w in s.widgets(main) if w["kind"] == "button" and plain(w.get("text", "")) == "Закрыть"]
    if close:
        s.click_widget(close[0])
    wait_for(lambda: "[График]" not in main_window(s)["title"], 10, "the graph window to close", s)

    export = command(s, main, "ExportDynAction")
    if export is None or not export["enabled"]:
        raise JourneyFailure("«Экспорт результатов (ДИН)» is not offered: %s" % export)
    s.menu(main, [plain(t) for t in export["path"]])
    type_into_file_dialog(s, exports)
    table = os.path.join(exports, "dyn_displace.txt")
    wait_for(lambda: os.path.exists(table) and os.path.getsize(table) > 0, 20, "the exported displacements", s)
    head, rows = exported_rows(table)
    if not rows or len(series) < 3:
        raise JourneyFailure("nothing to compare: %d rows, %d series" % (len(rows), len(series)))
    # The same section: its number and run in both.
    graph_foot = re.search(r"Участок №(\d+) \((\d+) - (\d+)\), сечение (\d+)", foot[0] if foot else "")
    table_head = re.search(r"в сечении (\d+).*участок №(\d+) \( (\d+) - (\d+) \)", " ".join(head))
    s.check(graph_foot is not None and table_head is not None
            and graph_foot.group(4, 1, 2, 3) == table_head.groups(),
            "the graph and the export are of one section (%s / %s)" % (foot, head[-1:]))
    # The table keeps six decimals, the graph's text six digits.
    worst = 0.0
    count = min(len(rows), len(series[0][1]))
    for k in range(3):
        for i in range(count):
            x, y = series[k][1][i]
            time_, value = rows[i][1], rows[i][2 + k]
            worst = max(worst, abs(y - value) / (6e-7 + 1e-5 * abs(value)), abs(x - time_) / (6e-7 + 1e-5 * abs(time_)))
    s.check(count == len(rows) == len(series[0][1]) and worst <= 1.0 and any(abs(r[4]) > 1e-3 for r in rows),
            "the graph's %d points are the exported displacements of the section (worst difference %.2f of the "
            "rounding)" % (count, worst))

if __name__ == "__main__":
    main_of("resultgraph", journey)
