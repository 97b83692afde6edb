#!/usr/bin/python3
"""Reads a program's windows from the accessibility bus, as a screen reader does.

  access_tree.py walk PID TITLE [dialog]
                                  counts the showing controls a person can act on in the window
                                  whose name starts with TITLE, named and unnamed; lists the
                                  unnamed ones and text fields that share a name; fails when
                                  there is one. With "dialog", names its
                                  default button and fails when it has none
  access_tree.py buttons PID TITLE
                                  lists the push buttons of the window whose name starts with
                                  TITLE that have no name, shown or not (a hidden pane's button
                                  is still on the bus); fails when there is one
  access_tree.py box PID TITLE    the same for a dialog laid inside a window (a page's question
                                  over its browser), found as a screen reader finds it: a
                                  showing node of the dialog role whose name starts with TITLE;
                                  lists each control's role and name and its default button
  access_tree.py focus PID        prints the role and name of the control that has the focus
  access_tree.py rect PID NAME [WINDOW]
                                  prints "X Y WIDTH HEIGHT", the screen rectangle of the showing
                                  control a person can act on that is named NAME (or of a list's
                                  row or cell of that name), in the window whose name starts with
                                  WINDOW when one is given; fails when none shows
  access_tree.py text PID NAME    prints the text a screen reader reads in the showing control
                                  named NAME (a text field or a log, whatever its role)
  access_tree.py order PID TITLE  presses Tab in the active window named TITLE from its focused
                                  control round to it again, hearing each control the focus
                                  reaches as a screen reader hears it (focus events); lists them
                                  and fails unless the round follows the layout (left to right,
                                  then top to bottom, column by column) but for the one step
                                  back to the start, or a stop has no name
  access_tree.py round PID KEY LIMIT PATTERN...
                                  presses KEY (Tab or shift+Tab) in the active window from the
                                  focused control until the focus comes back to the first stop it
                                  reached, hearing each stop as a screen reader does, the page's
                                  own controls and document among them; lists the round and fails
                                  when it does not come round in 80 presses, a stop has no name,
                                  more than LIMIT presses in a row stay in a page (a page's
                                  controls, its document or no focus event at all), or the
                                  regular expressions PATTERN... do not each name a stop, in their
                                  order round the window
  access_tree.py content PID TITLE ROLE:TEXT...
                                  the page a browser of the program shows, found on the bus as a
                                  screen reader finds it (a document named TITLE), holds for each
                                  ROLE:TEXT a node of that role ("heading", "paragraph", "link",
                                  "any") whose name or text holds TEXT; lists what it found
  access_tree.py notice PID SECONDS TEXT COMMAND...
                                  runs COMMAND and listens, as a screen reader does, for a
                                  notification of the program to appear (what a screen reader
                                  speaks wherever the focus is); prints each one's name and fails
                                  unless one holds TEXT within SECONDS
  access_tree.py announce PID SECONDS COMMAND...
                                  listens to the program's name and value changes as a screen
                                  reader does, runs COMMAND (again every few seconds until they
                                  come), prints what was announced; fails unless the status text
                                  (a label whose name becomes a load's progress) and the progress
                                  bar's value both were

Pages shown in a browser are the page's own: their content is not walked.
"""
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

# Roles a person acts on, whatever actions their toolkit lists for them.
ACTIONABLE_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_MENU,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT,
    pyatspi.ROLE_SLIDER, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_LIST, pyatspi.ROLE_TREE,
    pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TABLE, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_LINK,
    pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM,
}
PAGE_ROLES = {pyatspi.ROLE_DOCUMENT_WEB, pyatspi.ROLE_DOCUMENT_FRAME}
# Actions every focusable widget offers; they alone do not make a control.
FOCUS_ONLY = {"setfocus", "focus"}


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def actions_of(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i).lower() for i in range(action.nActions)]


def actionable(node):
    if node.getRole() in ACTIONABLE_ROLES:
        return True
    if node.getRole() == pyatspi.ROLE_TEXT and node.getState().contains(pyatspi.STATE_EDITABLE):
        return True
    return any(a not in FOCUS_ONLY for a in actions_of(node))


