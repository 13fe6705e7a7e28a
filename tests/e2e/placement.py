#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Where "Montage sur mesure", "Mes résistances" and "Lire une résistance"
open, as a window
manager frames them, on the screens people have: for each size, an X
server of its own (Xvfb) with openbox, the program and its tool windows
opened from the keyboard (Alt+O, then M, R or L), and the windows' frames read
from the server (_NET_FRAME_EXTENTS, as openbox draws them).

Checks that each frame is wholly on the screen at a size no smaller than
the window's least (WM_NORMAL_HINTS), so nothing of it is cut; beside the
windows already open where the screen has room, else hiding none of their
results (the main window's, their places in its design; those of "Montage
sur mesure", its right column) and as little of the main window as a
window of that size can, and as large as the screen allows: no edge of it
could move out without leaving the screen or hiding a result, unless the
window is as large as its design.

Usage: placement.py OHMIRA     Exit status 0 passed, 77 a tool is missing.
Stops what it started, by process id, however it ends.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

PROGRAM = sys.argv[1] if len(sys.argv) > 1 else ""
SCREENS = ((1366, 768), (1920, 1080))
MAIN_TITLE = "Ohmira 1.1"
MONTAGE_TITLE = "Montage sur mesure"
RESISTANCES_TITLE = "Mes résistances"
LECTURE_TITLE = "Lire une résistance"
DESIGNS = {MONTAGE_TITLE: "montage.ui", RESISTANCES_TITLE: "mes_resistances.ui",
           LECTURE_TITLE: "lire_resistance.ui"}


class Failure(Exception):
    pass


started = []


def start(args, log, env):
    process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=log, stderr=log, env=env)
    started.append(process)
    return process


def stop_everything():
    """The last started first, each gone before the next: the program
    before its window manager, both before their X server."""
    for process in reversed(started):
        if process.poll() is None:
            process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    started.clear()


def wait_for(what, check, seconds=10):
    end = time.monotonic() + seconds
    while True:
        try:
            found = check()
            if found:
                return found
        except (LookupError, subprocess.CalledProcessError):
            pass
        if time.monotonic() > end:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.1)


def x_tool(env, *args):
    return subprocess.run(args, env=env, check=True, capture_output=True, text=True, timeout=10).stdout


def x_window(env, pid, title):
    found = []
    managed = x_tool(env, "xprop", "-root", "-notype", "_NET_CLIENT_LIST")
    for window in re.findall(r"0x[0-9a-f]+", managed):
        said = x_tool(env, "xprop", "-id", window, "-notype", "_NET_WM_PID", "_NET_WM_NAME")
        if f"_NET_WM_PID = {pid}\n" in said and f'_NET_WM_NAME = "{title}"\n' in said:
            found.append(window)
    if len(found) != 1:
        raise LookupError(title)
    return found[0]


def frame_of(env, window):
    """(left, top, width, height) of the window with its frame."""
    info = x_tool(env, "xwininfo", "-id", window)

    def field(name):
        return int(re.search(rf"{name}:\s+(-?\d+)", info).group(1))

    extents = re.search(r"= (\d+), (\d+), (\d+), (\d+)",
                        x_tool(env, "xprop", "-id", window, "_NET_FRAME_EXTENTS"))
    if extents is None:
        raise LookupError("not framed yet")
    left, right, top, bottom = map(int, extents.groups())
    return (field("Absolute upper-left X") - left, field("Absolute upper-left Y") - top,
            field("Width") + left + right, field("Height") + top + bottom,
            field("Width"), field("Height"), left + right, top + bottom)


def least_size(env, window):
    hints = x_tool(env, "xprop", "-id", window, "WM_NORMAL_HINTS")
    found = re.search(r"minimum size: (\d+) by (\d+)", hints)
    if found is None:
        raise LookupError("no minimum size")
    return int(found.group(1)), int(found.group(2))


def overlap(a, b):
    width = min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])
    height = min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1])
    return max(width, 0) * max(height, 0)


def least_overlap(screen, main, size, results):
    """The least of the main window a place of a window that big on the
    screen hides among those that hide none of its results: at one end of
    the screen along each axis."""
    xs = (0, screen[0] - size[0])
    ys = (0, screen[1] - size[1])
    return min((overlap((x, y) + size, main) for x in xs for y in ys
                if not any(overlap((x, y) + size, r) for r in results)), default=None)


