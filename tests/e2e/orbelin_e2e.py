#!/usr/bin/env python3
"""End-to-end checks of the real program, driven through the accessibility bus.

Run inside a session bus and an X server (tests/e2e/run.sh sets both up):
    orbelin_e2e.py BIN_DIR [SCENARIO...]
Each scenario starts `orbelin` on a data file of its own in a scratch folder,
finds widgets by role and name, presses buttons through their accessible
actions, types with xdotool, ends the program with SIGTERM and reads the data
file back with `orbelin-cli dump`. Every wait is bounded.
"""

import datetime
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

WAIT = 20.0      # seconds for anything to show up
START_WAIT = 60.0  # a first start on a busy machine reads the whole program
STEP = 0.1
REPLY_MS = 10000     # one call over the accessibility bus
PRESS_REPLY_MS = 1500
STARTUP_MS = 15000


class Failure(Exception):
    pass


class Ended(Failure):
    """The program ended while a scenario waited for it: no use waiting on."""


def wait_for(what, probe, timeout=WAIT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            found = probe()
        except Ended:
            raise
        except Exception:  # the tree changes while it is read
            found = None
        if found:
            return found
        time.sleep(STEP)
    raise Failure("timed out waiting for " + what)


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    try:
        count = node.childCount
    except Exception:
        return
    # Tables give their cells as children; the big ones are not walked.
    if node.getRole() == pyatspi.ROLE_TABLE and count > 64:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def find(root, role, name=None, showing=True):
    for node in walk(root):
        try:
            if node.getRole() != role:
                continue
            if name is not None and node.name != name:
                continue
            if showing and not node.getState().contains(pyatspi.STATE_SHOWING):
                continue
            return node
        except Exception:
            continue
    return None


def press(node):
    """Runs the node's press action. A button that opens a modal dialog
    answers only when the dialog closes, so the call waits briefly and a
    missing answer counts as pressed."""
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    index = next((i for i, name in enumerate(names) if name.lower() in ("press", "click")), 0)
    Atspi.set_timeout(PRESS_REPLY_MS, STARTUP_MS)
    try:
        action.doAction(index)
    except GLib.GError as error:
        if "Did not receive a reply" not in str(error):
            raise
    finally:
        Atspi.set_timeout(REPLY_MS, STARTUP_MS)


CONTROL_ROLES = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TOGGLE_BUTTON,
                 pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX,
                 pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_LIST_ITEM)


def unnamed_controls(root):
    """The shown controls under root that a screen reader cannot name."""
    found = []
    for node in walk(root):
        try:
            if node.getRole() in CONTROL_ROLES and not node.name \
                    and node.getState().contains(pyatspi.STATE_SHOWING):
                found.append(node.getRoleName())
        except Exception:
            continue
    return found


