#!/usr/bin/env python3
"""The summary table «Нагрузки на опорные конструкции» after F5 on the example:
its rows for a load stage are the supports the pipeline window draws, the
anchors on nodes among them, each named once; anchors carry moments, the
hanger and the spring only their vertical force. Before the run the spring,
which stands where an elbow starts, is reached from the view."""
import sys

sys.dont_write_bytecode = True  # nothing is left in the checkout

import glob
import html.parser
import os
import time

from harness import JourneyFailure, main_of, on_screen, wait_for
from runs import finish_run

SUPPORTS = ("TMertvOpor", "TNepodvOpor", "TSlideOpor", "TNaprOpor", "TCommonOpor", "TPodvesk", "TPrug", "TUpOpor",
            "TAmort", "TDamper")


class Tables(html.parser.HTMLParser):
    """The report's tables as lists of rows of cell texts."""

    def __init__(self):
        super().__init__()
        self.tables, self.cell = [], None

    def handle_starttag(self, tag, attrs):
        if tag == "table":
            self.tables.append([])
        elif tag == "tr" and self.tables:
            self.tables[-1].append([])
        elif tag in ("td", "th"):
            self.cell = ""

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self.cell is not None and self.tables and self.tables[-1]:
            self.tables[-1][-1].append(self.cell.strip())
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def tool(s, main, action):
    for entry in s.ask("commands %s" % main["id"])["tools"]:
        if entry["action"] == action:
            return entry
    raise JourneyFailure("no toolbar button %s" % action)


def support_loads(s, main):
    """The composer's «Нагрузки на опорные конструкции» of the static results:
    its header and rows."""
    s.click_widget(tool(s, main, "ReportStacAction"))
    composer = s.window(cls="TReportDlg")
    source = s.find(composer, kind="list", name="lbSource")
    items = [i for i in source["items"] if i["text"] == "Нагрузки на опорные конструкции"]
    if not items:
        raise JourneyFailure("the composer offers no «Нагрузки на опорные конструкции»")
    s.click(items[0]["x"] + 20, items[0]["y"] + items[0]["h"] // 2)
    s.click_widget(s.find(composer, kind="button", name="AddBtn"))
    columns = s.window(cls="TColumnDlg")
    s.click_widget(s.find(columns, kind="button", text="^OK$"))
    s.gone(columns)
    s.click_widget(s.find(composer, kind="button", name="ViewBtn"))
    found = []
    wait_for(lambda: found.extend(glob.glob(os.path.join(s.folder, "runtime", "*", "Reports", "ST_*.html"))) or found,
             60, "the report", s)
    wait_for(lambda: "Reports" in s.window(cls="TMainForm")["title"], 30, "the report's window", s)
    time.sleep(0.5)
    parser = Tables()
    with open(found[0], encoding="cp1251") as f:
        parser.feed(f.read())
    table = next((t for t in parser.tables if t and "Опора" in t[0]), None)
    if table is None:
        raise JourneyFailure("no support-load table in %s" % found[0])
    return table


def reach_spring(s, main, drawn):
    """The example's spring stands where an elbow starts: a click on it shows
    its page on «Сечен.», and in the element editing mode a double click lists
    it among the «Детали» pages."""
    springs = [h for h in drawn if h["type"] == "TPrug"]
    s.check(len(springs) == 1, "the window draws the example's spring")
    if not springs:
        return
    s.click(springs[0]["x"], springs[0]["y"])
    time.sleep(0.8)
    tabs = [w for w in s.widgets("ControlToolbar") if w["kind"] == "tabs"]
    items = [i for t in tabs for i in t["items"] if i["text"] == "Сечен."]
    if not items:
        raise JourneyFailure("no tab «Сечен.» on the input panel")
    s.click(items[0]["x"] + items[0]["w"] // 2, items[0]["y"] + items[0]["h"] // 2)
    time.sleep(0.8)
    titles = [w["text"] for w in s.widgets("ControlToolbar") if w["kind"] == "label" and w["name"] == "Title"]
    s.check("Пружинная подвеска" in titles, "«Сечен.» shows the spring's page: %s" % titles)
    s.click_widget(tool(s, main, "SelectSEAction"))
    time.sleep(0.5)
    s.click(springs[0]["x"], springs[0]["y"], double=True)
    time.sleep(1.0)
    pages = [w for w in s.widgets("ControlToolbar") if w.get("name") == "PagesList"]
    listed = pages[0]["items"] if pages else []
    s.check("Пружинная подвеска (1)" in listed, "the «Детали» pages list the spring: %s" % listed)
    # Its page in a dialog of its own size, on the screen.
    s.menu(main, ["Редактор", "Опоры", "Пружинная подвеска"])
    dialog = s.window(title="^Пружинная подвеска", modal=True)
    frame = dialog["frame"]
    s.check(on_screen(frame) and frame["h"] < 450, "the spring's dialog fits its rows on the screen: %s" % frame)
    s.click_widget(s.find(dialog, kind="button", text="^Отмена$"))
    s.gone(dialog)


def journey(s):
    s.start()
    wait_for(lambda: on_screen(s.window(cls="TMainForm", timeout=60)["frame"]), 30, "the main window", s)
    main = s.window(cls="TMainForm")
    view = [v for v in s.views() if v["window"] == main["id"]][0]
    drawn = [h for h in s.ask("hits %s 4" % view["id"])["hits"] if h["type"] in SUPPORTS]
    s.check(len(drawn) >= 3, "the window draws the example's supports: %s" % [h["type"] for h in drawn])

    reach_spring(s, main, drawn)

    s.click(view["x"] + view["w"] // 2, view["y"] + 10)
    s.key("F5")
    finish_run(s)
    table = support_loads(s, main)
    head, rows = table[0], table[1:]
    first = [r for r in rows if r[0] == rows[0][0]]
    names = [r[head.index("Опора")] for r in first]
    s.check(len(first) == len(drawn), "a row for each support the window draws: %d rows, %d drawn (%s)"
            % (len(first), len(drawn), names))
    s.check(len(set(names)) == len(names), "each support named once: %s" % names)
    anchors = sum(1 for h in drawn if h["type"] == "TMertvOpor")
    on_nodes = [r for r in first if r[head.index("Опора")].startswith("узел")]
    s.check(len(on_nodes) == anchors, "the %d anchors are rows named by their nodes: %s"
            % (anchors, [r[head.index("Опора")] for r in on_nodes]))
    moments = [head.index(c) for c in head if c.startswith("M")]
    forces = [head.index(c) for c in head if c.startswith("F")]
    s.check(all(any(abs(float(r[i])) > 0 for i in moments) for r in on_nodes),
            "every anchor's row carries its moments")
    largest = max(first, key=lambda r: max(abs(float(r[i])) for i in forces))
    s.check(largest in on_nodes, "the largest force of the stage is an anchor's: %s" % largest)


if __name__ == "__main__":
    main_of("supportloads", journey)
