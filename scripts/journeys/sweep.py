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
BASE = {"results": "opened", "elbow": "opened", "feresults": "fe"}
# "xvfb-run -a" servers started side by side can pick the same display and
# the later one's cookie then locks its programs out: the sweep gives each
# of its servers a number of its own, past any display already in use.
_displays = iter(range(300 + (os.getpid() % 50) * 40, 10000))


def xvfb():
    for number in _displays:
        if not os.path.exists("/tmp/.X%d-lock" % number) and not os.path.exists("/tmp/.X11-unix/X%d" % number):
            return ["xvfb-run", "-n", str(number), "-s", "-screen 0 1280x800x24"]
    raise JourneyFailure("no free display number")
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
    """A click on the first elbow the view shows; the element list then names it.
    The window may still be placed for a moment after it shows, so the elbow is
    looked up again before each click."""
    s.activate(main)
    for attempt in range(4):
        time.sleep(0.5 + attempt)
        views = [v for v in s.views() if v["window"] == main["id"]]
        # The hit test draws the view once an element: on a loaded machine
        # that can take longer than a probe's usual answer.
        elbows = [h for h in s.ask("hits %s 3" % views[0]["id"], timeout=90)["hits"]
                  if h["type"] == "TElbow"] if views else []
        if not elbows:
            continue
        s.click(elbows[0]["x"], elbows[0]["y"])
        try:
            wait_for(lambda: any(w["kind"] == "combo" and "(отвод" in w.get("text", "") for w in s.widgets(main)),
                     4, "the elbow selected", s)
            return
        except JourneyFailure:
            pass
    raise JourneyFailure("the elbow could not be selected by a click")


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


def state_of(s, pid=None):
    """The probe's digests of what a command may change in place; None when it does not answer."""
    return s.try_ask("state", pid, timeout=HANG)


EMPTY = "d41d8cd98f00b204"  # the digest of no bytes: a view not drawn yet


def settle(s, wait):
    """The state once three looks a quarter second apart agree and every view
    has its picture; the parts still changing when the wait ends are noise."""
    # The window manager's first moves are followed by the program for two seconds after the show.
    while time.monotonic() < s.started_at + 2.5:
        time.sleep(0.1)
    end = time.monotonic() + wait
    looks = []
    while True:
        answer = state_of(s)
        if answer is not None:
            looks.append(answer["parts"])
        drawn = looks and all(v != EMPTY for k, v in looks[-1].items() if k.endswith(":picture"))
        if len(looks) >= 3 and drawn and looks[-1] == looks[-2] == looks[-3]:
            return looks[-1], set()
        if time.monotonic() > end and looks:
            noisy = {k for k in set(looks[-1]) | set(looks[0]) if len({l.get(k) for l in looks[-3:]}) > 1}
            return looks[-1], noisy
        if time.monotonic() > end + 30:
            raise JourneyFailure("the probe does not answer")
        time.sleep(0.25)


def changed_parts(base, noisy, now):
    return sorted(k for k in set(base) | set(now) if k not in noisy and base.get(k) != now.get(k))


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
    slow = state in ("fe", "feresults")
    base, noisy = settle(s, 8 if slow else 5)
    record["noisy"] = sorted(noisy)
    base_windows = {w["id"] for w in s.windows() if not w["popup"]}
    s.ask("trigger %s" % entry["id"])
    started = last_event = time.monotonic()
    # A command that shows nothing at once is given this long, more in the slow states.
    silent_wait = 8.0 if slow else 6.0
    seen = {}
    while True:
        now = time.monotonic()
        if s.processes[0].poll() is not None:
            code = s.processes[0].returncode
            if code < 0:
                record["problems"].append("crash (signal %d)" % -code)
            else:
                record["shown"] = True  # the program closed
                record["effect"] = "the program ended"
            break
        t0 = time.monotonic()
        try:
            answer = s.ask("windows", timeout=HANG)
        except (OSError, ValueError):
            if time.monotonic() - t0 >= HANG - 1:
                record["problems"].append("hang: no answer for %d s" % HANG)
                break
            time.sleep(0.2)
            continue
        if answer.get("exceptions"):
            record["problems"].append("exception: %s" % answer["exceptions"][0])
            break
        windows = [dict(w, pid=s.main_pid) for w in answer["windows"]]
        # The second instance's windows count as what the command showed.
        for pid in s.pids():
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
                record.setdefault("effect", "a window")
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
        open_modals = [w for w in windows if (w["modal"] or w["popup"]) and (w["pid"], w["id"]) in seen]
        if not open_modals and not record["shown"]:
            # In place: the view drawn anew, a check, a text, the status line, the clipboard.
            look = state_of(s)
            if look is not None:
                parts = changed_parts(base, noisy, look["parts"])
                if parts:
                    record["shown"] = True
                    record["effect"] = "changed " + ", ".join(parts[:4])
                    last_event = time.monotonic()
        if not open_modals and now - last_event > QUIET and (record["shown"] or now - started > silent_wait):
            break
        if now - started > HANG:
            record["problems"].append("hang: windows keep opening for %d s" % HANG)
            break
        time.sleep(0.15)
    for info in record["windows"]:
        info.pop("first", None)
        if not info.pop("checked") and not info["popup"] and not on_screen(info["frame"]):
            record["problems"].append("window %r [%s] off the screen: %s" % (info["title"], info["class"], info["frame"]))
    return record


