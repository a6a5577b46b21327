"""The window's tree as a screen reader reads it over AT-SPI: after turning the accessibility bus
on, opens the guide, and checks that the tree lists the texts and buttons of `guide layout --text`
in their order, that a button's click opens the screen its tap opens, that the focus ring's button
is the focused object, and that the window still quits from its prompt.
Usage: atspi_reader.py GUIDE_BINARY SCENE WORK_DIR"""
import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

# Debian's bindings mark get_action_name() deprecated for a get_name() that they do not have.
warnings.filterwarnings("ignore", category=DeprecationWarning)

guide, scene, work = sys.argv[1:4]
failures = 0


def check(ok, what, detail=""):
    global failures
    print(("ok: " if ok else "FAIL: ") + what + ("" if ok or not detail else ": " + detail))
    if not ok:
        failures += 1


def layout(lines):
    script = f"{work}/layout-{len(lines)}.script"
    with open(script, "w") as f:
        f.write("".join(line + "\n" for line in lines))
    out = subprocess.run([guide, "layout", scene, script, "--text"], capture_output=True,
                         text=True, check=True).stdout
    boxes = []
    for line in out.splitlines():
        place, _, text = line.partition("\t")
        parts = place.split(" ")
        if len(parts) == 5 and not parts[0].startswith("ads.") and parts[1].lstrip("-").isdigit():
            boxes.append((parts[0], [int(v) for v in parts[1:]], text))
    page = max(box[1][3] for box in boxes)
    first = max(i for i, box in enumerate(boxes) if box[1][:3] == [0, 0, 360] and box[1][3] == page)
    return boxes[first:]


def words(text):
    return " ".join(w for w in text.replace("\u2022 ", " ").split())


def tree_of(app):
    """Every object below the window, in order: (role, name, text, object)."""
    found = []

    def walk(obj):
        for i in range(obj.get_child_count()):
            child = obj.get_child_at_index(i)
            if child is None:
                continue
            text = ""
            if "Text" in child.get_interfaces():
                text = Atspi.Text.get_text(child, 0, -1)
            found.append((child.get_role_name(), child.get_name(), text, child))
            walk(child)

    walk(app)
    return found


def find_app(timeout=15):
    end = time.time() + timeout
    while time.time() < end:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_toolkit_name() == "guide":
                return app
        time.sleep(0.2)
    return None


def wait_for(app, predicate, timeout=10):
    end = time.time() + timeout
    while time.time() < end:
        tree = tree_of(app)
        if predicate(tree):
            return tree
        time.sleep(0.2)
    return tree_of(app)


def lists(tree, boxes, buttons):
    """The layout's texts and buttons, in order, among the tree's."""
    at, missing = 0, []
    for box_id, _, text in boxes:
        wanted = []
        if box_id in buttons:
            wanted.append(("button", box_id))
        if words(text):
            wanted.append(("text", words(text)))
        for kind, value in wanted:
            for i in range(at, len(tree)):
                role, name, said, _ = tree[i]
                if kind == "button" and role in ("push button", "link") and name:
                    at = i + 1
                    break
                if kind == "text" and words(said) == value:
                    at = i + 1
                    break
            else:
                missing.append(f"{kind} {value}")
    return missing


# A screen reader turns the bus on; the window asks it at its start.
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
              GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
              None, Gio.DBusCallFlags.NONE, 5000, None)

buttons = set()
current = None
for line in open(scene, encoding="utf-8"):
    stripped = line.strip()
    if stripped.startswith("- id: "):
        current = stripped[6:].split()[0]
    elif current and (stripped.startswith("on_click:") or " link: " in line or "{link: " in line):
        buttons.add(current)

out = open(f"{work}/out.txt", "w")
err = open(f"{work}/err.txt", "w")
window = subprocess.Popen([guide, "open", scene, "--data-dir", work], stdout=out, stderr=err,
                          env={**os.environ, "SDL_RENDER_DRIVER": "software"})
try:
    app = find_app()
    check(app is not None, "the window is on the accessibility bus")
    if app is None:
        sys.exit(1)
    start = layout([])
    tree = wait_for(app, lambda t: not lists(t, start, buttons))
    missing = lists(tree, start, buttons)
    check(not missing, f"the tree lists every text and button of guide layout --text "
          f"({len(start)} boxes) in its order", "; ".join(missing[:5]))
    headings = [name for role, name, _, _ in tree if role == "heading"]
    check(headings[:1] == ["Pregnancy and baby guide"], "the start screen's title is a heading",
          repr(headings[:3]))
    # The numbers to call are one tap away, on the help page; the back key returns.
    x_window = subprocess.run(["xdotool", "search", "--sync", "--name", "^Guide$"],
                              capture_output=True, text=True, timeout=15).stdout.split()[0]
    help_button = next(obj for role, name, _, obj in tree
                       if role == "push button" and name.startswith("Get help now"))
    Atspi.Action.do_action(help_button, 0)
    help_page = layout(["click main_help_button"])
    tree = wait_for(app, lambda t: not lists(t, help_page, buttons))
    links = [(name, obj) for role, name, _, obj in tree if role == "link"]
    check(any(name.startswith("Call 999") for name, _ in links), "a call button is a link",
          repr([name for name, _ in links]))
    subprocess.run(["xdotool", "windowfocus", "--sync", x_window, "key", "Escape"], check=True,
                   timeout=15)
    tree = wait_for(app, lambda t: not lists(t, start, buttons))

    guide_button = next(obj for role, name, _, obj in tree
                        if role == "push button" and name.startswith("Pregnancy guide"))
    extents = guide_button.get_extents(Atspi.CoordType.WINDOW)
    box = next(b for b in start if b[0] == "main_guide_button")[1]
    check([extents.x, extents.y, extents.width, extents.height] == box,
          "a button lies where its box is drawn", f"{extents.x},{extents.y},"
          f"{extents.width}x{extents.height} not {box}")
    check("Action" in guide_button.get_interfaces() and
          Atspi.Action.get_action_name(guide_button, 0) == "click", "a button has a click action")
    Atspi.Action.do_action(guide_button, 0)
    hub = layout(["click main_guide_button"])
    tree = wait_for(app, lambda t: not lists(t, hub, buttons))
    missing = lists(tree, hub, buttons)
    check(not missing, "its click opens the screen its tap opens, read as guide layout shows it",
          "; ".join(missing[:5]))
    # Tab moves the focus ring, and the ring's button is the focused object.
    subprocess.run(["xdotool", "windowfocus", "--sync", x_window, "key", "Tab"], check=True,
                   timeout=15)
    first = next(box for box in hub if box[0] in buttons)
    focused = lambda t: [name for _, name, _, obj in t
                         if obj.get_state_set().contains(Atspi.StateType.FOCUSED)]
    tree = wait_for(app, lambda t: focused(t) == [first[2]])
    check(focused(tree) == [first[2]], "Tab puts the focus ring, and the focus, on the first "
          "button", repr(focused(tree)))
    check(window.poll() is None, "the window is still open")
finally:
    window.terminate()
    try:
        window.wait(10)
    except subprocess.TimeoutExpired:
        window.kill()
    check(window.returncode == 0, "the window ends with status 0 when it is closed",
          str(window.returncode))
sys.exit(1 if failures else 0)