def main_results(main_window, client_height):
    """Where the main window's results are on screen: their places in its
    design (designs/led_pass.ui), from the top-left corner of its client
    area, which is the window's less the menu bar above it."""
    design = ET.parse(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "designs",
                                   "led_pass.ui"))

    def rect(name, prop):
        found = design.find(f".//widget[@name='{name}']/property[@name='{prop}']")
        return {child.tag: int(child.text) for child in found[0]}

    central = rect("ClientArea", "minimumSize")["height"]
    left, top = main_window[0], main_window[1] + client_height - central
    places = [rect(name, "geometry") for name in ("StaticText1", "Label8", "StaticText2", "Label9")]
    return [(left + r["x"], top + r["y"], r["width"], r["height"]) for r in places]


def design_size(name):
    """The client size a window's design asks for (designs/NAME.ui)."""
    design = ET.parse(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "designs", name))
    rect = design.getroot().find("./widget/property[@name='geometry']/rect")
    return int(rect.find("width").text), int(rect.find("height").text)


def free_place_exists(screen, others, size):
    """Whether a place of `size` on the screen overlaps none of `others`:
    its left and top edges at the screen's or just past one of them."""
    xs = {0} | {o[0] + o[2] for o in others}
    ys = {0} | {o[1] + o[3] for o in others}
    return any(x + size[0] <= screen[0] and y + size[1] <= screen[1] and
               not any(overlap((x, y) + size, o) for o in others)
               for x in xs for y in ys)


def start_screen(width, height, work, name):
    env = dict(os.environ, HOME=os.path.join(work, "home"), XDG_RUNTIME_DIR=os.path.join(work, "run"),
               XDG_CONFIG_HOME=os.path.join(work, "home", ".config"),
               XDG_CACHE_HOME=os.path.join(work, "home", ".cache"),
               XDG_DATA_HOME=os.path.join(work, "home", ".local", "share"),
               LANG="C.UTF-8", LC_ALL="C.UTF-8")
    for variable in ("QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "SESSION_MANAGER",
                     "QT_SCALE_FACTOR", "QT_FONT_DPI"):
        env.pop(variable, None)
    os.makedirs(env["HOME"], exist_ok=True)
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
    log = open(os.path.join(work, f"log-{width}x{height}-{name}.txt"), "w")
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
                             "-nolisten", "tcp"], stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                            pass_fds=(write_end,))
    started.append(xvfb)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        display = pipe.readline().strip()
    if not display:
        raise Failure("Xvfb did not start")
    env["DISPLAY"] = f":{display}"
    ready = os.path.join(work, f"openbox-{width}x{height}-{name}.ready")
    start(["openbox", "--sm-disable", "--startup", f"touch {ready}"], log, env)
    wait_for("openbox", lambda: os.path.exists(ready))
    ohmira = start([PROGRAM], log, env)
    main = wait_for(f"{MAIN_TITLE!r}", lambda: x_window(env, ohmira.pid, MAIN_TITLE), 15)
    wait_for("the main window framed", lambda: frame_of(env, main))
    return env, ohmira, main


def open_tool(env, ohmira, main, title, key):
    """Opens a tool window from the main window's menu (Alt+O, then its
    key) and waits until it stands still: it is placed again once framed."""
    x_tool(env, "xdotool", "windowactivate", "--sync", str(int(main, 16)))
    x_tool(env, "xdotool", "key", "--clearmodifiers", "alt+o")
    x_tool(env, "xdotool", "key", key)
    window = wait_for(f"{title!r}", lambda: x_window(env, ohmira.pid, title))
    seen = []

    def settled():
        frame = frame_of(env, window)
        seen.append(frame)
        return len(seen) >= 5 and seen[-5:] == [frame] * 5

    wait_for(f"{title!r} to stand still", settled)
    return window, seen[-1]


def main_window(env, main):
    """The main window's frame, and its results, each kept in view from its
    left edge to the frame's right one: a result line grows to the right as
    its figures change."""
    framed = frame_of(env, main)
    m = framed[:4]
    info = x_tool(env, "xwininfo", "-id", main)
    client = tuple(int(re.search(rf"{name}:\s+(-?\d+)", info).group(1))
                   for name in ("Absolute upper-left X", "Absolute upper-left Y"))
    results = [(x, y, m[0] + m[2] - x, h) for x, y, _, h in main_results(client, framed[5])]
    return m, results


