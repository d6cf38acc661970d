"""Drives the started program through X input and reads what it shows.

A session is one temporary folder holding the user's home, settings, data,
runtime and temporary folders, a copy of the example and the probe's
sockets; the program is started there under the X server of the caller
(xvfb-run) with openbox as window manager. Each process of the program
answers on <folder>/probe/<pid>.sock (KESTRUNE_PROBE).
"""
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

SCREEN_W, SCREEN_H = 1280, 800
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class JourneyFailure(AssertionError):
    pass


class MenuNotOpened(JourneyFailure):
    """A pop-up of the menu path that did not open in time."""


def plain(text):
    """A menu or button text as read: without its '&' and shortcut tab."""
    return (text or "").replace("&&", "\x00").replace("&", "").replace("\x00", "&").split("\t")[0].strip()


def on_screen(frame):
    return (frame["x"] >= 0 and frame["y"] >= 0 and frame["x"] + frame["w"] <= SCREEN_W
            and frame["y"] + frame["h"] <= SCREEN_H)


_blas = {}


def blas_environment(build):
    """What scripts/openblas.sh sets for the given build folder, asked once a
    process: the sweep makes a session for every command."""
    if build not in _blas:
        _blas[build] = {}
        script = os.path.join(ROOT, "scripts", "openblas.sh")
        if os.path.exists(script):
            out = subprocess.run(["bash", "-c", 'source "$0" >/dev/null 2>&1; env -0', script],
                                 capture_output=True, env=dict(os.environ, build=build)).stdout
            for pair in out.split(b"\0"):
                if b"=" in pair:
                    k, v = pair.split(b"=", 1)
                    if k == b"LD_LIBRARY_PATH":
                        _blas[build]["LD_LIBRARY_PATH"] = v.decode(errors="replace")
    return _blas[build]