def walk(node, path, out, defaults):
    """Appends (named, role, path) for each showing actionable control under node, and the name
    of each default button to defaults."""
    for child in node:
        if child is None or not showing(child):
            continue
        role = child.getRole()
        if role in PAGE_ROLES:
            continue
        where = f"{path}/{child.getRoleName()}"
        if actionable(child):
            out.append((bool(child.name.strip()), child.getRoleName(), f"{where}[{child.name}]"))
        if role == pyatspi.ROLE_PUSH_BUTTON and child.getState().contains(pyatspi.STATE_IS_DEFAULT):
            defaults.append(child.name)
        walk(child, where, out, defaults)


# A list's current row stays marked focused while the list itself has not the focus.
ITEM_ROLES = {pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TREE_ITEM}


def find_focus(node):
    for child in node:
        if child is None or not showing(child):
            continue
        if child.getRole() in PAGE_ROLES:
            continue
        if child.getRole() in ITEM_ROLES and not node.getState().contains(pyatspi.STATE_FOCUSED):
            continue
        if child.getState().contains(pyatspi.STATE_FOCUSED):
            deeper = find_focus(child)
            return deeper if deeper is not None else child
        found = find_focus(child)
        if found is not None:
            return found
    return None


# The rows and cells of a list, which a person clicks to choose them.
ROW_ROLES = {pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TREE_ITEM}


def find_box(node, title):
    for child in node:
        if child is None or not showing(child) or child.getRole() in PAGE_ROLES:
            continue
        if child.getRole() == pyatspi.ROLE_DIALOG and child.name.startswith(title):
            return child
        found = find_box(child, title)
        if found is not None:
            return found
    return None


def report(window, dialog, listed=False):
    """Prints the counts of a window's (or box's) controls; 0 when all are named and a dialog
    has its default button."""
    controls, defaults = [], []
    walk(window, "", controls, defaults)
    unnamed = [c for c in controls if not c[0]]
    print(f"{window.getRoleName()} '{window.name}': {len(controls) - len(unnamed)} named, "
          f"{len(unnamed)} unnamed actionable controls")
    if listed:
        for named, role, where in controls:
            if named:
                print(f"  {role}: {where.rsplit('[', 1)[1][:-1]}")
    for _, role, where in unnamed:
        print(f"  unnamed {role}: {where}")
    # Text fields that share a name cannot be told apart by ear.
    fields = [where.rsplit("[", 1)[1][:-1] for named, role, where in controls
              if named and role in ("text", "password text", "entry")]
    alike = sorted({name for name in fields if fields.count(name) > 1})
    for name in alike:
        print(f"  {fields.count(name)} text fields named '{name}'")
    if dialog:
        print(f"  default button: {', '.join(defaults) or 'none'}")
    return 1 if unnamed or alike or (dialog and not defaults) else 0


def find_named(node, name, acting=True):
    for child in node:
        if child is None or not showing(child):
            continue
        role = child.getRole()
        if role in PAGE_ROLES:
            continue
        if child.name == name and (actionable(child) or role in ROW_ROLES or not acting):
            return child
        found = find_named(child, name, acting)
        if found is not None:
            return found
    return None


PROGRESS_TEXT = re.compile(r"^(\d+ /100 %|완료)$")


