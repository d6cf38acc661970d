#!/usr/bin/env python3
"""The command sweep: every action of the menu bar and the visible toolbars
of the main, pipeline and FE windows, triggered once in a fresh process in
each state. Each modal window met is recorded (class, title, geometry) and
closed. A command fails on a crash, an exception, a hang over 60 s, a window
not fully on the 1280x800 screen with its frame, an English button text, or
showing nothing while not listed in silent.txt beside this file.

The states are prepared once (results computed, the elbow exported, its FE
run done) and copied for each process. Workers run in parallel, each under
its own xvfb-run with openbox.
"""
import sys

sys.dont_write_bytecode = True  # nothing is left in the checkout

import argparse
import json
import os
import queue
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from harness import ROOT, JourneyFailure, Session, on_screen, plain, wait_for  # noqa: E402

STATES = ["opened", "results", "elbow", "fe", "feresults"]
XVFB = ["xvfb-run", "-a", "-s", "-screen 0 1280x800x24"]
ENGLISH = re.compile(r"^(OK|Ok)$")
# A command's effect: a window, a change on the screen, or the program's end.
QUIET = 1.2
HANG = 60


def english(text):
    text = plain(text)
    if not re.search(r"[A-Za-z]{2}", text) or re.search(r"[А-Яа-яЁё]", text):
        return False
    return not ENGLISH.match(text) and not re.fullmatch(r"[A-Z]{1,4}\d*|[XYZ]'?|\.\.\.|<<|>>", text)


