#!/usr/bin/python3
"""Usage: web_capture_test.py LOXERA [BROWSER], on a display of at least 1920 x 1080 (with-xvfb.sh
gives one). With BROWSER, only that browser's cases run (ctest runs one entry per browser).

`loxera capture` over real web maps in real browsers: Leaflet, OpenLayers and MapLibre GL show a
known picture at one screen pixel per picture pixel, full screen in Chromium or Firefox ESR; the
capture pans the map 3 x 3 tiles of 400 x 300 from the bottom-right (up-left) or the top-left
(down-right) corner, and its merged map must be, pixel for pixel, the picture's region that the
framed area grew into: the framed start view at its bottom-right (up-left) or top-left (down-right)
corner, and reaching at least half a tile per pan beyond it each way.

Environment:
  CASES              the cases to run, as BROWSER:LIBRARY:DIRECTION separated by blanks, each part
                     also '*' (default: every browser, library and direction)
  LOXERA_WEB_KEEP=1  keep the work folder (tiles, screenshots, merged maps, logs) even on success;
                     it is always kept when a case fails, and its path printed

Prints one line per case, 'PASS ...' or 'FAIL browser library direction: N pixels differ (first at
X,Y)' with details below it, then 'N passed, M failed'. Exits 1 when a case failed, 2 when the run
could not start, 77 when CASES chose no case of BROWSER."""
import contextlib
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.parse

from PIL import Image, ImageChops, ImageGrab

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import make_tiles  # noqa: E402

REPO = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
SAMPLE = os.path.join(REPO, "data", "sample", "sample-map.png")

BROWSERS = ("chromium", "firefox")
LIBRARIES = ("leaflet", "ol", "maplibre")
DIRECTIONS = ("up-left", "down-right")

SCREEN = (1920, 1080)
# The capture area on the screen, well clear of the STOP window (0, 0, 98 x 46); the drags run
# along its edges, so all of them stay inside the map.
AREA = (760, 390, 400, 300)
ROWS = COLUMNS = 3
# The picture pixel at the map's top-left corner when the page opens. The picture (the sample map
# mirrored to 4800 x 3200) covers the whole screen in every view the capture pans through, so no
# tile is ever missing; neither start is on the 256-pixel tile grid.
START = {"up-left": (2717, 1993), "down-right": (37, 61)}

PAGE_TIMEOUT = 90      # s, until the page reports that the start view is drawn
SCREEN_TIMEOUT = 60    # s, until that view is on the screen (a wait that ends when it is)
CAPTURE_TIMEOUT = 300  # s, for the whole `loxera capture`


class SetupError(Exception):
    """The run cannot start: a bad CASES, a missing page server."""


class CaseFailed(Exception):
    def __init__(self, summary, details=()):
        super().__init__(summary)
        self.summary = summary
        self.details = list(details)


def parse_cases(text):
    cases = []
    for word in text.split():
        parts = word.split(":")
        if len(parts) != 3:
            raise SetupError(f"bad case '{word}' (BROWSER:LIBRARY:DIRECTION)")
        choices = []
        for part, known in zip(parts, (BROWSERS, LIBRARIES, DIRECTIONS)):
            if part != "*" and part not in known:
                raise SetupError(f"unknown '{part}' in '{word}'; known: " + ", ".join(known))
            choices.append(known if part == "*" else (part,))
        cases += [(b, l, d) for b in choices[0] for l in choices[1] for d in choices[2]
                  if (b, l, d) not in cases]
    return cases


# --- pictures ----------------------------------------------------------------------------------

def differing_pixels(a, b):
    """Number of pixels where the RGB images a and b (same size) differ, the first of them in
    reading order as (x, y) or None, and the largest difference in one channel."""
    diff = ImageChops.difference(a, b)
    r, g, bl = diff.split()
    mask = ImageChops.lighter(ImageChops.lighter(r, g), bl)
    largest = mask.getextrema()[1]
    if largest == 0:
        return 0, None, 0
    count = sum(mask.point(lambda v: 255 if v else 0).histogram()[255:])
    top = mask.getbbox()[1]
    row = mask.crop((0, top, mask.width, top + 1)).tobytes()
    first = (next(i for i, v in enumerate(row) if v), top)
    return count, first, largest