def announce(pid, seconds, command):
    """What a screen reader hears of a page load: name changes of the status text and value
    changes of the progress bar, from this program only."""
    heard = {"status": [], "progress": []}

    def mine(source):
        try:
            return source.get_process_id() == pid
        except Exception:
            return False

    def on_event(event):
        source = event.source
        if source is None or not mine(source):
            return
        role = source.getRole()
        if role == pyatspi.ROLE_LABEL and event.type.endswith("accessible-name"):
            text = source.name
            if PROGRESS_TEXT.match(text):
                heard["status"].append(text)
        elif role == pyatspi.ROLE_PROGRESS_BAR and "value" in event.type:
            try:
                heard["progress"].append(f"{source.name}={source.queryValue().currentValue:g}")
            except NotImplementedError:
                heard["progress"].append(source.name)

    events = ["object:property-change:accessible-name", "object:property-change:accessible-value",
              "object:value-changed"]
    pyatspi.Registry.registerEventListener(on_event, *events)
    deadline = time.monotonic() + seconds
    last_run = [0.0]

    def tick():
        now = time.monotonic()
        if (heard["status"] and heard["progress"]) or now > deadline:
            pyatspi.Registry.stop()
            return False
        # The program learns of a new listener from the bus a moment later: the command runs
        # again until the announcements come.
        if now - last_run[0] > 2.5:
            last_run[0] = now
            subprocess.run(command, check=False)
        return True

    GLib.timeout_add(200, tick)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_event, *events)
    status = list(dict.fromkeys(heard["status"]))
    progress = list(dict.fromkeys(heard["progress"]))
    print(f"status text announced: {' | '.join(status) or 'nothing'}")
    print(f"progress announced: {' | '.join(progress) or 'nothing'}")
    return 0 if status and progress else 1


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def reads_after(a, b):
    """Whether the control at b comes after the one at a in reading order: further right on the
    same line (their heights overlap by half the smaller), on a later line, or in a column wholly
    to the right."""
    ax, ay, aw, ah = a
    bx, by, _, bh = b
    if bx >= ax + aw:
        return True
    overlap = min(ay + ah, by + bh) - max(ay, by)
    if overlap * 2 >= min(ah, bh):
        return bx > ax
    return by > ay


PAGE_STOP = ("", "(the page)", None)


def tab_order(pid, title, limit=40):
    app = application(pid)
    window = next((w for w in app if w is not None and showing(w) and w.name.startswith(title)
                   and w.getState().contains(pyatspi.STATE_ACTIVE)), None)
    if window is None:
        print(f"no active window '{title}'")
        return 2
    heard = []
    # A list's row takes the focus after its list: the last control heard after a press counts.
    # Tab within a page shown in the window is the page's own, unheard: the round goes on.
    stops = []
    state = {"presses": 0, "since": 0.0, "cycle": None}

    def on_focus(event):
        source = event.source
        try:
            if event.detail1 != 1 or source.get_process_id() != pid:
                return
            # A blank page a window shows has no title to name it by: the page's own.
            if source.getRole() in PAGE_ROLES and not source.name.strip():
                heard.append(PAGE_STOP)
                return
            heard.append((source.getRoleName(), source.name, extents(source)))
        except Exception:
            return

    def press():
        state["presses"] += 1
        state["since"] = time.monotonic()
        heard.clear()
        subprocess.run(["xdotool", "key", "Tab"], check=False)

    def tick():
        now = time.monotonic()
        quiet = now - state["since"]
        if heard and quiet > 0.15:
            stop = heard[-1]
        elif quiet > 1.0:
            stop = PAGE_STOP
        else:
            return True
        if stop in stops and stop != PAGE_STOP:
            state["cycle"] = stops[stops.index(stop):]
        elif state["presses"] < limit:
            if stop != PAGE_STOP or not stops or stops[-1] != PAGE_STOP:
                stops.append(stop)
            press()
            return True
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    press()
    GLib.timeout_add(50, tick)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    cycle = state["cycle"]
    if cycle is None:
        print(f"Tab did not come round in '{window.name}' within {limit} presses:")
        cycle = stops
    placed = [s for s in cycle if s[2] is not None]
    back = {placed[i] for i in range(len(placed)) if not reads_after(placed[i - 1][2], placed[i][2])}
    print(f"Tab order of '{window.name}' ({len(cycle)} stops, {len(back)} "
          f"step{'s' if len(back) != 1 else ''} back):")
    for role, name, box in cycle:
        where = f" at {box[0]},{box[1]}" if box else ""
        print(f"  {role or 'page'}: {name}{where}{'  <- back' if (role, name, box) in back else ''}")
    silent = [s for s in cycle if s[2] is not None and not s[1].strip()]
    if silent:
        print(f"  {len(silent)} stop{'s' if len(silent) != 1 else ''} without a name")
    return 0 if state["cycle"] is not None and len(back) <= 1 and not silent else 1


