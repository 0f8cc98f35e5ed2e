#!/usr/bin/python3
"""A GNOME desktop on Wayland of the test's own, for `loxera capture --backend portal`: a headless
mutter with one 1920 x 1080 virtual monitor, PipeWire, and the desktop portal (RemoteDesktop and
ScreenCast) with its GNOME back end, on a private D-Bus session bus. The class GnomeDesktop offers
the members that web_capture_test.py asks of a desktop (as SwayDesktop does), and accept_consent()
for the portal's consent dialog.

Usage: gnome_desktop.py            the self-check below; exit status 0 when all of it worked, 1 when
                                   a step failed or the desktop could not start (it says why)

Who runs what. Everything of the desktop runs as an unprivileged user, as mutter wants: this user,
or `nobody` when the test runs as root (LOXERA_WAYLAND_USER names another), through setpriv, with a
private HOME and XDG_RUNTIME_DIR in a temporary folder that belongs to that user:
  dbus-daemon                    the session bus, unix:path=$XDG_RUNTIME_DIR/bus; its policy lets
                                 any user connect (the test's root clients); it starts nothing
  pipewire, wireplumber          the frames of the screen casts ($XDG_RUNTIME_DIR/pipewire-0)
  at-spi-bus-launcher            the accessibility bus, through which the consent dialog is accepted
  mutter --headless --wayland --wayland-display wayland-0 --virtual-monitor 1920x1080
                                 compositor and display server, Wayland socket wayland-0; software
                                 rendering; it owns org.gnome.Mutter.ScreenCast / .RemoteDesktop
  Xwayland                       started by mutter, as on a GNOME desktop: X clients (loxera's STOP
                                 window) get DISPLAY and XAUTHORITY (mutter's cookie file, which
                                 root may read) from `env`
  xdg-desktop-portal-gnome       the portal's GNOME back end: it shows the consent dialog (a GTK 4
                                 window on mutter) and drives mutter's ScreenCast / RemoteDesktop
One process runs as the test's own user: xdg-desktop-portal (org.freedesktop.portal.Desktop). It
looks at /proc/PID/root of every caller to tell sandboxed apps from host ones and refuses the call
("Unable to open /proc/PID/root") when it may not, which an unprivileged portal may not for a root
caller such as loxera. Chromium, loxera and the helpers below run as the test's user too and reach
the desktop through the sockets named in `env`.

The screenshot (grab). A helper (this file run with --grab, by /usr/bin/python3) asks mutter itself
over D-Bus for a screen cast of the monitor, without the cursor: org.gnome.Mutter.ScreenCast
CreateSession, Session.RecordMonitor("", {cursor-mode: 0}), Session.Start; the stream's
PipeWireStreamAdded signal names the PipeWire node, which GStreamer reads (pipewiresrc !
videoconvert ! RGB) from the PipeWire socket; the first frame is the screen as it is now. mutter
copies its own frame buffer, so the pixels are exact; the program under test takes no part. About
half a second to a second a screenshot.

The consent dialog (accept_consent). The RemoteDesktop portal asks the user in a dialog "Remote
desktop" whether to share the monitor, with a switch "Allow remote interaction" that is off. A
helper (--accept-consent) finds the dialog through the accessibility bus (AT-SPI): the application
xdg-desktop-portal-gnome, a frame with a check box "Allow remote interaction"; it toggles that
switch through its accessible action, checks it is on, then clicks the "Share" button through its
action, and waits until the dialog has gone. No pointer or key is injected, so the screen and the
pointer stay where the test put them.

Self-check: starts the desktop (and says how long that took); checks the screen is 1920 x 1080
and that Xwayland lets the test's user in; starts Chromium on it with a local page that draws a
known pattern over the whole window and checks the screenshot equals the pattern pixel for pixel (so the page is full screen and the screenshot
exact); then a portal session of its own (--portal-demo: RemoteDesktop CreateSession, SelectDevices,
ScreenCast SelectSources, RemoteDesktop Start, ScreenCast OpenPipeWireRemote) while accept_consent
runs in a thread, takes one frame from the portal's PipeWire stream and compares it with the
pattern, moves the pointer with NotifyPointerMotionAbsolute and drags with NotifyPointerButton; the
page marks where it saw the pointer move, press and release, and the screenshot must show those
marks exactly there. It prints each step and what went wrong.

Environment: LOXERA_WEB_KEEP=1 keeps the desktop's folder (its logs) even on success."""
import faulthandler
import glob
import io
import json
import os
import pwd
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ in the source tree

