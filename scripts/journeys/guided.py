#!/usr/bin/env python3
"""A straight pipe on an anchor and a guide support, made as a new user makes
it: toolbar «Новый», «Добавить участок...», its pipe from the catalogue, its
weight and material on «Детали», its length on «Геом.», a second, shorter pipe
after it, an anchor at the run's start and «Направляющая опора» where the two
pipes meet (a guide belongs on a run's section: at a node the input check
refuses it and says to move it into a section nearby); «Файл → Сохранить»,
F5. The input check passes, and the support loads of the weight's stage meet
the closed form of a beam fixed at one end and propped at a, with an overhang
to L: the guide carries R = w(6L² − 4La + a²)/8a, the anchor wL − R and the
moment wL²/2 − Ra."""
import sys

sys.dont_write_bytecode = True  # nothing is left in the checkout

import os
import time

from harness import JourneyFailure, main_of, plain, wait_for
from newmodel import E, KMAT, W, pick_pipe, set_row, expand, tab
from pipeline import show_stresses
from runs import finish_run
from saving import modified, save_dialog, settled_main_window, tool
from supportloads import support_loads

SPAN = 30.0      # a, in pipe diameters: from the anchor to the guide
OVERHANG = 6.0   # L - a, in pipe diameters: the free end beyond the guide


def set_length(s, length):
    """The current pipe's projection on X, typed into «Геом.»."""
    tab(s, "Геом.")
    edit = s.find("ControlToolbar", kind="edit", name="EditX")
    s.click_widget(edit)
    s.key("ctrl+a")
    s.type("%g" % length)
    s.key("Return")
    wait_for(lambda: s.find("ControlToolbar", kind="edit", name="EditL").get("text") == "%g" % length, 10,
             "the pipe's length %g" % length, s)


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
    a, b = round(SPAN * D), round(OVERHANG * D)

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
    set_length(s, a)
    s.click_widget(tool(s, main, "AddPipeAction"))
    wait_for(lambda: box_text(s, main, "SectionBox") == "2", 10, "the second pipe's end current", s)
    set_length(s, b)

    # The anchor at the run's start, the guide where the pipes meet.
    choose_section(s, main, 0)
    place(s, main, "Мертвая опора")
    choose_section(s, main, 1)
    place(s, main, "Направляющая опора")
    s.screenshot("01-model")
    view = [v for v in s.views() if v["window"] == main["id"]][0]
    drawn = sorted(h["type"] for h in s.ask("hits %s 4" % view["id"])["hits"] if h["type"] in ("TMertvOpor", "TNaprOpor"))
    s.check(drawn == ["TMertvOpor", "TNaprOpor"], "the view draws the anchor and the guide: %s" % drawn)



    # Saved, then F5: the input check passes and the run ends with results.
    path = os.path.join(s.folder, "work", "guided.kep")
    s.menu(main, ["Файл", "Сохранить"])
    save_dialog(s, path)
    wait_for(lambda: os.path.exists(path) and not modified(s, main), 20, "the model saved", s)
    view = [v for v in s.views() if v["window"] == main["id"]][0]
    s.activate(main)
    s.click(view["x"] + view["w"] // 2, view["y"] + 10)
    s.key("F5")
    log = finish_run(s)
    s.screenshot("02-after-F5")
    listing = open(path[:-4] + ".outp", encoding="cp1251", errors="replace").read()
    s.check("[Ошибка]" not in listing, "the input check finds no error: %s"
            % [l for l in listing.splitlines() if "[Ошибка]" in l][:3])
    show_stresses(s, main)
    table = support_loads(s, main)
    head, rows = table[0], table[1:]
    stage = [r for r in rows if r[0] == rows[0][0]]
    named = {r[head.index("Опора")]: r for r in stage}
    s.check(sorted(named) == ["узел 1", "участок 1, сечение 1"],
            "the table lists the anchor at node 1 and the guide at section 1: %s" % sorted(named))
    if len(named) != 2:
        return
    forces = [head.index(c) for c in head if c.startswith("F")]
    guide = max(abs(float(named["участок 1, сечение 1"][i])) for i in forces)
    anchor = abs(float(named["узел 1"][head.index("Fz, кН")]))
    moment = abs(float(named["узел 1"][head.index("My, кН*м")]))
    w = KMAT * W                                  # N/mm
    span, length = a, a + b                       # mm
    R = w * (6 * length ** 2 - 4 * length * span + span ** 2) / (8 * span) / 1000.0   # kN
    anchor_expected = w * length / 1000.0 - R
    moment_expected = (w * length ** 2 / 2 - R * 1000.0 * span) / 1e6          # kN*m
    s.check(abs(guide - R) <= 0.002 * R, "the guide carries %.6g kN, w(6L²-4La+a²)/8a = %.6g kN (a %g, L %g mm)"
            % (guide, R, span, length))
    s.check(abs(anchor - anchor_expected) <= 0.002 * anchor_expected,
            "the anchor carries the rest of the weight: %.6g kN, wL - R = %.6g kN" % (anchor, anchor_expected))
    s.check(abs(moment - moment_expected) <= 0.005 * moment_expected,
            "the anchor's moment %.6g kN*m meets wL²/2 - Ra = %.6g kN*m" % (moment, moment_expected))


def box_text(s, main, name):
    for w in s.widgets(main):
        if w["kind"] == "combo" and w["name"] == name:
            return plain(w.get("text", ""))
    raise JourneyFailure("no %s on the toolbar" % name)


def choose(s, main, name, index, shown):
    """The navigation box's entry: its list opened by a click, the first entry
    by Home, down to the index, Return."""
    box = [w for w in s.widgets(main) if w["kind"] == "combo" and w["name"] == name][0]
    s.click_widget(box)
    time.sleep(0.4)
    s.key("Home")
    for _ in range(index):
        s.key("Down")
    s.key("Return")
    wait_for(lambda: box_text(s, main, name) == shown, 10, "%s showing %r" % (name, shown), s)


def choose_section(s, main, section):
    """Section 0 or 1 of the run: the first pipe in the segment box, then the section."""
    choose(s, main, "SegmentBox", 0, "0 - 1 (труба)")
    choose(s, main, "SectionBox", section, str(section))


def place(s, main, kind):
    """«Редактор → Опоры → kind» at the current section, its page's OK."""
    s.menu(main, ["Редактор", "Опоры", kind])
    page = s.window(cls="TFrameDlg")
    s.click_widget(s.find(page, kind="button", text="^OK$"))
    s.gone(page)


if __name__ == "__main__":
    main_of("guided", journey)