def focus_events_after(action, timeout=5.0):
    """The names of the table cells that got the focus while action ran."""
    names = []

    def on_focus(event):
        try:
            if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_TABLE_CELL:
                names.append(event.source.name)
        except Exception:
            pass

    kind = "object:state-changed:focused"
    context = GLib.MainContext.default()

    def pump(seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while context.iteration(False):
                pass
            time.sleep(0.02)

    pyatspi.Registry.registerEventListener(on_focus, kind)
    try:
        pump(0.5)  # the program learns that someone listens
        action()
        end = time.monotonic() + timeout
        while time.monotonic() < end and not names:
            pump(0.1)
    finally:
        pyatspi.Registry.deregisterEventListener(on_focus, kind)
    return names


def click(node, count=1):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(extents.x + extents.width // 2), str(extents.y + extents.height // 2))
    xdotool("click", "--repeat", str(count), "--delay", "80", "1")


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=WAIT)


def scratch_env(scratch):
    """The environment of the program and the tool: settings in the scratch folder."""
    env = dict(os.environ)
    env.update({
        "HOME": scratch,
        "XDG_CONFIG_HOME": os.path.join(scratch, "config"),
        "XDG_DATA_HOME": os.path.join(scratch, "data"),
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        "QT_ACCESSIBILITY": "1",
        "QT_QPA_PLATFORM": "xcb",
        "LC_ALL": "C.UTF-8",
        "LANG": "C.UTF-8",
    })
    return env


def cli(bin_dir, scratch, *args):
    return subprocess.run([os.path.join(bin_dir, "orbelin-cli"), *args], env=scratch_env(scratch),
                          capture_output=True, text=True, timeout=WAIT, check=True).stdout


class Program:
    """One run of orbelin on a data file in a scratch folder."""

    def __init__(self, bin_dir, scratch, data_file):
        self.bin_dir = bin_dir
        self.scratch = scratch
        self.data_file = data_file
        env = scratch_env(scratch)
        self.log = open(os.path.join(scratch, "orbelin.log"), "w")
        self.process = subprocess.Popen([os.path.join(bin_dir, "orbelin"), data_file], env=env,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.app = wait_for("the program on the accessibility bus", self._find_app, START_WAIT)
        self.frame = wait_for("the main window", lambda: find(self.app, pyatspi.ROLE_FRAME))

    def _find_app(self):
        if self.process.poll() is not None:
            raise Ended("orbelin ended early with %s" % self.process.returncode)
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except Exception:
                continue
        return None

    def dialog(self):
        return wait_for("a dialog", lambda: find(self.app, pyatspi.ROLE_DIALOG))

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=WAIT)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(timeout=WAIT)
                raise Failure("orbelin did not end on SIGTERM")
        self.log.close()

    def dump(self):
        return json.loads(cli(self.bin_dir, self.scratch, "dump", "--file", self.data_file))


def packed(day):
    return day.year * 4096 + day.month * 256 + day.day


def type_text(text):
    # The focused field of the dialog takes the keys.
    xdotool("type", "--delay", "30", text)


def scenario_new_task(program):
    button = wait_for("the New Task button",
                      lambda: find(program.frame, pyatspi.ROLE_PUSH_BUTTON, "New Task"))
    press(button)
    dialog = program.dialog()
    title = wait_for("the title field", lambda: find(dialog, pyatspi.ROLE_TEXT, "Title"))
    unnamed = unnamed_controls(dialog)
    if unnamed:
        raise Failure("unnamed controls in the task editor: %r" % unnamed)
    wait_for("the title field's focus", lambda: title.getState().contains(pyatspi.STATE_FOCUSED))
    type_text("Buy stamps")
    wait_for("the typed title", lambda: "Buy stamps" in title.queryText().getText(0, -1))
    press(find(dialog, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    wait_for("the dialog to close", lambda: find(program.app, pyatspi.ROLE_DIALOG) is None)
    program.stop()
    titles = [task["title"] for task in program.dump()["tasks"]]
    if titles != ["Seeded task", "Buy stamps"]:
        raise Failure("stored tasks are %r" % titles)


def calendar_table(program):
    return wait_for("the calendar table",
                    lambda: find(program.frame, pyatspi.ROLE_TABLE, "Calendar"))


def day_cell(table, day):
    prefix = "%s %d %s %d" % (day.strftime("%A"), day.day, day.strftime("%B"), day.year)
    for i in range(table.childCount):
        cell = table.getChildAtIndex(i)
        if cell.name == prefix or cell.name.startswith(prefix + ","):
            return cell
    return None


def scenario_day_note(program):
    table = calendar_table(program)
    day = datetime.date.today().replace(day=15)
    cell = wait_for("the 15th's cell", lambda: day_cell(table, day))
    press(cell)
    wait_for("the 15th selected", lambda: cell.getState().contains(pyatspi.STATE_SELECTED))
    # A double click on the selected day opens its note.
    click(cell, 2)
    dialog = program.dialog()
    note = wait_for("the note field", lambda: find(dialog, pyatspi.ROLE_TEXT, "Note"))
    wait_for("the note field's focus", lambda: note.getState().contains(pyatspi.STATE_FOCUSED))
    type_text("Call the plumber")
    wait_for("the typed note", lambda: "Call the plumber" in note.queryText().getText(0, -1))
    press(find(dialog, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    wait_for("the dialog to close", lambda: find(program.app, pyatspi.ROLE_DIALOG) is None)
    wait_for("the note in the cell's name", lambda: cell.name.endswith(", note"))
    program.stop()
    marks = [(mark["date"], mark["note"]) for mark in program.dump()["marks"]]
    if marks != [(packed(day), "Call the plumber")]:
        raise Failure("stored marks are %r" % marks)


def scenario_month_cells(program):
    table = calendar_table(program)
    if table.childCount != 42:
        raise Failure("the month grid has %d cells" % table.childCount)
    grid = table.queryTable()
    if (grid.nRows, grid.nColumns) != (6, 7):
        raise Failure("the month grid is %d x %d" % (grid.nRows, grid.nColumns))
    day = datetime.date.today().replace(day=20)
    cell = wait_for("the 20th's cell", lambda: day_cell(table, day))
    if not cell.name.endswith(", 1 task, 0 done"):
        raise Failure("the 20th is named %r" % cell.name)
    unnamed = unnamed_controls(program.frame)
    if unnamed:
        raise Failure("unnamed controls in the main window: %r" % unnamed)
    for name in ("Today", "Previous", "Next", "Month", "Year"):
        wait_for("the title bar's %s button" % name,
                 lambda: find(program.frame, pyatspi.ROLE_PUSH_BUTTON, name))
    # A click gives the calendar the focus; the arrow keys move it, and the
    # screen reader hears of the cell that has it now.
    click(cell)
    wait_for("the 20th selected", lambda: cell.getState().contains(pyatspi.STATE_SELECTED))
    focused = focus_events_after(lambda: xdotool("key", "Right"))
    following = day + datetime.timedelta(days=1)
    if not any(name.startswith(following.strftime("%A ") + str(following.day) + " ") for name in focused):
        raise Failure("focus went to %r after Right" % focused)
    program.stop()


SCENARIOS = {
    # The program starts on an existing calendar: each scenario's is made with
    # one task by the command-line tool.
    "new-task": (scenario_new_task, ["add", "Seeded task"]),
    "day-note": (scenario_day_note, ["add", "Seeded task"]),
    "month-cells": (scenario_month_cells, ["add", "Seeded task", "--date",
                                            datetime.date.today().replace(day=20).isoformat()]),
}


def run(bin_dir, name):
    scenario, seed = SCENARIOS[name]
    scratch = tempfile.mkdtemp(prefix="orbelin-e2e-")
    data_file = os.path.join(scratch, "Calendar.vrx")
    program = None
    try:
        cli(bin_dir, scratch, *seed, "--file", data_file)
        program = Program(bin_dir, scratch, data_file)
        scenario(program)
        print("PASS", name)
        return True
    except Exception as error:  # report every scenario, then fail
        print("FAIL %s: %s" % (name, error))
        traceback.print_exc(file=sys.stdout)
        log = os.path.join(scratch, "orbelin.log")
        if os.path.exists(log):
            with open(log) as text:
                sys.stdout.write(text.read()[-2000:])
        return False
    finally:
        if program is not None and program.process.poll() is None:
            program.process.kill()
            program.process.wait(timeout=WAIT)
        shutil.rmtree(scratch, ignore_errors=True)


def main():
    Atspi.set_timeout(REPLY_MS, STARTUP_MS)
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    bin_dir = os.path.abspath(sys.argv[1])
    names = sys.argv[2:] or list(SCENARIOS)
    results = [run(bin_dir, name) for name in names]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