# The helpers need Debian's python3-dbus, python3-gi and GStreamer, which another python3 on the
# PATH may lack.
SYSTEM_PYTHON = "/usr/bin/python3"
START_TIMEOUT = 40    # s, for each process of the desktop to answer
GRAB_TIMEOUT = 20     # s, for one screenshot
BTN_LEFT = 0x110      # linux/input-event-codes.h, the button code the portal expects

SCREEN_CAST = "org.gnome.Mutter.ScreenCast"
PORTAL = "org.freedesktop.portal.Desktop"
PORTAL_PATH = "/org/freedesktop/portal/desktop"
REMOTE_DESKTOP = "org.freedesktop.portal.RemoteDesktop"
PORTAL_SCREEN_CAST = "org.freedesktop.portal.ScreenCast"
DIALOG_APP = "xdg-desktop-portal-gnome"
SWITCH = "Allow remote interaction"
PRESSING = "pressing the dialog's buttons"  # the consent helper's line before it does


class GnomeDidNotStart(Exception):
    pass


def _helper_failure(done):
    """What a failed helper said, or how it ended when it said nothing."""
    said = done.stderr.decode(errors="replace").strip()
    return said or f"status {done.returncode}"


class HelperFailed(Exception):
    pass


class GnomeDesktop:
    """A headless mutter of its own with the desktop portal: one 1920 x 1080 virtual monitor."""

    name = "gnome"
    chromium_flags = ["--ozone-platform=wayland"]
    capture_args = ["--backend", "portal"]
    capture_env = {}
    command_prefix = []
    # mutter may show Chromium's window smaller first and full screen a moment later.
    page_query = {"fill": "1"}
    SCREEN = (1920, 1080)

    def __init__(self):
        began = time.monotonic()
        self.user = _desktop_user()
        self.folder = tempfile.mkdtemp(prefix="loxera-gnome-")
        self.runtime = os.path.join(self.folder, "run")
        os.mkdir(self.runtime, 0o700)
        self.bus = "unix:path=" + os.path.join(self.runtime, "bus")
        bus_config = os.path.join(self.folder, "bus.conf")
        with open(bus_config, "w") as f:
            f.write(BUS_CONFIG.format(socket=os.path.join(self.runtime, "bus")))
        for path in (self.folder, self.runtime, bus_config):
            os.chown(path, self.user.pw_uid, self.user.pw_gid)
        self.env = {"WAYLAND_DISPLAY": os.path.join(self.runtime, "wayland-0"),
                    "XDG_RUNTIME_DIR": self.runtime, "DBUS_SESSION_BUS_ADDRESS": self.bus,
                    "XDG_CURRENT_DESKTOP": "GNOME", "XDG_SESSION_TYPE": "wayland"}
        self._desktop_env = {
            "HOME": self.folder, "XDG_RUNTIME_DIR": self.runtime, "PATH": "/usr/bin:/bin",
            "DBUS_SESSION_BUS_ADDRESS": self.bus, "WAYLAND_DISPLAY": "wayland-0",
            "XDG_CURRENT_DESKTOP": "GNOME", "XDG_SESSION_TYPE": "wayland",
            "XDG_CONFIG_HOME": os.path.join(self.folder, "config"),
            "XDG_CACHE_HOME": os.path.join(self.folder, "cache"),
            "XDG_DATA_HOME": os.path.join(self.folder, "data"),
            # English dialog texts, and no dconf service to start (the bus starts nothing)
            "LANG": "C.UTF-8", "LANGUAGE": "C", "GSETTINGS_BACKEND": "memory",
            "GDK_BACKEND": "wayland", "GIO_USE_VFS": "local"}
        self.processes = []
        self.x_displays = ()
        try:
            self._start("dbus-daemon", ["dbus-daemon", "--nofork", "--config-file", bus_config])
            self._wait_for("dbus-daemon", lambda: os.path.exists(os.path.join(self.runtime, "bus")))
            self._start("pipewire", ["pipewire"])
            self._wait_for("pipewire",
                           lambda: os.path.exists(os.path.join(self.runtime, "pipewire-0")))
            self._start("wireplumber", ["wireplumber"])
            self._start("at-spi-bus-launcher",
                        ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
            self._wait_for_name("at-spi-bus-launcher", "org.a11y.Bus")
            self._start("mutter", ["mutter", "--headless", "--wayland", "--wayland-display",
                                   "wayland-0", "--virtual-monitor", "%dx%d" % self.SCREEN])
            self._wait_for_name("mutter", SCREEN_CAST)
            self._wait_for("mutter", lambda: os.path.exists(self.env["WAYLAND_DISPLAY"]))
            self.env.update(self._wait_for("mutter", self._xwayland))
            self._start("xdg-desktop-portal-gnome", ["/usr/libexec/xdg-desktop-portal-gnome"])
            self._wait_for_name("xdg-desktop-portal-gnome",
                                "org.freedesktop.impl.portal.desktop.gnome")
            self._start("xdg-desktop-portal", ["/usr/libexec/xdg-desktop-portal"], as_user=False)
            self._wait_for_name("xdg-desktop-portal", PORTAL)
        except GnomeDidNotStart as e:
            self.stop(keep=True)
            raise GnomeDidNotStart(f"{e} (logs in {self.folder})")
        self.started_in = time.monotonic() - began

    # --- starting ------------------------------------------------------------------------------

    def _start(self, name, command, as_user=True):
        log = open(os.path.join(self.folder, name + ".log"), "w")
        prefix = []
        if as_user and self.user.pw_uid != os.getuid():
            prefix = ["setpriv", f"--reuid={self.user.pw_uid}", f"--regid={self.user.pw_gid}",
                      "--clear-groups"]
        try:
            process = subprocess.Popen(prefix + command, env=self._desktop_env, cwd=self.folder,
                                       stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                       start_new_session=True)
        except OSError as e:
            raise GnomeDidNotStart(f"{name} could not be started: {e}")
        finally:
            log.close()
        self.processes.append((name, process))

    def _xwayland(self):
        """DISPLAY and XAUTHORITY of mutter's Xwayland once it answers, else None. mutter names
        the display only in its log; the cookie file lies in its runtime folder."""
        with open(os.path.join(self.folder, "mutter.log"), errors="replace") as f:
            said = re.search(r"Using public X11 display :(\d+), \(using :(\d+)", f.read())
        cookies = glob.glob(os.path.join(self.runtime, ".mutter-Xwaylandauth.*"))
        if not said or not cookies or not os.path.exists("/tmp/.X11-unix/X" + said.group(1)):
            return None
        self.x_displays = said.groups()
        return {"DISPLAY": ":" + said.group(1), "XAUTHORITY": cookies[0]}

    def _remove_x_leftovers(self):
        """mutter leaves its X displays' lock files and sockets behind when it is ended; they go
        once the process named in the lock file has gone."""
        for number in self.x_displays:
            lock = f"/tmp/.X{number}-lock"
            try:
                with open(lock) as f:
                    owner = int(f.read().strip())
            except (OSError, ValueError):
                continue
            if not os.path.exists(f"/proc/{owner}"):
                for path in (lock, f"/tmp/.X11-unix/X{number}"):
                    try:
                        os.remove(path)
                    except OSError:
                        pass

    def _wait_for(self, name, ready):
        """Waits until ready() gives a true value, and returns it."""
        process = dict(self.processes)[name]
        deadline = time.monotonic() + START_TIMEOUT
        while not (value := ready()):
            if process.poll() is not None or time.monotonic() > deadline:
                with open(os.path.join(self.folder, name + ".log"), errors="replace") as f:
                    tail = [line for line in f.read().strip().splitlines() if line][-5:]
                state = ("ended with status %d" % process.returncode
                         if process.poll() is not None else
                         f"did not answer within {START_TIMEOUT} s")
                raise GnomeDidNotStart(f"{name} {state}: " + " | ".join(tail))
            time.sleep(0.05)
        return value

    def _wait_for_name(self, name, bus_name):
        def owned():
            done = subprocess.run(
                ["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
                 "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.NameHasOwner",
                 bus_name], env=dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.bus),
                capture_output=True, text=True, timeout=10)
            return done.stdout.strip() == "(true,)"
        self._wait_for(name, owned)

    # --- the members a desktop offers ----------------------------------------------------------

    def give(self, path):
        """The test's folders stay the test user's: only the desktop runs as another user."""

    def _run_helper(self, args, timeout):
        return subprocess.run([SYSTEM_PYTHON, os.path.abspath(__file__), *args],
                              env=dict(os.environ, **self.env), capture_output=True,
                              timeout=timeout)

    def _helper(self, args, timeout):
        done = self._run_helper(args, timeout)
        if done.returncode != 0:
            raise HelperFailed(_helper_failure(done))
        return done.stdout

    def grab(self, box):
        """The screen (box None) or its box (x0, y0, x1, y1) as an RGB image, from mutter's own
        screen cast, without the cursor."""
        from PIL import Image
        try:
            data = self._helper(["--grab"], GRAB_TIMEOUT + 10)
        except (HelperFailed, subprocess.TimeoutExpired) as e:
            import web_capture_test as web
            raise web.CaseFailed(f"no screenshot of mutter's screen: {e}")
        image = Image.open(io.BytesIO(data)).convert("RGB")
        return image if box is None else image.crop(box)

    def accept_consent(self, timeout):
        """Waits up to `timeout` seconds for the portal's consent dialog and accepts it with
        "Allow remote interaction" on. Returns what it did; raises HelperFailed when no dialog came
        or it could not be accepted."""
        return self._answer_consent("--accept-consent", timeout)

    def decline_consent(self, timeout):
        """As accept_consent, but answers the dialog with Cancel."""
        return self._answer_consent("--decline-consent", timeout)

    def _answer_consent(self, helper, timeout):
        """Runs the consent helper. libatspi has been seen to crash (SIGSEGV) walking the
        accessibility tree while a window closes, which says nothing of the dialog: a crash before
        a button was pressed runs the helper again in the time left; one after it leaves the
        answer to the capture, which ends as the dialog was answered or not at all."""
        deadline = time.monotonic() + timeout
        crashes = []
        while True:
            left = max(deadline - time.monotonic(), 1.0)
            done = self._run_helper([helper, "%.1f" % left], left + 30)
            output = done.stdout.decode(errors="replace")
            if done.returncode == 0:
                return output.replace(PRESSING, "").strip()
            crash = f"crashed ({_helper_failure(done)})"
            if done.returncode < 0 and PRESSING in output:
                return f"pressed the dialog's button, then {crash}"
            if done.returncode > 0 or time.monotonic() > deadline:
                raise HelperFailed("; ".join(crashes + [_helper_failure(done)]))
            crashes.append(f"{crash} before answering, ran again")

    def stop(self, keep=False):
        """Ends the desktop's processes; removes its folder unless `keep` or LOXERA_WEB_KEEP=1."""
        import web_capture_test as web
        for _, process in reversed(self.processes):
            web.stop_group(process, grace=5)
        self.processes = []
        self._remove_x_leftovers()
        if not keep and os.environ.get("LOXERA_WEB_KEEP") != "1":
            shutil.rmtree(self.folder, ignore_errors=True)


BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path={socket}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def _desktop_user():
    if os.getuid() != 0:
        return pwd.getpwuid(os.getuid())
    name = os.environ.get("LOXERA_WAYLAND_USER", "nobody")
    try:
        return pwd.getpwnam(name)
    except KeyError:
        raise GnomeDidNotStart(f"there is no user '{name}' to run it as (LOXERA_WAYLAND_USER)")


# --- helpers, run by /usr/bin/python3 in a process of their own -----------------------------------

def _dbus():
    import dbus
    import dbus.mainloop.glib
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    return dbus, dbus.bus.BusConnection(os.environ["DBUS_SESSION_BUS_ADDRESS"])


def _first_frame(pipeline_source, timeout):
    """(width, height, RGB bytes) of the first frame that GStreamer's pipewiresrc, set up by
    `pipeline_source`, delivers."""
    import gi
    gi.require_version("Gst", "1.0")
    from gi.repository import Gst
    Gst.init(None)
    pipeline = Gst.parse_launch(pipeline_source + " ! videoconvert ! video/x-raw,format=RGB "
                                "! appsink name=sink max-buffers=1 drop=true sync=false")
    pipeline.set_state(Gst.State.PLAYING)
    try:
        sample = pipeline.get_by_name("sink").emit("try-pull-sample", int(timeout * Gst.SECOND))
        if sample is None:
            bus = pipeline.get_bus()
            error = bus.pop_filtered(Gst.MessageType.ERROR)
            raise HelperFailed("no frame from PipeWire within %g s%s" % (
                timeout, ": " + error.parse_error()[0].message if error else ""))
        caps = sample.get_caps().get_structure(0)
        width, height = caps.get_value("width"), caps.get_value("height")
        buffer = sample.get_buffer()
        ok, mapped = buffer.map(Gst.MapFlags.READ)
        try:
            data = bytes(mapped.data)
        finally:
            buffer.unmap(mapped)
        stride = len(data) // height
        if stride != width * 3:  # rows padded to 4 bytes
            data = b"".join(data[y * stride:y * stride + width * 3] for y in range(height))
        return width, height, data
    finally:
        pipeline.set_state(Gst.State.NULL)