def load_silent():
    allowed = {}
    with open(os.path.join(HERE, "silent.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            states, name, reason = [p.strip() for p in line.split("|", 2)]
            for state in states.split(","):
                allowed[(state.strip(), name)] = reason
    return allowed


# --- preparing the states ---------------------------------------------------

def project_of(state_folder):
    for name in os.listdir(os.path.join(state_folder, "work")):
        if name.endswith(".orv"):
            return os.path.join(state_folder, "work", name)
    return os.path.join(state_folder, "work", "example.kep")


def main_window(s, pid=None, timeout=60):
    return s.window(cls="TMainForm", pid=pid, timeout=timeout)


def ready(s, pid=None, timeout=60):
    """The main window, once its menu bar has its commands."""
    window = main_window(s, pid, timeout)
    wait_for(lambda: len(s.ask("commands %s" % window["id"], pid)["menus"]) > 20, timeout, "the menus", s)
    return window


def trigger_by_name(s, window, name, pid=None):
    commands = s.ask("commands %s" % window["id"], pid)
    for entry in commands["menus"] + commands["tools"]:
        if entry["action"] == name:
            return s.ask("trigger %s" % entry["id"], pid)
    raise JourneyFailure("no command %s" % name)


def prepare(build, folder, wanted):
    """Makes the state folders: work/ holds the project (and its results)."""
    from runs import finish_run
    base = os.path.join(folder, "opened")
    os.makedirs(os.path.join(base, "work"))
    shutil.copy(os.path.join(ROOT, "examples", "example.kep"), os.path.join(base, "work", "example.kep"))
    shutil.copytree(base, os.path.join(folder, "elbow"))
    if not {"results", "fe", "feresults"} & set(wanted):
        return

    # All five result sets, kept beside the project.
    s = Session(build, "prep")
    orv = None
    try:
        s.start()
        main = ready(s)
        for command in ["PipelineCalcStacAction", "PipelineCalcFormAction", "PipelineCalcSeismAction",
                        "PipelineCalcVibrAction", "PipelineCalcDynAction"]:
            trigger_by_name(s, main, command)
            finish_run(s)
        shutil.copytree(os.path.join(s.folder, "work"), os.path.join(folder, "results", "work"))
        if {"fe", "feresults"} & set(wanted):
            # The elbow exported: the file the second instance opens.
            export_elbow(s, main)
            orv = [n for n in os.listdir(os.path.join(s.folder, "work")) if n.endswith(".orv")][0]
            os.makedirs(os.path.join(folder, "fe", "work"))
            shutil.copy(os.path.join(s.folder, "work", orv), os.path.join(folder, "fe", "work"))
    finally:
        s.stop()
        shutil.rmtree(s.folder, ignore_errors=True)
    if "feresults" not in wanted:
        return

    # The FE run of the elbow, its files beside its model.
    s = Session(build, "prep-fe")
    try:
        shutil.copy(os.path.join(folder, "fe", "work", orv), os.path.join(s.folder, "work"))
        s.start(os.path.join(s.folder, "work", orv))
        main = ready(s)
        run_fe_static(s, main)
        shutil.copytree(os.path.join(s.folder, "work"), os.path.join(folder, "feresults", "work"))
    finally:
        s.stop()
        shutil.rmtree(s.folder, ignore_errors=True)


def export_elbow(s, main, pid=None):
    """«Расчет отводов» on the first elbow: the list's OK, the proposed name saved."""
    trigger_by_name(s, main, "PipelineCalcElbAction", pid)
    listing = s.window(title="Список отводов", timeout=30, pid=pid)
    s.click_widget(s.find(listing, kind="button", text="^(OK|ОК)$", pid=pid))
    save = s.window(cls="QFileDialog", timeout=30, pid=pid)
    s.click_widget(s.find(save, kind="button", text="^(Сохранить|Save)$", pid=pid))
    wait_for(lambda: any(n.endswith(".orv") for n in os.listdir(os.path.join(s.folder, "work"))), 30,
             "the fitting file", s)


def answer_fe_run(s, pid=None, timeout=300):
    """Accepts each window of an FE run as it stands until the monitor's end."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        for w in s.windows(pid):
            if not w["modal"] or w["popup"]:
                continue
            if w["class"] == "TMonitorDlg":
                for b in s.widgets(w, pid):
                    if b["kind"] == "button" and plain(b.get("text")) == "OK" and b["enabled"]:
                        log = "\n".join(x.get("text", "") for x in s.widgets(w, pid) if x["kind"] == "text")
                        s.click_widget(b)
                        s.gone(w, pid)
                        return log
                continue
            buttons = [b for b in s.widgets(w, pid) if b["kind"] == "button" and b["enabled"]
                       and re.fullmatch(r"OK|ОК|Расч[её]т|Да", plain(b.get("text")))]
            if buttons:
                s.press_button(buttons[0])
                time.sleep(0.5)
        time.sleep(0.3)
    raise JourneyFailure("the FE run did not end")


def run_fe_static(s, main, pid=None):
    commands = s.ask("commands %s" % main["id"], pid)
    for entry in commands["menus"]:
        if re.match(r"Расч[её]т модели", plain(entry["path"][-1])) and entry["enabled"]:
            s.ask("trigger %s" % entry["id"], pid)
            return answer_fe_run(s, pid)
    raise JourneyFailure("no FE run command")


# --- one command in one process ---------------------------------------------

def select_elbow(s, main):
    """A click on the first elbow the view shows; the element list then names it."""
    views = [v for v in s.views() if v["window"] == main["id"]]
    elbows = []
    # The view is drawn (and so can be picked) a moment after the window shows.
    wait_for(lambda: elbows.extend(h for h in s.ask("hits %s 10" % views[0]["id"])["hits"] if h["type"] == "TElbow")
             or bool(elbows), 30, "an elbow in the view", s)
    s.activate(main)
    s.click(elbows[0]["x"], elbows[0]["y"])
    wait_for(lambda: any(w["kind"] == "combo" and "(отвод" in w.get("text", "") for w in s.widgets(main)), 10,
             "the elbow selected", s)


def start_state(s, state, states):
    src = os.path.join(states, state, "work")
    dst = os.path.join(s.folder, "work")
    shutil.rmtree(dst)
    shutil.copytree(src, dst)
    s.project = project_of(s.folder)
    s.start(s.project)
    main = ready(s)
    if state == "elbow":
        select_elbow(s, main)
    return main


def list_commands(s, main):
    commands = s.ask("commands %s" % main["id"])
    listed, seen = [], set()
    for entry in commands["menus"]:
        key = entry["action"] or " > ".join(plain(p) for p in entry["path"])
        if key in seen or not entry["visible"]:
            continue
        seen.add(key)
        listed.append({"key": key, "label": " > ".join(plain(p) for p in entry["path"]), "enabled": entry["enabled"]})
    for entry in commands["tools"]:
        key = entry["action"] or "tool:" + plain(entry["text"])
        if key in seen:
            continue
        seen.add(key)
        listed.append({"key": key, "label": "[%s] %s" % (entry["toolbar"], plain(entry["text"])),
                       "enabled": entry["enabled"]})
    return listed


def find_command(s, main, key):
    commands = s.ask("commands %s" % main["id"])
    for entry in commands["menus"]:
        if (entry["action"] or " > ".join(plain(p) for p in entry["path"])) == key:
            return entry
    for entry in commands["tools"]:
        if (entry["action"] or "tool:" + plain(entry["text"])) == key:
            return entry
    return None


def screen_digest(s):
    try:
        w, h, data = s.pixels()
        return hash(data)
    except (subprocess.CalledProcessError, OSError, IndexError, ValueError):
        return None


def sweep_one(s, state, states, key):
    """Triggers one command; its record."""
    record = {"state": state, "key": key, "windows": [], "problems": [], "shown": False}
    main = start_state(s, state, states)
    entry = find_command(s, main, key)
    if entry is None:
        record["problems"].append("command not found after start")
        return record
    record["label"] = " > ".join(plain(p) for p in entry.get("path", [entry.get("text", "")]))
    record["enabled"] = entry["enabled"]
    if not entry["enabled"]:
        record["disabled"] = True
        return record
    time.sleep(0.2)
    before = screen_digest(s)
    base_windows = {w["id"] for w in s.windows() if not w["popup"]}
    title = main["title"]
    s.ask("trigger %s" % entry["id"])
    last_event = time.monotonic()
    started = last_event
    seen = {}
    while True:
        now = time.monotonic()
        pids = s.pids()
        if s.processes[0].poll() is not None:
            code = s.processes[0].returncode
            if code < 0:
                record["problems"].append("crash (signal %d)" % -code)
            else:
                record["shown"] = True  # the program closed
            break
        answer = None
        t0 = time.monotonic()
        try:
            answer = s.ask("windows", timeout=HANG)
        except (OSError, ValueError) as error:
            if time.monotonic() - t0 >= HANG - 1:
                record["problems"].append("hang: no answer for %d s" % HANG)
                break
            if s.processes[0].poll() is not None:
                continue
            time.sleep(0.2)
            continue
        if answer.get("exceptions"):
            record["problems"].append("exception: %s" % answer["exceptions"][0])
            break
        windows = [dict(w, pid=s.main_pid) for w in answer["windows"]]
        # The second instance's windows count as what the command showed.
        for pid in pids:
            if pid != s.main_pid:
                more = s.try_ask("windows", pid)
                if more:
                    windows += [dict(w, pid=pid) for w in more["windows"]]
        for w in windows:
            if w["id"] in base_windows or w["class"] in ("QToolTip", "QTipLabel"):
                continue
            key2 = (w["pid"], w["id"])
            if key2 not in seen:
                seen[key2] = {"class": w["class"], "title": w["title"], "frame": w["frame"], "modal": w["modal"],
                              "pid": w["pid"], "popup": w["popup"], "first": time.monotonic(), "checked": False}
                record["windows"].append(seen[key2])
                record["shown"] = True
                last_event = time.monotonic()
            info = seen[key2]
            # Laid out by now: its place and texts as the user sees them.
            info["frame"], info["title"] = w["frame"], w["title"]
            if info["checked"] or time.monotonic() - info["first"] < 0.6:
                continue
            info["checked"] = True
            if not w["popup"] and not on_screen(w["frame"]):
                record["problems"].append("window %r [%s] off the screen: %s" % (w["title"], w["class"], w["frame"]))
            try:
                texts = s.widgets(w["id"], w["pid"])
            except (JourneyFailure, OSError, ValueError):
                texts = []
            for t in texts:
                if t["kind"] == "button" and english(t.get("text", "")):
                    record["problems"].append("English button %r in %r" % (plain(t["text"]), w["title"]))
            # Modal windows and popups are closed once recorded; the rest stay.
            if w["modal"] or w["popup"] or w["class"] == "QMenu":
                s.try_ask("close %s" % w["id"], w["pid"])
                last_event = time.monotonic()
        if answer.get("windows") and any(w["title"] != title for w in answer["windows"] if w["id"] == main["id"]):
            record["shown"] = True
        open_modals = [w for w in windows if (w["modal"] or w["popup"]) and (w["pid"], w["id"]) in seen]
        if now - last_event > QUIET and not open_modals:
            break
        if now - started > HANG:
            record["problems"].append("hang: windows keep opening for %d s" % HANG)
            break
        time.sleep(0.15)
    for info in record["windows"]:
        info.pop("first", None)
        if not info.pop("checked") and not info["popup"] and not on_screen(info["frame"]):
            record["problems"].append("window %r [%s] off the screen: %s" % (info["title"], info["class"], info["frame"]))
    # A command may take a moment to show its effect under load.
    end = time.monotonic() + 3
    while not record["shown"] and not record["problems"] and time.monotonic() < end:
        if s.processes[0].poll() is not None:
            record["shown"] = s.processes[0].returncode >= 0
            break
        after = screen_digest(s)
        record["shown"] = before is not None and after is not None and after != before
        more = s.try_ask("windows")
        if more and any(w["id"] not in base_windows and w["class"] not in ("QToolTip", "QTipLabel")
                        for w in more["windows"]):
            record["shown"] = True
        time.sleep(0.3)
    return record


# --- workers ------------------------------------------------------------------

def worker(build, states, jobs_path, out_path):
    """Runs the jobs of a file one after another under this X server."""
    with open(jobs_path, encoding="utf-8") as f:
        jobs = json.load(f)
    with open(out_path, "w", encoding="utf-8") as out:
        for job in jobs:
            s = Session(build, "sweep")
            try:
                record = sweep_one(s, job["state"], states, job["key"])
            except Exception as error:  # noqa: BLE001 - a start that failed is the command's record
                record = {"state": job["state"], "key": job["key"], "windows": [], "shown": False,
                          "problems": ["%s: %s" % (type(error).__name__, error)]}
                s.screenshot("failed")
                record["folder"] = s.folder
            finally:
                s.stop()
            crash = s.ended_before_stop
            if crash and not any("crash" in p for p in record["problems"]):
                record["problems"].append("crash (signal %d)" % -crash[0])
            if not record["problems"]:
                shutil.rmtree(s.folder, ignore_errors=True)
            else:
                record["folder"] = s.folder
            out.write(json.dumps(record, ensure_ascii=False) + "\n")
            out.flush()


def list_state(build, states, state):
    s = Session(build, "list")
    try:
        main = start_state(s, state, states)
        return list_commands(s, main)
    finally:
        s.stop()
        shutil.rmtree(s.folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--workers", type=int, default=os.cpu_count() or 4)
    parser.add_argument("--states", default=",".join(STATES))
    parser.add_argument("--only", default="", help="a regular expression on the commands' keys")
    parser.add_argument("--worker", nargs=3, metavar=("STATES", "JOBS", "OUT"))
    parser.add_argument("--list", nargs=2, metavar=("STATES", "STATE"))
    parser.add_argument("--prepare", nargs=2, metavar=("FOLDER", "STATES"))
    args = parser.parse_args()
    if args.worker:
        worker(args.build, *args.worker)
        return 0
    if args.list:
        print(json.dumps(list_state(args.build, *args.list), ensure_ascii=False))
        return 0
    if args.prepare:
        prepare(args.build, args.prepare[0], args.prepare[1].split(","))
        return 0

    started = time.monotonic()
    folder = tempfile.mkdtemp(prefix="kestrune-sweep-")
    states_folder = os.path.join(folder, "states")
    me = [sys.executable, os.path.abspath(__file__), "--build", args.build]
    wanted = [st for st in args.states.split(",") if st]
    prep = subprocess.run(XVFB + me + ["--prepare", states_folder, ",".join(wanted)], capture_output=True, text=True)
    if prep.returncode != 0:
        print(prep.stdout, prep.stderr)
        print("FAIL: the states could not be prepared")
        return 1
    print("states prepared in %.0f s" % (time.monotonic() - started), flush=True)
    lists = {}
    listers = {st: subprocess.Popen(XVFB + me + ["--list", states_folder, st], stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE, text=True) for st in wanted}
    for st, p in listers.items():
        out, err = p.communicate()
        if p.returncode != 0:
            print(err)
            print("FAIL: the commands of state %s could not be listed" % st)
            return 1
        lists[st] = json.loads(out.strip().splitlines()[-1])
    listed = [{"state": st, "key": c["key"], "label": c["label"], "enabled": c["enabled"]} for st in wanted
              for c in lists[st] if not args.only or re.search(args.only, c["key"])]
    # A command disabled as its state opens is not triggered: a fresh process
    # opens the same state, so it would be disabled there too.
    jobs = [{"state": j["state"], "key": j["key"]} for j in listed if j["enabled"]]
    disabled = [dict(j, windows=[], problems=[], shown=False, disabled=True) for j in listed if not j["enabled"]]
    # The slow jobs (runs) first, then round robin.
    n = max(1, min(args.workers, len(jobs)))
    shares = [jobs[i::n] for i in range(n)]
    processes = []
    for i, share in enumerate(shares):
        jobs_path = os.path.join(folder, "jobs-%d.json" % i)
        with open(jobs_path, "w", encoding="utf-8") as f:
            json.dump(share, f, ensure_ascii=False)
        processes.append(subprocess.Popen(XVFB + me + ["--worker", states_folder, jobs_path,
                                                       os.path.join(folder, "out-%d.jsonl" % i)],
                                          stdout=subprocess.DEVNULL, stderr=open(os.path.join(folder, "worker-%d.log" % i), "w")))
    for p in processes:
        p.wait()
    records = []
    for i in range(n):
        path = os.path.join(folder, "out-%d.jsonl" % i)
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                records += [json.loads(line) for line in f if line.strip()]
    return report(records + disabled, jobs, folder, started)


def report(records, jobs, folder, started):
    allowed = load_silent()
    failures = []
    windows = 0
    silent_allowed = 0
    disabled = 0
    done = {(r["state"], r["key"]) for r in records}
    for job in jobs:
        if (job["state"], job["key"]) not in done:
            failures.append("%s: %s: no record (worker ended)" % (job["state"], job["key"]))
    for r in records:
        windows += len(r["windows"])
        name = "%s: %s (%s)" % (r["state"], r.get("label", r["key"]), r["key"])
        for problem in r["problems"]:
            failures.append("%s: %s%s" % (name, problem, " [%s]" % r["folder"] if r.get("folder") else ""))
        if r.get("disabled"):
            disabled += 1
            continue
        if not r["shown"] and not r["problems"]:
            if (r["state"], r["key"]) in allowed or ("*", r["key"]) in allowed:
                silent_allowed += 1
            else:
                failures.append("%s: shows nothing" % name)
    for r in records:
        for w in r["windows"]:
            print("window: %s | %s | %s | %r %dx%d%+d%+d" % (r["state"], r["key"], w["class"], w["title"],
                                                          w["frame"]["w"], w["frame"]["h"], w["frame"]["x"],
                                                          w["frame"]["y"]))
    actions = len({r["key"] for r in records})
    print("actions: %d distinct, %d triggered over the states (%d disabled there)" % (actions, len(records), disabled))
    print("windows opened: %d" % windows)
    print("allowed silent: %d" % silent_allowed)
    print("time: %.0f s" % (time.monotonic() - started))
    if failures:
        print("%d failure(s):" % len(failures))
        for f in sorted(failures):
            print("  -", f)
        return 1
    shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