def check_placed(env, window, framed, title, screen, others, results):
    """Wholly on the screen at no less than its least size; hiding none of
    `results`; beside all of `others` (frames, the main window's first)
    when the screen has room for its least size; else hiding the least of
    the main window a window of its size can, and as large as the screen
    allows: each of its edges against the screen's, a result or a tool
    window, or its design's size reached."""
    width, height = screen
    left, top, outer_w, outer_h, client_w, client_h, frame_w, frame_h = framed
    place = (left, top, outer_w, outer_h)
    least = least_size(env, window)
    where = f"{title!r} at {width}x{height}: frame ({left}, {top}) {outer_w} x {outer_h}"
    print(f"     {where}, beside {others}, least client size {least}", flush=True)
    if left < 0 or top < 0 or left + outer_w > width or top + outer_h > height:
        raise Failure(f"{where} leaves the screen")
    if client_w < least[0] or client_h < least[1]:
        raise Failure(f"{where} is smaller than its least size {least}: something of it is cut")
    if any(overlap(place, r) for r in results):
        raise Failure(f"{where} hides results {results}")
    hidden = sum(overlap(place, o) for o in others)
    if free_place_exists(screen, others, (least[0] + frame_w, least[1] + frame_h)):
        if hidden:
            raise Failure(f"{where} hides {hidden} px² of the other windows although there is room beside them")
        print(f"ok  {where}: wholly on the screen, beside the other windows", flush=True)
        return
    best = least_overlap(screen, others[0], (outer_w, outer_h), results)
    if best is not None and overlap(place, others[0]) > best:
        raise Failure(f"{where} hides {overlap(place, others[0])} px² of the main window; {best} px² was possible")
    design = design_size(DESIGNS[title])
    edges = {"left": (-1, 0, 1, 0), "top": (0, -1, 0, 1), "right": (0, 0, 1, 0), "bottom": (0, 0, 0, 1)}
    for edge, (dx, dy, dw, dh) in edges.items():
        grown = (left + dx, top + dy, outer_w + dw, outer_h + dh)
        wide_enough = client_w >= design[0] if dw else client_h >= design[1]
        # Into a tool window, its results are where it says, which the
        # server does not tell: taken as a result too.
        against = (grown[0] < 0 or grown[1] < 0 or grown[0] + grown[2] > width or grown[1] + grown[3] > height or
                   any(overlap(grown, r) for r in results) or
                   any(overlap(grown, o) > overlap(place, o) for o in others[1:]))
        if not (against or wide_enough):
            raise Failure(f"{where} could be larger: its {edge} edge is against nothing")
    print(f"ok  {where}: wholly on the screen, as large as it can be, hides {hidden} px² of the other windows",
          flush=True)


def one_screen(width, height, work):
    """"Montage sur mesure" opened, then "Mes résistances" beside both; then,
    in a program of its own, "Mes résistances" alone, and in another "Lire
    une résistance" alone."""
    screen = (width, height)
    env, ohmira, main = start_screen(width, height, work, "both")
    m, results = main_window(env, main)
    montage, framed = open_tool(env, ohmira, main, MONTAGE_TITLE, "m")
    check_placed(env, montage, framed, MONTAGE_TITLE, screen, [m], results)
    mf = framed[:4]
    # Its summary, results and drawings: its right column, at least two
    # fifths of its width (the fields' column takes at most the rest).
    outputs = (mf[0] + mf[2] * 3 // 5, mf[1], mf[2] - mf[2] * 3 // 5, mf[3])
    resistances, framed = open_tool(env, ohmira, main, RESISTANCES_TITLE, "r")
    check_placed(env, resistances, framed, RESISTANCES_TITLE, screen, [m, mf], results + [outputs])
    stop_everything()
    env, ohmira, main = start_screen(width, height, work, "alone")
    m, results = main_window(env, main)
    resistances, framed = open_tool(env, ohmira, main, RESISTANCES_TITLE, "r")
    check_placed(env, resistances, framed, RESISTANCES_TITLE, screen, [m], results)
    stop_everything()
    env, ohmira, main = start_screen(width, height, work, "lecture")
    m, results = main_window(env, main)
    lecture, framed = open_tool(env, ohmira, main, LECTURE_TITLE, "l")
    check_placed(env, lecture, framed, LECTURE_TITLE, screen, [m], results)
    stop_everything()


def main():
    missing = [tool for tool in ("Xvfb", "openbox", "xdotool", "xwininfo", "xprop") if shutil.which(tool) is None]
    if missing:
        print(f"skipped: missing {' '.join(missing)}", file=sys.stderr)
        return 77
    if not os.access(PROGRAM, os.X_OK):
        print(f"no program at {PROGRAM!r}", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory(prefix="ohmira-placement.") as work:
        try:
            for width, height in SCREENS:
                one_screen(width, height, work)
            return 0
        except Failure as failure:
            print(f"FAIL {failure}", file=sys.stderr)
            for name in sorted(os.listdir(work)):
                if name.startswith("log-"):
                    with open(os.path.join(work, name)) as log:
                        said = log.read().strip()
                    if said:
                        print(f"{name}:\n{said}", file=sys.stderr)
            return 1
        finally:
            stop_everything()


if __name__ == "__main__":
    sys.exit(main())