def in_page(node):
    """Whether the node is a page shown in a browser or lies inside one."""
    for _ in range(60):
        if node is None:
            return False
        if node.getRole() in PAGE_ROLES:
            return True
        node = node.parent
    return False


SILENT = ("", "(no focus event)", None, True)


def tab_round(pid, key, limit, patterns, presses=80):
    heard = []
    stops = []
    state = {"since": 0.0, "closed": False}

    def on_focus(event):
        source = event.source
        try:
            if event.detail1 != 1 or source.get_process_id() != pid:
                return
            heard.append((source.getRoleName(), source.name, extents(source), in_page(source)))
        except Exception:
            return

    def press():
        state["since"] = time.monotonic()
        heard.clear()
        subprocess.run(["xdotool", "key", key], check=False)

    def tick():
        quiet = time.monotonic() - state["since"]
        if heard and quiet > 0.25:
            stop = heard[-1]
        elif quiet > 1.2:
            stop = SILENT
        else:
            return True
        if stops and stop == stops[0] and stop != SILENT:
            state["closed"] = True
        else:
            stops.append(stop)
            if len(stops) < presses:
                press()
                return True
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    press()
    GLib.timeout_add(50, tick)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    failed = False
    print(f"{key} round: {len(stops)} stops{'' if state['closed'] else ', not come round'}")
    run = longest = 0
    for role, name, box, page in stops:
        where = f" at {box[0]},{box[1]}" if box else ""
        print(f"  {role or '-'}: {name}{where}{'  (in the page)' if page else ''}")
        run = run + 1 if page else 0
        longest = max(longest, run)
    unnamed = [s for s in stops if s[2] is not None and not s[1].strip()]
    if unnamed:
        print(f"  {len(unnamed)} stop{'s' if len(unnamed) != 1 else ''} without a name")
    if longest > limit:
        print(f"  {longest} presses in a row inside a page (at most {limit})")
    # The patterns in their order round the window, from the first one's stop.
    names = [s[1] for s in stops]
    at = next((i for i, n in enumerate(names) if re.fullmatch(patterns[0], n)), None) if patterns else 0
    missed = []
    if at is None:
        missed = patterns
    else:
        turned = names[at:] + names[:at]
        i = 0
        for pattern in patterns:
            while i < len(turned) and not re.fullmatch(pattern, turned[i]):
                i += 1
            if i == len(turned):
                missed.append(pattern)
                i = 0
    for pattern in missed:
        print(f"  missed, or out of order: {pattern}")
    failed = not state["closed"] or bool(unnamed) or longest > limit or bool(missed)
    return 1 if failed else 0


def find_document(node, title, depth=0):
    if depth > 40:
        return None
    for child in node:
        if child is None:
            continue
        if child.getRole() in PAGE_ROLES and child.name == title and showing(child):
            return child
        found = find_document(child, title, depth + 1)
        if found is not None:
            return found
    return None


def said_by(node, depth=0):
    """The node's name and its text, with those of what lies inside it, as a screen reader reads
    it: a paragraph's words may be nodes of their own under it."""
    words = node.name or ""
    try:
        text = node.queryText()
        words += " " + text.getText(0, text.characterCount)
    except NotImplementedError:
        pass
    if depth < 3:
        for child in node:
            if child is not None:
                words += " " + said_by(child, depth + 1)
    return words


def page_content(pid, title, wanted):
    app = application(pid)
    document = find_document(app, title)
    if document is None:
        print(f"no showing document '{title}' on the bus")
        return 1
    nodes = []

    def gather(node, depth):
        for child in node:
            if child is None or depth > 60:
                continue
            nodes.append(child)
            gather(child, depth + 1)

    gather(document, 0)
    print(f"document '{title}': {len(nodes)} nodes")
    missing = 0
    for item in wanted:
        role, text = item.split(":", 1)
        found = next((n for n in nodes if role in ("any", n.getRoleName()) and text in said_by(n)),
                     None)
        print(f"  {role}: {text}{'' if found is not None else '  <- missing'}")
        missing += found is None
    if missing:
        for n in nodes[:40]:
            print(f"    ({n.getRoleName()}: {said_by(n, 3)[:60]})")
    return 1 if missing else 0