def crop_padded(picture, x, y, w, h):
    """The picture's w x h region at (x, y); whatever lies outside the picture is magenta, which the
    picture never shows."""
    out = Image.new("RGB", (w, h), make_tiles.PAD)
    out.paste(picture.crop((max(0, x), max(0, y), min(picture.width, x + w),
                            min(picture.height, y + h))), (max(0, -x), max(0, -y)))
    return out


class PictureIndex:
    """Finds where a block of pixels sits in the picture, by exact search."""

    def __init__(self, picture):
        self.picture = picture
        data = picture.tobytes()
        stride = picture.width * 3
        self.rows = [data[y * stride:(y + 1) * stride] for y in range(picture.height)]

    def find(self, image, near, width=256, height=48):
        """The picture positions where image's top-left width x height block appears, the one
        nearest to `near` first. The search keys on the block's row with the most distinct colours,
        so that plain areas do not flood it with candidates; a block too plain to place (fewer than
        16 colours in every row) is not searched for, and gives no position."""
        w, h = min(width, image.width), min(height, image.height)
        block = image.crop((0, 0, w, h))
        rows = [block.crop((0, r, w, r + 1)).tobytes() for r in range(h)]
        colours = [len(set(zip(*[iter(row)] * 3))) for row in rows]
        key = max(range(h), key=colours.__getitem__)
        if colours[key] < 16:
            return []
        found, tried = [], 0
        for y in range(key, self.picture.height - (h - key) + 1):
            line = self.rows[y]
            at = line.find(rows[key])
            while at != -1 and tried < 100000:
                tried += 1
                if at % 3 == 0:
                    x, top = at // 3, y - key
                    if all(self.rows[top + r][at:at + 3 * w] == rows[r] for r in range(h)):
                        found.append((x, top))
                at = line.find(rows[key], at + 1)
        found.sort(key=lambda p: abs(p[0] - near[0]) + abs(p[1] - near[1]))
        return found


class X11Desktop:
    """The X server of $DISPLAY, where the browsers, the test and loxera run as this user. A
    Wayland desktop (wayland_capture_test.py) offers the same members."""

    name = "x11"
    command_prefix = []      # what runs a command as the desktop's user
    env = {}                 # what every program on the desktop adds to the environment
    chromium_flags = []      # how Chromium shows its window there
    capture_args = []        # what `loxera capture` is told beyond the case's own options
    capture_env = {"QT_QPA_PLATFORM": "xcb"}
    page_query = {}          # what the page is told beyond the case (page.js)

    def give(self, path):
        """Makes a folder of the test the desktop user's."""

    def capturing(self):
        """What the desktop does while `loxera capture` runs (a consent to give, say)."""
        return contextlib.nullcontext()

    def grab(self, box):
        return ImageGrab.grab(bbox=box, xdisplay=os.environ["DISPLAY"]).convert("RGB")


# --- the run's processes -----------------------------------------------------------------------

class Server:
    """serve.py on a free port of 127.0.0.1, serving the pages and the work folder's tiles."""

    def __init__(self, work):
        self.events = os.path.join(work, "events.txt")
        port_file = os.path.join(work, "port")
        open(self.events, "w").close()
        self.log = open(os.path.join(work, "server.log"), "w")
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(HERE, "serve.py"), HERE, work, port_file, self.events],
            stdout=self.log, stderr=self.log, start_new_session=True)
        deadline = time.monotonic() + 20
        while not os.path.exists(port_file):
            if self.process.poll() is not None or time.monotonic() > deadline:
                self.stop()
                raise SetupError("the page server did not start; see " + self.log.name)
            time.sleep(0.05)
        with open(port_file) as f:
            self.port = int(f.read())

    def events_of(self, case_id):
        with open(self.events) as f:
            lines = [dict(urllib.parse.parse_qsl(line.strip())) for line in f if line.strip()]
        return [e for e in lines if e.get("id") == case_id]

    def stop(self):
        stop_group(self.process)
        self.log.close()