def _ppm(width, height, data):
    return b"P6\n%d %d\n255\n" % (width, height) + data


def helper_grab():
    """Writes the monitor as a PPM to stdout, through a screen cast of mutter's own."""
    from gi.repository import GLib
    dbus, bus = _dbus()
    screen_cast = bus.get_object(SCREEN_CAST, "/org/gnome/Mutter/ScreenCast")
    session_path = screen_cast.CreateSession(dbus.Dictionary({}, signature="sv"),
                                             dbus_interface=SCREEN_CAST)
    session = bus.get_object(SCREEN_CAST, session_path)
    stream_path = session.RecordMonitor(
        "", dbus.Dictionary({"cursor-mode": dbus.UInt32(0)}, signature="sv"),
        dbus_interface=SCREEN_CAST + ".Session")
    node = []
    loop = GLib.MainLoop()

    def added(node_id):
        node.append(int(node_id))
        loop.quit()
    bus.add_signal_receiver(added, "PipeWireStreamAdded", SCREEN_CAST + ".Stream", SCREEN_CAST,
                            stream_path)
    session.Start(dbus_interface=SCREEN_CAST + ".Session")
    GLib.timeout_add_seconds(GRAB_TIMEOUT, loop.quit)
    loop.run()
    try:
        if not node:
            raise HelperFailed(f"mutter named no PipeWire stream within {GRAB_TIMEOUT} s")
        frame = _first_frame(f"pipewiresrc path={node[0]} always-copy=true", GRAB_TIMEOUT)
    finally:
        session.Stop(dbus_interface=SCREEN_CAST + ".Session")
    sys.stdout.buffer.write(_ppm(*frame))