# --- workers ------------------------------------------------------------------

def worker(build, states):
    """Runs the jobs read from stdin one after another under this X server, a
    fresh process of the program each; a record a line on stdout."""
    from harness import start_wm
    # The records go on the real stdout; anything else printed goes to the log.
    records = os.fdopen(os.dup(1), "w", encoding="utf-8")
    sys.stdout = sys.stderr
    wm_env = dict(os.environ)
    wm_env.pop("QT_QPA_PLATFORM", None)
    wm = start_wm(wm_env)
    try:
        for line in sys.stdin:
            job = json.loads(line)
            s = Session(build, "sweep", wm=wm)
            try:
                record = sweep_one(s, job["state"], states, job["key"])
            except Exception as error:  # noqa: BLE001 - a start that failed is the command's record
                record = {"state": job["state"], "key": job["key"], "windows": [], "shown": False,
                          "problems": ["%s: %s" % (type(error).__name__, error)]}
                s.screenshot("failed")
            finally:
                s.stop()
            crash = s.ended_before_stop
            if crash and not any("crash" in p for p in record["problems"]):
                record["problems"].append("crash (signal %d)" % -crash[0])
            if not record["problems"]:
                shutil.rmtree(s.folder, ignore_errors=True)
            else:
                record["folder"] = s.folder
            records.write(json.dumps(record, ensure_ascii=False) + "\n")
            records.flush()
    finally:
        wm.terminate()
        wm.wait()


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
    # A worker a core: with more, a loaded machine leaves the programs' probes
    # unanswered past their time-outs.
    parser.add_argument("--workers", type=int, default=len(os.sched_getaffinity(0)) or 4)
    parser.add_argument("--states", default=",".join(STATES))
    parser.add_argument("--only", default="", help="a regular expression on the commands' keys")
    parser.add_argument("--worker", metavar="STATES")
    parser.add_argument("--list", nargs=2, metavar=("STATES", "STATE"))
    parser.add_argument("--prepare", nargs=2, metavar=("FOLDER", "STATES"))
    args = parser.parse_args()
    if args.worker:
        worker(args.build, args.worker)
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
    prep = subprocess.run(xvfb() + me + ["--prepare", states_folder, ",".join(wanted)], capture_output=True, text=True)
    if prep.returncode != 0:
        print(prep.stdout, prep.stderr)
        print("FAIL: the states could not be prepared")
        return 1
    print("states prepared in %.0f s" % (time.monotonic() - started), flush=True)
    lists = {}
    listers = {st: subprocess.Popen(xvfb() + me + ["--list", states_folder, st], stdout=subprocess.PIPE,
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
    # A state made from another (the results and the selected elbow from the
    # opened project, the FE results from the FE window) triggers the commands
    # it enables that the other does not; the rest are triggered there.
    enabled = {(j["state"], j["key"]) for j in listed if j["enabled"]}
    jobs, same = [], 0
    for j in listed:
        if not j["enabled"]:
            continue
        base = BASE.get(j["state"])
        if base in wanted and (base, j["key"]) in enabled:
            same += 1
            continue
        jobs.append({"state": j["state"], "key": j["key"]})
    print("%d commands enabled over the states, %d of them as in the state they are made from" % (
        len(enabled), same), flush=True)
    disabled = [dict(j, windows=[], problems=[], shown=False, disabled=True) for j in listed if not j["enabled"]]
    # The slow states first; each worker takes the next job as it is free.
    order = {"feresults": 0, "fe": 1, "elbow": 2, "results": 3, "opened": 4}
    pending = queue.Queue()
    for job in sorted(jobs, key=lambda j: order.get(j["state"], 5)):
        pending.put(job)
    n = max(1, min(args.workers, len(jobs)))
    records = []
    lock = threading.Lock()

    def feed(i):
        with open(os.path.join(folder, "worker-%d.log" % i), "w") as log:
            p = subprocess.Popen(xvfb() + me + ["--worker", states_folder], stdin=subprocess.PIPE,
                                 stdout=subprocess.PIPE, stderr=log, text=True, bufsize=1)
            try:
                while True:
                    try:
                        job = pending.get_nowait()
                    except queue.Empty:
                        break
                    p.stdin.write(json.dumps(job, ensure_ascii=False) + "\n")
                    p.stdin.flush()
                    line = p.stdout.readline()
                    if not line:
                        break  # the worker ended: its job has no record
                    with lock:
                        records.append(json.loads(line))
            finally:
                p.stdin.close()
                p.wait()
    threads = [threading.Thread(target=feed, args=(i,)) for i in range(n)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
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
            entry = (r["state"], r["key"]) if (r["state"], r["key"]) in allowed else ("*", r["key"])
            if entry in allowed:
                silent_allowed += 1
                print("silent: %s | %s | %s" % (r["state"], r.get("label", r["key"]), allowed[entry]))
            else:
                failures.append("%s: shows nothing" % name)
        elif r["shown"] and r.get("effect", "").startswith("changed"):
            print("in place: %s | %s | %s" % (r["state"], r.get("label", r["key"]), r["effect"]))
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