def stop_group(process, grace=10):
    """Ends the process group that `process` leads (it was started in a session of its own)."""
    if process.poll() is None:
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            pass
    try:  # children that outlived the leader, or a leader that ignored SIGTERM
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait()


FIREFOX_PREFS = {
    # no first-run, welcome or default-browser pages, no session restore, no safe-mode question
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "startup.homepage_welcome_url": "",
    "startup.homepage_welcome_url.additional": "",
    "browser.aboutwelcome.enabled": False,
    "browser.sessionstore.resume_from_crash": False,
    "toolkit.startup.max_resumed_crashes": -1,
    "browser.tabs.warnOnClose": False,
    "browser.translations.automaticallyPopup": False,
    # no telemetry, studies, updates or other traffic of its own
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.enabled": False,
    "toolkit.telemetry.unified": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.normandy.enabled": False,
    "app.shield.optoutstudies.enabled": False,
    "app.update.auto": False,
    "app.update.checkInstallTime": False,
    "extensions.update.enabled": False,
    "extensions.getAddons.cache.enabled": False,
    "browser.search.update": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "network.prefetch-next": False,
    "browser.newtabpage.enabled": False,
    # one CSS pixel per screen pixel, no smooth scrolling, no full-screen notice or transition
    "layout.css.devPixelsPerPx": "1.0",
    "general.smoothScroll": False,
    "full-screen-api.warning.timeout": 0,
    "full-screen-api.transition-duration.enter": "0 0",
    "full-screen-api.transition-duration.leave": "0 0",
}


def firefox_user_js():
    def value(v):
        if isinstance(v, bool):
            return "true" if v else "false"
        return str(v) if isinstance(v, int) else '"%s"' % v
    return "".join(f'user_pref("{k}", {value(v)});\n' for k, v in FIREFOX_PREFS.items())