class Session:
    def __init__(self, build, name, project=None, keep=None, wm=None):
        self.build = os.path.abspath(build)
        self.program = os.path.join(self.build, "bin", "kestrune")
        self.folder = keep or tempfile.mkdtemp(prefix="kestrune-%s-" % name)
        self.name = name
        self.shots = []
        self.failures = []
        self.notices = []
        self.seen = {}          # window key -> entry, every window met
        self.processes = []
        # A window manager given by the caller outlives the session.
        self.wm = wm
        self.own_wm = wm is None
        for sub in ("home", "config", "data", "runtime", "tmp", "probe", "shots", "work"):
            os.makedirs(os.path.join(self.folder, sub), exist_ok=True)
        os.chmod(os.path.join(self.folder, "runtime"), 0o700)
        self.project = project
        if project is None:
            self.project = os.path.join(self.folder, "work", "example.kep")
            shutil.copy(os.path.join(ROOT, "examples", "example.kep"), self.project)
        self.env = dict(os.environ)
        self.env.update({
            "HOME": os.path.join(self.folder, "home"),
            "XDG_CONFIG_HOME": os.path.join(self.folder, "config"),
            "XDG_DATA_HOME": os.path.join(self.folder, "data"),
            "XDG_CACHE_HOME": os.path.join(self.folder, "tmp"),
            "XDG_RUNTIME_DIR": os.path.join(self.folder, "runtime"),
            "TMPDIR": os.path.join(self.folder, "tmp"),
            "KESTRUNE_PROBE": os.path.join(self.folder, "probe"),
            "LANG": "ru_RU.UTF-8",
            "LC_ALL": "",
        })
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env.update(blas_environment(self.build))
        self.env.setdefault("OPENBLAS_NUM_THREADS", "1")

    # --- processes -----------------------------------------------------
    def start(self, *arguments):
        if self.wm is None:
            self.wm = start_wm(self.env)
        log = open(os.path.join(self.folder, "kestrune.log"), "ab")
        args = list(arguments) if arguments else [self.project]
        self.started_at = time.monotonic()
        process = subprocess.Popen([self.program] + args, env=self.env, stdout=log, stderr=log,
                                   cwd=os.path.join(self.folder, "work"), start_new_session=True)
        self.processes.append(process)
        self.main_pid = process.pid
        return process

    def pids(self):
        probe = os.path.join(self.folder, "probe")
        live = []
        for name in sorted(os.listdir(probe)):
            if name.endswith(".sock"):
                pid = int(name[:-5])
                try:
                    os.kill(pid, 0)
                    live.append(pid)
                except OSError:
                    pass
        return live

    def crashed(self):
        """Exit codes of the program's processes that ended by a signal."""
        return [p.returncode for p in self.processes if p.poll() is not None and p.returncode < 0]

    def stop(self):
        self.ended_before_stop = self.crashed()
        for pid in self.pids():
            try:
                os.killpg(pid, signal.SIGTERM)
            except OSError:
                pass
        for process in self.processes:
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except OSError:
                    pass
                process.wait()
        for pid in self.pids():
            try:
                os.killpg(pid, signal.SIGKILL)
            except OSError:
                pass
        if self.wm is not None and self.own_wm:
            self.wm.terminate()
            try:
                self.wm.wait(5)
            except subprocess.TimeoutExpired:
                self.wm.kill()
            self.wm = None

    # --- the probe -----------------------------------------------------
    def ask(self, request, pid=None, timeout=20):
        pid = pid or self.main_pid
        path = os.path.join(self.folder, "probe", "%d.sock" % pid)
        client = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        client.settimeout(timeout)
        try:
            client.connect(path)
            client.sendall((request + "\n").encode())
            data = b""
            while not data.endswith(b"\n"):
                part = client.recv(1 << 20)
                if not part:
                    break
                data += part
        finally:
            client.close()
        answer = json.loads(data.decode())
        if "error" in answer:
            raise JourneyFailure("probe: %s" % answer["error"])
        return answer

    def try_ask(self, request, pid=None, timeout=5):
        try:
            return self.ask(request, pid, timeout)
        except (OSError, ValueError, JourneyFailure):
            return None

    def windows(self, pid=None):
        answer = self.try_ask("windows", pid)
        if answer is None:
            return []
        for window in answer["windows"]:
            window["pid"] = pid or self.main_pid
            if not window["popup"] and window["class"] not in ("QMenu", "QComboBoxPrivateContainer"):
                self.seen.setdefault((window["pid"], window["id"], window["title"]), window)
                self.seen[(window["pid"], window["id"], window["title"])] = window
        return answer["windows"]

    def window(self, title=None, pid=None, cls=None, timeout=30, modal=None):
        """Waits for a visible window whose title matches (a regular expression)."""
        found = []

        def look():
            for w in self.windows(pid):
                if w["popup"]:
                    continue
                if title is not None and not re.search(title, w["title"]):
                    continue
                if cls is not None and not re.fullmatch(cls, w["class"]):
                    continue
                if modal is not None and w["modal"] != modal:
                    continue
                found[:] = [w]
                return True
            return False
        wait_for(look, timeout, "window %r %r" % (title, cls), self)
        return found[0]

    def gone(self, window, pid=None, timeout=30):
        wait_for(lambda: all(w["id"] != window["id"] for w in self.windows(pid)), timeout,
                 "window %r to close" % window["title"], self)

    def widgets(self, root, pid=None):
        return self.ask("widgets %s" % (root["id"] if isinstance(root, dict) else root), pid)["widgets"]

    def views(self, pid=None):
        return self.ask("views", pid)["views"]

    # --- X input ---------------------------------------------------------
    def xdo(self, *args):
        subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, check=True,
                       stdout=subprocess.DEVNULL)

    def click(self, x, y, button=1, double=False):
        self.xdo("mousemove", "--sync", int(x), int(y))
        time.sleep(0.05)
        if double:
            self.xdo("click", "--repeat", 2, "--delay", 80, button)
        else:
            self.xdo("click", button)

    def click_widget(self, widget, double=False):
        self.click(widget["x"] + widget["w"] // 2, widget["y"] + widget["h"] // 2, double=double)

    def press_button(self, widget):
        """Clicks a button lying on the screen; one below its edge can only be reached by Enter."""
        if on_screen(widget):
            self.click_widget(widget)
        else:
            self.key("Return")

    def icon_ground(self, window):
        """The colour (r, g, b) the window manager is given as the window's
        icon, read at an eighth of its width on its middle row; None without one."""
        out = subprocess.run(["xprop", "-id", str(window["xid"]), "-notype", "32c", "_NET_WM_ICON"],
                             env=self.env, capture_output=True, text=True).stdout
        values = [int(v) for v in re.findall(r"\d+", out.partition("=")[2])]
        if len(values) < 2 or len(values) < 2 + values[0] * values[1]:
            return None
        w, h = values[0], values[1]
        argb = values[2 + (h // 2) * w + w // 8]
        return ((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF)

    def key(self, *keys):
        self.xdo("key", "--clearmodifiers", *keys)

    def type(self, text):
        # "--": a text may start with a minus sign.
        self.xdo("type", "--delay", 20, "--", text)

    def activate(self, window):
        try:
            self.xdo("windowactivate", "--sync", window["xid"])
        except subprocess.CalledProcessError:
            pass
        time.sleep(0.1)

    def find(self, root, kind=None, text=None, pid=None, name=None, timeout=10):
        """A widget of the window by kind and text (a regular expression on the plain text)."""
        found = []

        def look():
            for w in self.widgets(root, pid):
                if kind is not None and w["kind"] != kind:
                    continue
                if name is not None and w["name"] != name:
                    continue
                if text is not None and not re.search(text, plain(w.get("text", ""))):
                    continue
                found[:] = [w]
                return True
            return False
        wait_for(look, timeout, "widget %s %r in %r" % (kind, text, root.get("title") if isinstance(root, dict) else root), self)
        return found[0]

    def menu(self, window, path, pid=None):
        """Opens the menu bar's items of the path one after another by mouse.

        A click that lands while a window of the program comes up (a result
        view after a run) can be taken by it and the pop-up never opens: the
        path is then walked again from the bar."""
        for attempt in range(3):
            try:
                return self._menu_once(window, path, pid, 10 if attempt == 2 else 4)
            except MenuNotOpened:
                self.key("Escape")
                self.key("Escape")
                time.sleep(0.5)
        raise JourneyFailure("menu %r did not open" % " > ".join(path))

    def _menu_once(self, window, path, pid, popup_timeout):
        self.activate(window)
        bar = self.find(window, kind="menu", pid=pid)
        items = bar["items"]
        current = None
        for depth, step in enumerate(path):
            if depth > 0:
                def popup_item():
                    for w in self.windows(pid):
                        if w["class"] != "QMenu":
                            continue
                        for entry in self.widgets(w, pid):
                            if entry["kind"] != "menu":
                                continue
                            for item in entry["items"]:
                                if plain(item["text"]) == step:
                                    return item
                    return None
                holder = []
                try:
                    wait_for(lambda: holder.append(popup_item()) or holder[-1] is not None, popup_timeout,
                             "menu item %r" % step, self)
                except JourneyFailure as failure:
                    raise MenuNotOpened(str(failure))
                current = holder[-1]
            else:
                matches = [i for i in items if plain(i["text"]) == step]
                if not matches:
                    raise JourneyFailure("no menu %r in %s" % (step, [plain(i["text"]) for i in items]))
                current = matches[0]
            if not current["enabled"]:
                self.key("Escape")
                raise JourneyFailure("menu item %r is disabled" % " > ".join(path[:depth + 1]))
            if current["submenu"] and depth + 1 < len(path):
                self.click(current["x"] + current["w"] // 2, current["y"] + current["h"] // 2)
                time.sleep(0.2)
            else:
                self.click(current["x"] + current["w"] // 2, current["y"] + current["h"] // 2)

    # --- what is seen ----------------------------------------------------
    def screenshot(self, name):
        path = os.path.join(self.folder, "shots", name + ".png")
        subprocess.run(["import", "-window", "root", path], env=self.env, capture_output=True)
        self.shots.append(os.path.basename(path))
        return path

    def pixels(self):
        """The screen as (width, height, rgb bytes)."""
        path = os.path.join(self.folder, "tmp", "screen.ppm")
        subprocess.run(["import", "-window", "root", "-depth", "8", path], env=self.env, check=True,
                       capture_output=True)
        with open(path, "rb") as f:
            data = f.read()
        parts = data.split(maxsplit=4)
        w, h = int(parts[1]), int(parts[2])
        return w, h, parts[4][-w * h * 3:]

    def check(self, condition, message):
        if not condition:
            self.failures.append(message)
            self.screenshot("failed-%02d" % len(self.failures))
            print("FAIL:", message, flush=True)
        else:
            print("ok:", message, flush=True)
        return condition

    def off_screen(self):
        """Every window met whose frame did not lie fully on the screen."""
        return ["%s [%s] %dx%d%+d%+d" % (w["title"], w["class"], w["frame"]["w"], w["frame"]["h"],
                                         w["frame"]["x"], w["frame"]["y"])
                for w in self.seen.values() if not on_screen(w["frame"])]


def start_wm(env):
    wm = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(lambda: subprocess.run(["xdotool", "getactivewindow"], capture_output=True,
                                    env=env).returncode in (0, 1), 10, "the window manager")
    time.sleep(0.3)
    return wm


def wait_for(predicate, timeout, what, session=None):
    end = time.monotonic() + timeout
    delay = 0.05
    while True:
        try:
            if predicate():
                return
        except (OSError, ValueError):
            pass
        if time.monotonic() > end:
            if session is not None:
                session.screenshot("timeout-%s" % re.sub(r"\W+", "_", what)[:40])
            raise JourneyFailure("timed out waiting for %s" % what)
        time.sleep(delay)
        delay = min(delay * 1.5, 0.5)


def numbers_of(texts):
    values = []
    for text in texts:
        for match in re.findall(r"[-+]?\d+(?:[.,]\d+)?(?:[eE][-+]?\d+)?", text):
            values.append(float(match.replace(",", ".")))
    return values


def run_journey(name, body, build):
    """Runs the body with a session; prints the outcome and the shots' names."""
    session = Session(build, name)
    print("folder:", session.folder, flush=True)
    started = time.monotonic()
    try:
        body(session)
    except JourneyFailure as error:
        session.failures.append(str(error))
        session.screenshot("failed-end")
        print("FAIL:", error, flush=True)
    except Exception as error:  # noqa: BLE001 - a broken step is a failure, shown with its shot
        session.failures.append("%s: %s" % (type(error).__name__, error))
        session.screenshot("failed-end")
        import traceback
        traceback.print_exc()
    finally:
        off = session.off_screen()
        for entry in off:
            session.failures.append("window off the screen: " + entry)
            print("FAIL: window off the screen:", entry, flush=True)
        crashes = session.crashed()
        if crashes:
            session.failures.append("program ended by signal %s" % crashes)
            print("FAIL: program ended by signal", crashes, flush=True)
        session.stop()
    print("windows met:", len(session.seen))
    print("screenshots in %s/shots: %s" % (session.folder, ", ".join(session.shots)))
    print("time: %.0f s" % (time.monotonic() - started))
    if session.failures:
        print("%d check(s) failed:" % len(session.failures))
        for f in session.failures:
            print("  -", f)
        return 1
    # Kept for a look when asked; a failed journey's folder always stays.
    if not os.environ.get("JOURNEY_KEEP"):
        shutil.rmtree(session.folder, ignore_errors=True)
    return 0


def main_of(name, body):
    import argparse
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    args = parser.parse_args()
    sys.exit(run_journey(name, body, args.build))
