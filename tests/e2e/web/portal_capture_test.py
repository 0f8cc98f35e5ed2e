#!/usr/bin/python3
"""Usage: portal_capture_test.py LOXERA

`loxera capture --backend portal` on a GNOME desktop on Wayland (gnome_desktop.py: a headless
mutter with the desktop portal and PipeWire): the web maps of web_capture_test.py in Chromium on
Wayland, the same cases and checks, the portal's consent dialog accepted by the test while the
capture starts. Then the dialog declined: the capture must end with the message that says so,
before any tile is taken.

A desktop that cannot start fails the run (it says why): it would test nothing.

Environment:
  CASES              as in web_capture_test.py (default: chromium:leaflet:*)
  LOXERA_WEB_KEEP=1  keep the work folders even on success

Exit status: 0 all passed, 1 a case failed or the desktop did not start, 2 bad usage or setup."""
import contextlib
import os
import subprocess
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import gnome_desktop  # noqa: E402
import web_capture_test as web  # noqa: E402

CONSENT_TIMEOUT = 60  # s, until the portal's dialog appears once loxera has started
# Message 237 in the program's default language (Czech), which the declined run must print.
DECLINED_TEXT = "Sdílení obrazovky nebylo povoleno, snímání proto nezačalo."


class PortalDesktop(gnome_desktop.GnomeDesktop):
    """The GNOME desktop, answering the portal's dialog while `loxera capture` runs."""

    answer = "accept"

    @contextlib.contextmanager
    def capturing(self):
        failures = []

        def give_consent():
            try:
                if self.answer == "accept":
                    self.accept_consent(CONSENT_TIMEOUT)
                else:
                    self.decline_consent(CONSENT_TIMEOUT)
            except (gnome_desktop.HelperFailed, subprocess.TimeoutExpired) as e:
                failures.append(str(e))
        answering = threading.Thread(target=give_consent)
        answering.start()
        try:
            yield
        except web.CaseFailed as e:
            answering.join()
            e.details += ["the portal's dialog could not be answered: " + f for f in failures]
            raise
        answering.join()
        if failures:
            raise web.CaseFailed("the portal's dialog could not be answered: " + failures[0])


def declined_run(loxera, desktop):
    """Declines the dialog; the run must fail with message 237 and leave no tile. Returns the
    problems found."""
    folder = tempfile.mkdtemp(prefix="loxera-portal-declined-")
    data = os.path.join(folder, "data")
    os.makedirs(os.path.join(data, "Loxera"))
    env = dict(os.environ, XDG_DATA_HOME=data, **desktop.env)
    command = [loxera, "capture", "--area", "100,100,300,200", "--up", "2", "--left", "2",
               "--interval", "1", *desktop.capture_args]
    desktop.answer = "decline"
    try:
        with desktop.capturing():
            done = subprocess.run(command, env=env, capture_output=True, text=True,
                                  timeout=web.CAPTURE_TIMEOUT)
    except web.CaseFailed as e:
        return [e.summary]
    finally:
        desktop.answer = "accept"
    problems = []
    if done.returncode != 1:
        problems.append(f"the declined capture ended with status {done.returncode}")
    if DECLINED_TEXT not in done.stderr:
        problems.append("it did not say that sharing was not allowed: " + done.stderr.strip())
    tiles = os.path.join(data, "Loxera", "obrazky")
    taken = [n for n in os.listdir(tiles) if n.endswith(".png")] if os.path.isdir(tiles) else []
    if taken:
        problems.append("tiles were taken: " + ", ".join(sorted(taken)))
    if not problems and os.environ.get("LOXERA_WEB_KEEP") != "1":
        web.shutil.rmtree(folder, ignore_errors=True)
    return problems


def main():
    chosen = web.loxera_and_cases(sys.argv, "portal_capture_test", "chromium:leaflet:*")
    if chosen == 2:
        return 2
    loxera, cases = chosen
    try:
        desktop = PortalDesktop()
    except gnome_desktop.GnomeDidNotStart as e:
        print(f"FAIL portal_capture_test: the GNOME desktop did not start: {e}", file=sys.stderr)
        return 1
    try:
        status = web.run_cases(loxera, cases, desktop, "portal_capture_test")
        problems = declined_run(loxera, desktop)
        if problems:
            print("FAIL declined consent on gnome: " + "; ".join(problems), flush=True)
            return 1
        print("PASS declined consent on gnome: the run ended with message 237, no tile taken")
        return status
    finally:
        desktop.stop()


if __name__ == "__main__":
    sys.exit(main())