def unnamed_buttons(node, path, out, depth=0):
    for child in node:
        if child is None or depth > 40 or child.getRole() in PAGE_ROLES:
            continue
        where = f"{path}/{child.getRoleName()}[{child.name}]"
        if child.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON) and \
                not child.name.strip():
            out.append(where)
        unnamed_buttons(child, where, out, depth + 1)


def notice(pid, seconds, text, command):
    heard = []

    def on_showing(event):
        source = event.source
        try:
            if event.detail1 != 1 or source.get_process_id() != pid:
                return
            if source.getRole() == pyatspi.ROLE_NOTIFICATION:
                heard.append(source.name)
        except Exception:
            return

    deadline = time.monotonic() + seconds

    def tick():
        if any(text in said for said in heard) or time.monotonic() > deadline:
            pyatspi.Registry.stop()
            return False
        return True

    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    # The program learns of the new listener a moment later.
    GLib.timeout_add(500, lambda: subprocess.run(command, check=False) and False)
    GLib.timeout_add(100, tick)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_showing, "object:state-changed:showing")
    for said in heard:
        print(f"notification: {said}")
    if not heard:
        print("no notification")
    return 0 if any(text in said for said in heard) else 1


def main():
    mode, pid = sys.argv[1], int(sys.argv[2])
    app = application(pid)
    if app is None:
        print(f"no application of process {pid} on the accessibility bus")
        return 2
    if mode == "focus":
        for window in app:
            if window is None or not window.getState().contains(pyatspi.STATE_ACTIVE):
                continue
            focused = find_focus(window)
            if focused is not None:
                print(f"{focused.getRoleName()}|{focused.name}")
                return 0
        return 1
    if mode == "rect":
        window_name = sys.argv[4] if len(sys.argv) > 4 else ""
        for window in app:
            if window is None or not showing(window) or not window.name.startswith(window_name):
                continue
            control = find_named(window, sys.argv[3])
            if control is not None:
                box = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                print(f"{box.x} {box.y} {box.width} {box.height}")
                return 0
        return 1
    if mode == "order":
        return tab_order(pid, sys.argv[3])
    if mode == "text":
        for window in app:
            if window is None or not showing(window):
                continue
            control = find_named(window, sys.argv[3], acting=False)
            if control is not None:
                text = control.queryText()
                print(text.getText(0, text.characterCount))
                return 0
        return 1
    if mode == "round":
        return tab_round(pid, sys.argv[3], int(sys.argv[4]), sys.argv[5:])
    if mode == "content":
        return page_content(pid, sys.argv[3], sys.argv[4:])
    if mode == "notice":
        return notice(pid, float(sys.argv[3]), sys.argv[4], sys.argv[5:])
    if mode == "announce":
        return announce(pid, float(sys.argv[3]), sys.argv[4:])
    title = sys.argv[3]
    if mode == "buttons":
        for window in app:
            if window is None or not window.name.startswith(title) or not showing(window):
                continue
            unnamed = []
            unnamed_buttons(window, "", unnamed)
            print(f"{len(unnamed)} push button{'s' if len(unnamed) != 1 else ''} without a name")
            for where in unnamed:
                print(f"  {where}")
            return 1 if unnamed else 0
        print(f"no showing window '{title}'")
        return 2
    if mode == "box":
        for window in app:
            if window is None or not showing(window):
                continue
            box = find_box(window, title)
            if box is not None:
                return report(box, True, listed=True)
        print(f"no showing dialog '{title}' inside a window")
        return 2
    dialog = sys.argv[4:5] == ["dialog"]
    for window in app:
        if window is None or not window.name.startswith(title) or not showing(window):
            continue
        return report(window, dialog)
    print(f"no showing window '{title}'")
    return 2


if __name__ == "__main__":
    sys.exit(main())