def _find_all(node, test, found):
    try:
        if test(node):
            found.append(node)
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None:
                _find_all(child, test, found)
    except Exception:  # a window that closes while we look
        pass
    return found


def _consent_dialogs(Atspi):
    desktop = Atspi.get_desktop(0)
    desktop.clear_cache()
    dialogs = []
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_name() != DIALOG_APP:
            continue
        for j in range(app.get_child_count()):
            frame = app.get_child_at_index(j)
            switches = _find_all(frame, lambda n: n.get_role_name() == "check box"
                                 and n.get_name() == SWITCH, [])
            share = _find_all(frame, lambda n: n.get_role_name() == "push button"
                              and n.get_name().split()[-1:] == ["Share"], [])
            cancel = _find_all(frame, lambda n: n.get_role_name() == "push button"
                               and n.get_name().split()[-1:] == ["Cancel"], [])
            if switches and share and cancel:
                dialogs.append((frame, switches[0], share[0], cancel[0]))
    return dialogs


def helper_accept_consent(timeout, accept=True):
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    Atspi.init()
    deadline = time.monotonic() + timeout
    while True:
        dialogs = _consent_dialogs(Atspi)
        if dialogs:
            break
        if time.monotonic() > deadline:
            raise HelperFailed(f"no consent dialog of {DIALOG_APP} within {timeout:g} s")
        time.sleep(0.2)
    frame, switch, share, cancel = dialogs[0]
    title = frame.get_name()
    print(PRESSING, flush=True)  # from here a crash may have answered: not to be run again
    if not accept:
        Atspi.Action.do_action(cancel, 0)
        print(f'declined the dialog "{title}"')
        return

    def checked():
        return switch.get_state_set().contains(Atspi.StateType.CHECKED)
    if not checked():
        Atspi.Action.do_action(switch, 0)
        until = time.monotonic() + 5
        while not checked():
            if time.monotonic() > until:
                raise HelperFailed(f'"{SWITCH}" in the dialog "{title}" did not switch on')
            time.sleep(0.05)
    Atspi.Action.do_action(share, 0)
    until = time.monotonic() + 10
    while any(d[0] == frame for d in _consent_dialogs(Atspi)):
        if time.monotonic() > until:
            raise HelperFailed(f'the dialog "{title}" stayed open after "Share"')
        time.sleep(0.1)
    print(f'accepted the dialog "{title}" with "{SWITCH}" on')