def start_browser(browser, url, folder, desktop):
    """Starts the browser full screen on the page, in a session of its own, with a fresh profile,
    home and temporary folder under `folder`."""
    profile = os.path.join(folder, "profile")
    os.makedirs(profile)
    env = dict(os.environ, HOME=folder, XDG_CONFIG_HOME=os.path.join(folder, "config"),
               XDG_CACHE_HOME=os.path.join(folder, "cache"), TMPDIR=os.path.join(folder, "tmp"),
               **desktop.env)
    os.makedirs(env["TMPDIR"])
    if browser == "chromium":
        command = ["/usr/bin/chromium", "--no-sandbox", "--no-first-run",
                   "--no-default-browser-check", "--disable-background-networking",
                   "--disable-component-update", "--disable-sync", "--disable-quic",
                   "--password-store=basic", f"--user-data-dir={profile}",
                   "--force-device-scale-factor=1", "--window-position=0,0",
                   f"--window-size={SCREEN[0]},{SCREEN[1]}",
                   # WebGL for MapLibre, in software
                   "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                   *desktop.chromium_flags, "--kiosk", url]
    else:
        with open(os.path.join(profile, "user.js"), "w") as f:
            f.write(firefox_user_js())
        env["MOZ_CRASHREPORTER_DISABLE"] = "1"
        # Without a window manager --kiosk cannot go full screen: -width and -height size it.
        command = ["/usr/bin/firefox-esr", "--no-remote", "-profile", profile,
                   "-width", str(SCREEN[0]), "-height", str(SCREEN[1]), "--kiosk", url]
    desktop.give(folder)
    log = open(os.path.join(folder, "browser.log"), "w")
    try:
        return subprocess.Popen(desktop.command_prefix + command, stdout=log, stderr=log, env=env,
                                start_new_session=True)
    finally:
        log.close()


# --- one case ----------------------------------------------------------------------------------

def wait_for_page(server, case_id, browser_process):
    deadline = time.monotonic() + PAGE_TIMEOUT
    while True:
        events = server.events_of(case_id)
        errors = [e for e in events if e["kind"] == "error"]
        if errors:
            raise CaseFailed("the page failed: " + errors[0].get("message", "?"))
        ready = [e for e in events if e["kind"] == "ready"]
        if ready:
            return ready[0]
        if browser_process.poll() is not None:
            raise CaseFailed(f"the browser ended (status {browser_process.returncode}) before "
                             "the map was drawn")
        if time.monotonic() > deadline:
            raise CaseFailed(f"the page did not report a drawn map within {PAGE_TIMEOUT} s")
        time.sleep(0.1)


def wait_for_start_view(index, start, folder, desktop):
    """Waits until the capture area on the screen shows the picture exactly as the start view
    puts it there; that is the pages' 1:1 drawing at whole pixels, checked on the screen."""
    x, y, w, h = AREA
    expected = crop_padded(index.picture, start[0] + x, start[1] + y, w, h)
    deadline = time.monotonic() + SCREEN_TIMEOUT
    while True:
        shown = desktop.grab((x, y, x + w, y + h))
        count, first, largest = differing_pixels(shown, expected)
        if count == 0:
            return
        if time.monotonic() > deadline:
            shown.save(os.path.join(folder, "start-view.png"))
            details = []
            found = index.find(shown, (start[0] + x, start[1] + y))
            if found:
                details.append("the area shows the picture from (%d,%d) instead of (%d,%d)"
                               % (found[0] + (start[0] + x, start[1] + y)))
            raise CaseFailed(f"start view: {count} pixels differ (first at {first[0]},"
                             f"{first[1]}, largest difference {largest})", details)
        time.sleep(0.2)


def run_capture(loxera, direction, folder, desktop):
    data = os.path.join(folder, "data")
    os.makedirs(os.path.join(data, "Loxera"))
    env = dict(os.environ, XDG_DATA_HOME=data, **desktop.env, **desktop.capture_env)
    if "XDG_RUNTIME_DIR" not in desktop.env:
        env["XDG_RUNTIME_DIR"] = os.path.join(folder, "runtime")
        os.mkdir(env["XDG_RUNTIME_DIR"], 0o700)
    desktop.give(folder)
    area = ",".join(map(str, AREA))
    command = [loxera, "capture", "--area", area, "--up", str(ROWS), "--left", str(COLUMNS),
               "--interval", "1", "--direction", direction, *desktop.capture_args]
    try:
        with desktop.capturing():
            done = subprocess.run(desktop.command_prefix + command, env=env, capture_output=True,
                                  text=True, timeout=CAPTURE_TIMEOUT)
    except subprocess.TimeoutExpired:
        raise CaseFailed(f"loxera capture did not end within {CAPTURE_TIMEOUT} s")
    with open(os.path.join(folder, "capture.err"), "w") as f:
        f.write(done.stderr)
    if done.returncode != 0:
        raise CaseFailed(f"loxera capture failed with status {done.returncode}",
                         done.stderr.strip().splitlines()[-5:])
    merged = done.stdout.strip().splitlines()[-1] if done.stdout.strip() else ""
    if not os.path.isfile(merged):
        raise CaseFailed(f"loxera capture printed no merged map ({done.stdout.strip()!r})")
    return merged, os.path.join(data, "Loxera", "obrazky")


def check_merged(index, merged_path, start, direction, tiles_folder, events):
    """The merged map must be the picture's region that the framed area grew into: the area's
    start view at its bottom-right (up-left) or top-left (down-right) corner, every pixel equal to
    the picture's there, and reaching at least half a tile per pan beyond the area each way (how
    far the tiles overlap is the capture's business, but a map that did not pan fails)."""
    merged = Image.open(merged_path)
    if merged.mode == "RGBA" and merged.getextrema()[3][0] != 255:
        raise CaseFailed("the merged map has transparent pixels")
    merged = merged.convert("RGB")
    x, y, w, h = AREA
    if direction == "up-left":
        expected = (start[0] + x + w - merged.width, start[1] + y + h - merged.height)
    else:
        expected = (start[0] + x, start[1] + y)
    found = index.find(merged, expected)
    place = found[0] if found else expected
    count, first, largest = differing_pixels(
        merged, crop_padded(index.picture, place[0], place[1], merged.width, merged.height))
    least = (w + (COLUMNS - 1) * w // 2, h + (ROWS - 1) * h // 2)
    problems = []
    if count:
        problems.append(f"{count} pixels differ (first at {first[0]},{first[1]})")
    if place != expected:
        problems.append(f"the merged map shows the picture from ({place[0]},{place[1]}), the "
                        f"start view puts it at ({expected[0]},{expected[1]})")
    if merged.width < least[0] or merged.height < least[1]:
        problems.append(f"the merged map is only {merged.width} x {merged.height}, less than "
                        f"{least[0]} x {least[1]}")
    if not problems:
        return merged.size
    details = problems[1:]
    if not found:
        details.append("its top-left block is nowhere in the picture; compared at the place "
                       "the start view gives")
    if count:
        details.append(f"largest difference in one channel: {largest}")
    details += tile_places(index, tiles_folder, start)
    moves = [(float(e["left"]), float(e["top"])) for e in events if e["kind"] == "moved"]
    if moves:
        details.append("the map's top-left corner after each pan (picture pixels): "
                       + " ".join("(%g,%g)" % m for m in moves))
    raise CaseFailed(problems[0], details)


def tile_places(index, tiles_folder, start):
    """Where each captured tile sits in the picture, relative to the start view's area."""
    x, y = AREA[0] + start[0], AREA[1] + start[1]
    names = sorted(n for n in os.listdir(tiles_folder)
                   if n.startswith("col") and n.endswith(".png")) if os.path.isdir(
        tiles_folder) else []
    out = []
    for name in names:
        tile = Image.open(os.path.join(tiles_folder, name)).convert("RGB")
        found = index.find(tile, (x, y))
        where = "(%+d,%+d)" % (found[0][0] - x, found[0][1] - y) if found else "not in the picture"
        out.append(f"{name[:-4]} {where}")
    return ["tiles against the start area: " + ", ".join(out)] if out else []


def run_case(loxera, server, index, case, work, desktop):
    browser, library, direction = case
    case_id = "-".join(case)
    folder = os.path.join(work, case_id)
    os.makedirs(folder)
    start = START[direction]
    url = (f"http://127.0.0.1:{server.port}/{library}.html?"
           + urllib.parse.urlencode({"x": start[0], "y": start[1], "id": case_id,
                                     **desktop.page_query}))
    process = start_browser(browser, url, folder, desktop)
    try:
        ready = wait_for_page(server, case_id, process)
        if (int(ready["innerWidth"]) < AREA[0] + AREA[2] or
                int(ready["innerHeight"]) < AREA[1] + AREA[3]):
            raise CaseFailed(f"the page is only {ready['innerWidth']} x {ready['innerHeight']}")
        wait_for_start_view(index, start, folder, desktop)
        merged, tiles = run_capture(loxera, direction, folder, desktop)
        size = check_merged(index, merged, start, direction, tiles, server.events_of(case_id))
    finally:
        stop_group(process)
        for scratch in ("profile", "tmp", "cache"):
            shutil.rmtree(os.path.join(folder, scratch), ignore_errors=True)
    return ready, size


def check_loxera(path, name):
    """The executable's absolute path, or None after saying why it cannot be used."""
    loxera = os.path.abspath(path)
    if not os.access(loxera, os.X_OK):
        print(f"{name}: {loxera} is not an executable", file=sys.stderr)
        return None
    if subprocess.run([os.path.join(HERE, "install.sh"), "--check"]).returncode != 0:
        return None
    return loxera


def loxera_and_cases(argv, name, default_cases):
    """The executable and the cases (CASES, else `default_cases`) of a run with these arguments,
    or the exit status 2 after saying why the run cannot start."""
    if len(argv) != 2:
        print(sys.modules["__main__"].__doc__, file=sys.stderr)
        return 2
    loxera = check_loxera(argv[1], name)
    if loxera is None:
        return 2
    try:
        cases = parse_cases(os.environ.get("CASES") or default_cases)
        if not cases:
            raise SetupError("no case chosen")
    except SetupError as e:
        print(f"{name}: {e}", file=sys.stderr)
        return 2
    return loxera, cases


def run_cases(loxera, cases, desktop, name):
    """Runs the cases on the desktop; prints a line per case and the totals. Returns the exit
    status: 0 all passed, 1 a case failed, 2 the run could not start, 77 when CASES chose no case of BROWSER."""
    screen = desktop.grab(None).size
    if screen[0] < SCREEN[0] or screen[1] < SCREEN[1]:
        print(f"{name}: the screen is {screen[0]} x {screen[1]}, the maps need "
              f"{SCREEN[0]} x {SCREEN[1]}", file=sys.stderr)
        return 2
    work = tempfile.mkdtemp(prefix="loxera-web-")
    desktop.give(work)
    try:
        make_tiles.make(SAMPLE, work)
        index = PictureIndex(Image.open(os.path.join(work, "picture.png")).convert("RGB"))
        server = Server(work)
    except SetupError as e:
        print(f"{name}: {e}", file=sys.stderr)
        print(f"work folder kept: {work}", file=sys.stderr)
        return 2
    passed = failed = 0
    try:
        for case in cases:
            began = time.monotonic()
            label = " ".join(case)
            try:
                ready, size = run_case(loxera, server, index, case, work, desktop)
                passed += 1
                print(f"PASS {label} on {desktop.name}: merged map {size[0]} x {size[1]} "
                      f"({time.monotonic() - began:.0f} s)", flush=True)
                if case[1] == "maplibre":
                    print(f"    WebGL: {ready.get('webgl')}, {ready.get('renderer', '?')}")
            except CaseFailed as e:
                failed += 1
                print(f"FAIL {label} on {desktop.name}: {e.summary} "
                      f"({time.monotonic() - began:.0f} s)", flush=True)
                for line in e.details:
                    print("    " + line, flush=True)
    finally:
        server.stop()
    if failed or os.environ.get("LOXERA_WEB_KEEP") == "1":
        print(f"work folder kept: {work}")
    else:
        shutil.rmtree(work, ignore_errors=True)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


NO_CASE_OF_BROWSER = 77  # ctest's SKIP_RETURN_CODE for the entry


def main():
    browser = sys.argv.pop(2) if len(sys.argv) == 3 else "*"
    if browser != "*" and browser not in BROWSERS:
        print(f"web_capture_test: unknown browser '{browser}'; known: " + ", ".join(BROWSERS),
              file=sys.stderr)
        return 2
    chosen = loxera_and_cases(sys.argv, "web_capture_test", "*:*:*")
    if chosen == 2:
        return 2
    loxera, cases = chosen
    cases = [case for case in cases if browser in ("*", case[0])]
    if not cases:
        print(f"web_capture_test: CASES chose no case of {browser}")
        return NO_CASE_OF_BROWSER
    if not os.environ.get("DISPLAY"):
        print("web_capture_test: needs a display (run it through tests/with-xvfb.sh)",
              file=sys.stderr)
        return 2
    return run_cases(loxera, cases, X11Desktop(), "web_capture_test")


if __name__ == "__main__":
    sys.exit(main())
