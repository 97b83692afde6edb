#!/usr/bin/python3
"""Runs the desktop's screen reader, Orca, and reads what it spoke.

  screen_reader.py run LOG ORCA_ARGS...
                        runs Orca (as /usr/bin/orca does) with its debug log written line by line
                        to LOG, where every utterance is a "SPEECH OUTPUT:" line; not stopped by
                        another Orca of the same user on another display, as /usr/bin/orca is
  screen_reader.py said LOG [OFFSET]
                        prints what Orca spoke, one utterance a line, from the first that starts
                        at or after the byte OFFSET of the log on; keys it echoed are left out
  screen_reader.py roles
                        prints every role name Orca may speak, in its language, one a line

Orca's own launcher refuses to start while an Orca of the same user runs, and with --debug-file
buffers its log, so what was spoken shows late; this one does neither.
"""
import re
import sys

# "HH:MM:SS.ffffff - SPEECH OUTPUT: 'TEXT'" then the voice: " voice=NAME" and a dictionary. Text
# with line breaks continues on the next lines. A key Orca echoes has a space before its voice.
UTTERANCE = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '")
VOICE = re.compile(r"'( voice=\w+)?(?P<echo> ?)\[?\{.*\}\]?$")


def run(log, args):
    from orca import debug
    debug.debugLevel = debug.LEVEL_INFO
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(log, "w", buffering=1, encoding="utf-8")
    launcher = {"__name__": "orca_launcher", "__file__": "/usr/bin/orca"}
    with open("/usr/bin/orca", encoding="utf-8") as source:
        exec(compile(source.read(), "/usr/bin/orca", "exec"), launcher)
    launcher["otherOrcas"] = lambda: []
    launcher["setProcessName"] = lambda name: None
    sys.argv = ["orca"] + args
    return launcher["main"]()


def utterances(log, offset):
    text = None
    with open(log, "rb") as lines:
        if offset > 0:
            lines.seek(offset - 1)
            if lines.read(1) != b"\n":
                lines.readline()
        for raw in lines:
            if not raw.endswith(b"\n"):
                break
            line = raw.decode("utf-8", errors="replace").rstrip("\n")
            if text is None:
                match = UTTERANCE.match(line)
                if not match:
                    continue
                text, line = "", line[match.end():]
            else:
                line = " " + line.strip()
            end = VOICE.search(line)
            if end is None:
                text += line
                continue
            text += line[:end.start()]
            if not end.group("echo"):
                yield " ".join(text.split())
            text = None


def roles():
    import locale
    locale.setlocale(locale.LC_ALL, "")
    import gi
    gi.require_version("Atk", "1.0")
    from gi.repository import Atk
    from orca import object_properties
    names = {Atk.role_get_localized_name(Atk.Role(i)) for i in range(1, Atk.Role.LAST_DEFINED)}
    names |= {v for k, v in vars(object_properties).items() if k.startswith("ROLE_")}
    return sorted((n for n in names if isinstance(n, str) and n), key=len, reverse=True)


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "run":
        return run(sys.argv[2], sys.argv[3:])
    if len(sys.argv) in (3, 4) and sys.argv[1] == "said":
        offset = int(sys.argv[3]) if len(sys.argv) == 4 else 0
        for text in utterances(sys.argv[2], offset):
            print(text)
        return 0
    if len(sys.argv) == 2 and sys.argv[1] == "roles":
        print("\n".join(roles()))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
