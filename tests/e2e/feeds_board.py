#!/usr/bin/python3
"""Reads the headline board and the tray's notice from the accessibility bus, as a screen reader
does.

  feeds_board.py rows PID     one line per row of the list named "새 기사 목록":
                              paper|time|title|watched word|unread (1 when its cell says
                              "안 읽음")
  feeds_board.py labels PID   the text of every showing label of the program, one a line
  feeds_board.py focus PID    the name of the control that has the keyboard
"""
import sys

import pyatspi

from access_tree import application, find_focus, showing

LIST_NAME = "새 기사 목록"
HEADER = ("신문", "시간", "제목")


def find(node, match):
    for child in node:
        if child is None or not showing(child):
            continue
        if match(child):
            return child
        found = find(child, match)
        if found is not None:
            return found
    return None


def labels(node, out):
    for child in node:
        if child is None or not showing(child):
            continue
        if child.getRole() == pyatspi.ROLE_LABEL and child.name.strip():
            out.append(child.name)
        labels(child, out)


def main():
    mode, pid = sys.argv[1], int(sys.argv[2])
    app = application(pid)
    if app is None:
        return 2
    if mode == "focus":
        for window in app:
            if window is not None and showing(window):
                focus = find_focus(window)
                if focus is not None:
                    print(focus.name)
                    return 0
        return 1
    if mode == "labels":
        out = []
        for window in app:
            if window is not None and showing(window):
                labels(window, out)
        print("\n".join(out))
        return 0
    board = find(app, lambda n: n.name == LIST_NAME)
    if board is None:
        return 1
    table = board.queryTable()
    for row in range(table.nRows):
        cells = [table.getAccessibleAt(row, column) for column in range(table.nColumns)]
        names = tuple(c.name if c is not None else "" for c in cells)
        if names[:3] == HEADER:
            continue
        unread = any(c is not None and "안 읽음" in (c.description or "") for c in cells)
        print("|".join(names[:4]) + ("|1" if unread else "|0"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
