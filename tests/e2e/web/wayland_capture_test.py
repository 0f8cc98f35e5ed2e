#!/usr/bin/python3
"""Usage: wayland_capture_test.py LOXERA

`loxera capture --backend wlroots` on a Wayland desktop: a headless sway (no screen, software
rendering) with Xwayland, Chromium on Wayland showing the web maps of web_capture_test.py full
screen, and the same cases and checks as there: 3 x 3 tiles from either corner, the merged map equal
to the map's picture pixel for pixel.

sway runs as an unprivileged user, as it must: this user, or `nobody` when the test runs as root
(LOXERA_WAYLAND_USER names another). Chromium, grim (the test's screenshots) and loxera run as the
test's own user and reach the compositor through its socket; Xwayland lets root in for loxera's
STOP window (xhost). A compositor that cannot start fails the run: it would test nothing.

Environment:
  CASES              as in web_capture_test.py (default: chromium:leaflet:*)
  LOXERA_WEB_KEEP=1  keep the work folders even on success

Exit status: 0 all passed, 1 a case failed or sway did not start, 2 bad usage or setup."""
import contextlib
import glob
import io
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import web_capture_test as web  # noqa: E402

SWAY_TIMEOUT = 30  # s, until the compositor and Xwayland answer


class SwayDidNotStart(Exception):
    pass


class SwayDesktop:
    """A headless sway of its own: one 1920 x 1080 output, no borders, Xwayland."""

    name = "sway"
    chromium_flags = ["--ozone-platform=wayland"]
    capture_args = ["--backend", "wlroots"]
    capture_env = {}
    command_prefix = []
    # sway shows Chromium's window smaller first and full screen a moment later.
    page_query = {"fill": "1"}

    def __init__(self):
        self.user = self._compositor_user()
        self.folder = tempfile.mkdtemp(prefix="loxera-sway-")
        self.runtime = os.path.join(self.folder, "run")
        os.mkdir(self.runtime, 0o700)
        display_file = os.path.join(self.folder, "display")
        config = os.path.join(self.folder, "config")
        with open(config, "w") as f:
            f.write(f"output HEADLESS-1 resolution {web.SCREEN[0]}x{web.SCREEN[1]} position 0 0\n"
                    "default_border none\n"
                    "xwayland enable\n"
                    # Xwayland answers the test's own user too, then says which display it is.
                    f"exec sh -c 'xhost +si:localuser:{pwd.getpwuid(os.getuid()).pw_name} && "
                    f"printf %s \"$DISPLAY\" > {display_file}'\n")
        for path in (self.folder, self.runtime, config):
            os.chown(path, self.user.pw_uid, self.user.pw_gid)
        self.log = open(os.path.join(self.folder, "sway.log"), "w")
        env = {"HOME": self.folder, "XDG_RUNTIME_DIR": self.runtime, "PATH": "/usr/bin:/bin",
               "WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman",
               "WLR_LIBINPUT_NO_DEVICES": "1"}
        as_user = [] if self.user.pw_uid == os.getuid() else [
            "setpriv", f"--reuid={self.user.pw_uid}", f"--regid={self.user.pw_gid}",
            "--clear-groups"]
        self.process = subprocess.Popen(as_user + ["sway", "-c", config], env=env, cwd=self.folder,
                                        stdout=self.log, stderr=self.log, start_new_session=True)
        try:
            socket = self._wait_for(lambda: self._socket(), "its Wayland socket")
            display = self._wait_for(lambda: self._read(display_file), "Xwayland")
        except SwayDidNotStart:
            self.stop()
            raise
        self.env = {"WAYLAND_DISPLAY": socket, "XDG_RUNTIME_DIR": self.runtime,
                    "DISPLAY": display}

    @staticmethod
    def _compositor_user():
        if os.getuid() != 0:
            return pwd.getpwuid(os.getuid())
        return pwd.getpwnam(os.environ.get("LOXERA_WAYLAND_USER", "nobody"))

    def _socket(self):
        sockets = [p for p in glob.glob(os.path.join(self.runtime, "wayland-*"))
                   if not p.endswith(".lock")]
        return sockets[0] if sockets else None

    @staticmethod
    def _read(path):
        try:
            with open(path) as f:
                return f.read().strip() or None
        except FileNotFoundError:
            return None

    def _wait_for(self, found, what):
        deadline = time.monotonic() + SWAY_TIMEOUT
        while True:
            value = found()
            if value:
                return value
            if self.process.poll() is not None or time.monotonic() > deadline:
                self.log.flush()
                with open(self.log.name) as f:
                    tail = f.read().strip().splitlines()[-5:]
                raise SwayDidNotStart(f"sway did not offer {what} within {SWAY_TIMEOUT} s "
                                      f"(status {self.process.poll()}): " + " | ".join(tail))
            time.sleep(0.05)

    def give(self, path):
        """The test's folders stay the test user's: only the compositor runs as another user."""

    def capturing(self):
        return contextlib.nullcontext()  # no consent to give on sway

    def grab(self, box):
        command = ["grim", "-t", "ppm"]
        if box is not None:
            x0, y0, x1, y1 = box
            command += ["-g", f"{x0},{y0} {x1 - x0}x{y1 - y0}"]
        done = subprocess.run(command + ["-"], env=dict(os.environ, **self.env),
                              capture_output=True, timeout=30)
        if done.returncode != 0:
            raise web.CaseFailed("grim could not take a screenshot: "
                                 + done.stderr.decode(errors="replace").strip())
        return Image.open(io.BytesIO(done.stdout)).convert("RGB")

    def stop(self):
        web.stop_group(self.process)
        self.log.close()
        if os.environ.get("LOXERA_WEB_KEEP") != "1":
            shutil.rmtree(self.folder, ignore_errors=True)


def main():
    chosen = web.loxera_and_cases(sys.argv, "wayland_capture_test", "chromium:leaflet:*")
    if chosen == 2:
        return 2
    loxera, cases = chosen
    try:
        desktop = SwayDesktop()
    except SwayDidNotStart as e:
        print(f"FAIL wayland_capture_test: {e}", file=sys.stderr)
        return 1
    try:
        return web.run_cases(loxera, cases, desktop, "wayland_capture_test")
    finally:
        desktop.stop()


if __name__ == "__main__":
    sys.exit(main())