def helper_portal_demo(frame_path, moves):
    """A RemoteDesktop portal session with a monitor's screen cast: waits for the consent (someone
    else accepts it), saves the first frame of the stream as PPM to frame_path, then sends the
    pointer events of `moves` (JSON: [x, y] moves, "press", "release"); prints a JSON report."""
    from gi.repository import GLib
    dbus, bus = _dbus()
    portal = bus.get_object(PORTAL, PORTAL_PATH)
    sender = bus.get_unique_name()[1:].replace(".", "_")
    loop = GLib.MainLoop()
    report = {"calls": []}
    counter = [0]

    def request(interface, method, *args, options, timeout=120):
        """Calls a portal method that answers with a Request's Response signal."""
        counter[0] += 1
        token = f"loxera{counter[0]}"
        path = f"{PORTAL_PATH}/request/{sender}/{token}"
        answer = []

        def response(code, results):
            answer.append((int(code), results))
            loop.quit()
        match = bus.add_signal_receiver(response, "Response", "org.freedesktop.portal.Request",
                                        PORTAL, path)
        options = dbus.Dictionary(dict(options, handle_token=token), signature="sv")
        handle = getattr(portal, method)(*args, options, dbus_interface=interface)
        timer = GLib.timeout_add_seconds(timeout, loop.quit)
        loop.run()
        GLib.source_remove(timer)
        match.remove()
        report["calls"].append({"method": f"{interface}.{method}", "request": str(handle),
                                "response": answer[0][0] if answer else None})
        if not answer:
            raise HelperFailed(f"{method}: no Response within {timeout} s")
        if answer[0][0] != 0:
            raise HelperFailed(f"{method}: response {answer[0][0]} (1 cancelled, 2 other)")
        return answer[0][1]

    began = time.monotonic()
    session = str(request(REMOTE_DESKTOP, "CreateSession",
                          options={"session_handle_token": "loxera"})["session_handle"])
    report["session"] = session
    request(REMOTE_DESKTOP, "SelectDevices", session, options={"types": dbus.UInt32(2)})
    request(PORTAL_SCREEN_CAST, "SelectSources", session,
            options={"types": dbus.UInt32(1), "multiple": False, "cursor_mode": dbus.UInt32(1)})
    results = request(REMOTE_DESKTOP, "Start", session, "", options={})
    report["start_seconds"] = round(time.monotonic() - began, 2)
    report["devices"] = int(results.get("devices", 0))
    streams = [(int(node), {str(k): (list(map(int, v)) if isinstance(v, dbus.Struct) else
                                     v if isinstance(v, str) else int(v))
                            for k, v in props.items()})
               for node, props in results.get("streams", [])]
    report["streams"] = streams
    if not streams:
        raise HelperFailed("Start gave no stream")
    if not report["devices"] & 2:
        raise HelperFailed(f"Start granted devices {report['devices']}, no pointer (2)")
    node = streams[0][0]
    fd = portal.OpenPipeWireRemote(session, dbus.Dictionary({}, signature="sv"),
                                   dbus_interface=PORTAL_SCREEN_CAST).take()
    width, height, data = _first_frame(f"pipewiresrc fd={fd} path={node} always-copy=true", 20)
    with open(frame_path, "wb") as f:
        f.write(_ppm(width, height, data))
    report["frame"] = [width, height]
    no_options = dbus.Dictionary({}, signature="sv")
    for move in moves:
        if move in ("press", "release"):
            portal.NotifyPointerButton(session, no_options, dbus.Int32(BTN_LEFT),
                                       dbus.UInt32(1 if move == "press" else 0),
                                       dbus_interface=REMOTE_DESKTOP)
        else:
            portal.NotifyPointerMotionAbsolute(session, no_options, dbus.UInt32(node),
                                               float(move[0]), float(move[1]),
                                               dbus_interface=REMOTE_DESKTOP)
        time.sleep(0.1)
    time.sleep(0.5)  # the page draws its marks before the session (and its pointer) goes
    bus.get_object(PORTAL, session).Close(dbus_interface="org.freedesktop.portal.Session")
    print(json.dumps(report))


