"""The steps of a run as a user takes them: the parameter window's button,
any notice on the way answered by its OK, the monitor until its button reads
OK, and that button."""
import re
import time

from harness import JourneyFailure, plain, wait_for


def answer_notice(session, pid=None):
    """Clicks OK (or Yes) of a message box that is open; its text, or None."""
    for w in session.windows(pid):
        if not w["modal"] or w["class"] != "QMessageBox":
            continue
        widgets = session.widgets(w, pid)
        buttons = [b for b in widgets if b["kind"] == "button" and re.fullmatch(r"OK|ОК|Да|Yes", plain(b.get("text")))]
        text = " ".join(x.get("text", "") for x in widgets if x["kind"] == "label")
        if buttons:
            session.click_widget(buttons[0])
            session.gone(w, pid, timeout=10)
            session.notices.append(text)
            return text
    return None


def finish_run(session, pid=None, timeout=240, parameters=True):
    """Answers the run's windows until the monitor closes; the monitor's log."""
    if parameters:
        window = session.window(cls=r"TCalc\w*", pid=pid, modal=True, timeout=60)
        button = session.find(window, kind="button", text="^Расч[её]т$", pid=pid)
        session.click_widget(button)
    end = time.monotonic() + 120
    monitor = None
    while monitor is None:
        for w in session.windows(pid):
            if re.fullmatch(r"\w*Monitor\w*", w["class"]):
                monitor = w
        if monitor is None and answer_notice(session, pid) is None:
            if time.monotonic() > end:
                session.screenshot("no-monitor")
                raise JourneyFailure("the run's monitor did not open")
            time.sleep(0.2)
    done = []

    def finished():
        for w in session.widgets(monitor, pid):
            if w["kind"] == "button" and plain(w.get("text")) == "OK" and w["enabled"]:
                done[:] = [w]
                return True
        return False
    wait_for(finished, timeout, "the run's end", session)
    log = "\n".join(w.get("text", "") for w in session.widgets(monitor, pid) if w["kind"] in ("text", "label"))
    session.click_widget(done[0])
    session.gone(monitor, pid)
    # A notice after the run (a result left out) is answered too.
    time.sleep(0.3)
    while answer_notice(session, pid) is not None:
        time.sleep(0.3)
    return log