def helper_main(args):
    faulthandler.enable()  # a crash in a library (AT-SPI, GStreamer) says where it happened
    try:
        if args[0] == "--grab":
            helper_grab()
        elif args[0] == "--accept-consent":
            helper_accept_consent(float(args[1]))
        elif args[0] == "--decline-consent":
            helper_accept_consent(float(args[1]), accept=False)
        elif args[0] == "--portal-demo":
            helper_portal_demo(args[1], json.loads(args[2]))
        else:
            raise HelperFailed("unknown helper " + args[0])
    except HelperFailed as e:
        print(e, file=sys.stderr)
        return 1
    except Exception as e:  # a D-Bus error: say which in one line
        print(f"{type(e).__name__}: {e}", file=sys.stderr)
        return 1
    return 0


# --- the self-check ------------------------------------------------------------------------------

BLOCK = 8
MARK = 4  # the page's marks are squares of 2 * MARK + 1 pixels around the pointer
COLOURS = {"move": (255, 0, 0), "press": (0, 255, 0), "release": (0, 0, 255)}

PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><style>
html, body { margin: 0; overflow: hidden; background: #000; cursor: none; }
canvas { display: block; }
</style></head><body><canvas id="c"></canvas><script>
'use strict';
// A pattern of BLOCK-pixel squares over the whole window; the pointer's moves, presses and
// releases are marked on it in colours the test knows.
const B = %(block)d, M = %(mark)d;
const canvas = document.getElementById('c');
const g = canvas.getContext('2d', {alpha: false});
function paint() {
    canvas.width = innerWidth; canvas.height = innerHeight;
    for (let by = 0; by * B < innerHeight; by++) {
        for (let bx = 0; bx * B < innerWidth; bx++) {
            const [r, gr, b] = [(bx * 37 + by * 11) & 255, (bx * 5 + by * 29 + 71) & 255,
                                ((bx * 13) ^ (by * 7)) & 255];
            g.fillStyle = `rgb(${r},${gr},${b})`;
            g.fillRect(bx * B, by * B, B, B);
        }
    }
}
function mark(e, colour) {
    g.fillStyle = colour;
    g.fillRect(e.clientX - M, e.clientY - M, 2 * M + 1, 2 * M + 1);
}
addEventListener('resize', paint);
addEventListener('mousemove', (e) => mark(e, (e.buttons & 1) ? 'rgb(0,255,0)' : 'rgb(255,0,0)'));
addEventListener('mousedown', (e) => mark(e, 'rgb(0,255,0)'));
addEventListener('mouseup', (e) => mark(e, 'rgb(0,0,255)'));
paint();
</script></body></html>
""" % {"block": BLOCK, "mark": MARK}


def pattern(size):
    from PIL import Image
    columns, rows = -(-size[0] // BLOCK), -(-size[1] // BLOCK)
    small = Image.new("RGB", (columns, rows))
    small.putdata([((bx * 37 + by * 11) & 255, (bx * 5 + by * 29 + 71) & 255,
                    ((bx * 13) ^ (by * 7)) & 255) for by in range(rows) for bx in range(columns)])
    return small.resize((columns * BLOCK, rows * BLOCK), Image.NEAREST).crop((0, 0) + size)


def with_marks(image, marks):
    out = image.copy()
    for (x, y), kind in marks:
        out.paste(COLOURS[kind], (x - MARK, y - MARK, x + MARK + 1, y + MARK + 1))
    return out


def wait_for_screen(desktop, expected, timeout):
    """Polls the screenshot until it equals `expected`; returns (equal, last screenshot, the
    differing pixels of the last one)."""
    import web_capture_test as web
    deadline = time.monotonic() + timeout
    while True:
        shown = desktop.grab(None)
        if shown.size == expected.size:
            count, first, largest = web.differing_pixels(shown, expected)
            if count == 0:
                return True, shown, ""
            why = f"{count} pixels differ (first at {first}, largest difference {largest})"
        else:
            why = f"the screen is {shown.size}, expected {expected.size}"
        if time.monotonic() > deadline:
            return False, shown, why
        time.sleep(0.3)


def self_check():
    import web_capture_test as web
    from PIL import Image
    results = []

    def step(ok, text):
        results.append(ok)
        print(("ok   " if ok else "FAIL ") + text, flush=True)
        return ok

    try:
        desktop = GnomeDesktop()
    except GnomeDidNotStart as e:
        print(f"FAIL the GNOME desktop did not start: {e}", file=sys.stderr)
        return 1
    work = tempfile.mkdtemp(prefix="loxera-gnome-check-")
    browser = None
    try:
        step(True, f"desktop started in {desktop.started_in:.1f} s "
                   f"(folder {desktop.folder}, desktop user {desktop.user.pw_name})")
        began = time.monotonic()
        screen = desktop.grab(None)
        step(screen.size == GnomeDesktop.SCREEN,
             f"screenshot of the whole screen: {screen.size[0]} x {screen.size[1]} in "
             f"{time.monotonic() - began:.2f} s")
        x = subprocess.run(["xdpyinfo"], env=dict(os.environ, **desktop.env),
                           capture_output=True, text=True)
        step(x.returncode == 0, f"Xwayland {desktop.env['DISPLAY']} answers the test's user"
             + ("" if x.returncode == 0 else ": " + x.stderr.strip()))
        page = os.path.join(work, "pattern.html")
        with open(page, "w") as f:
            f.write(PAGE)
        browser = web.start_browser("chromium", "file://" + page, os.path.join(work, "chromium"),
                                    desktop)
        expected = pattern(GnomeDesktop.SCREEN)
        began = time.monotonic()
        equal, shown, why = wait_for_screen(desktop, expected, 60)
        if not step(equal, f"Chromium full screen, the screenshot equal to the page's pattern "
                           f"pixel for pixel ({time.monotonic() - began:.1f} s after its start)"
                    + ("" if equal else ": " + why)):
            shown.save(os.path.join(work, "screen.png"))
            raise RuntimeError("the rest needs the page")

        consent = {}

        def accept():
            try:
                consent["text"] = desktop.accept_consent(60)
            except (HelperFailed, subprocess.TimeoutExpired) as e:
                consent["error"] = str(e)
        thread = threading.Thread(target=accept)
        thread.start()
        # The pointer's way: a move, then a drag from one point to another.
        moves = [[1000, 700], [400, 300], "press", [600, 500], "release"]
        marks = [((1000, 700), "move"), ((400, 300), "press"), ((600, 500), "press"),
                 ((600, 500), "release")]
        frame_path = os.path.join(work, "portal-frame.ppm")
        demo = subprocess.run([SYSTEM_PYTHON, os.path.abspath(__file__), "--portal-demo",
                               frame_path, json.dumps(moves)], env=dict(os.environ, **desktop.env),
                              capture_output=True, text=True, timeout=180)
        thread.join()
        step("text" in consent, "consent dialog: " + consent.get("text", consent.get("error", "")))
        if not step(demo.returncode == 0, "portal session: " + (
                demo.stdout.strip() if demo.returncode == 0 else demo.stderr.strip())):
            raise RuntimeError("no portal session")
        report = json.loads(demo.stdout)
        frame = Image.open(frame_path).convert("RGB")
        count = web.differing_pixels(frame, expected)[0] if frame.size == expected.size else -1
        step(count == 0, f"first frame of the portal's PipeWire stream: {frame.size[0]} x "
                         f"{frame.size[1]}, " + ("equal to the page's pattern" if count == 0 else
                                                 f"{count} pixels differ from the page's pattern"))
        equal, shown, why = wait_for_screen(desktop, with_marks(expected, marks), 10)
        if not equal:
            shown.save(os.path.join(work, "marks.png"))
        step(equal, "NotifyPointerMotionAbsolute / NotifyPointerButton: the page saw the move "
                    "at (1000,700), the press at (400,300), the drag to and release at (600,500)"
                    + ("" if equal else ": " + why))
        step(True, f"portal Start answered {report['start_seconds']} s after CreateSession")
    except RuntimeError as e:
        print(f"stopped: {e}")
    finally:
        if browser is not None:
            web.stop_group(browser)
        failed = results.count(False)
        desktop.stop(keep=failed > 0)
    if failed or os.environ.get("LOXERA_WEB_KEEP") == "1":
        print(f"kept: {work} and {desktop.folder}")
    else:
        shutil.rmtree(work, ignore_errors=True)
    print(f"{results.count(True)} steps worked, {failed} failed")
    return 1 if failed or not results else 0


if __name__ == "__main__":
    if len(sys.argv) > 1:
        sys.exit(helper_main(sys.argv[1:]))
    sys.exit(self_check())
