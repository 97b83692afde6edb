#!/usr/bin/env bash
# Checks what the documents claim that a script can check: every relative link and image of
# README.md, CONTRIBUTING.md and docs/*.md resolves (a file, and for a link into a page its heading),
# and every path of the source tree they name in `code` exists (a glob or a <placeholder> matches
# something). Paths under build folders, absolute paths and paths of the user's data are not the
# tree's and are left alone. Prints every breach and fails when there is one.
# Usage: check-docs.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
exec python3 - README.md CONTRIBUTING.md docs/*.md <<'PY'
import glob
import os
import re
import sys

# The folders of the tree a document's path may start with; anything else (build/, scraps/,
# e2e-screenshots/, OUTDIR/ ...) is not a path of the tree.
TOP = ("app/", "bench/", "cmake/", "deploy/", "docs/", "packaging/", "scripts/", "server/", "src/",
       "tests/", "third_party/", ".ci/")
ROOT_FILES = ("CMakeLists.txt", "README.md", "CONTRIBUTING.md", ".clang-format")


def slug(heading):
    # The anchor a Markdown host gives a heading: lower case, punctuation dropped, blanks as "-".
    text = re.sub(r"[`*_]", "", heading.strip().lower())
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path):
    with open(path, encoding="utf-8") as f:
        return {slug(m.group(1)) for m in re.finditer(r"^#+\s+(.*)$", f.read(), re.M)}


def exists(pattern):
    pattern = re.sub(r"<[^>]*>", "*", pattern)
    return bool(glob.glob(pattern)) if any(c in pattern for c in "*?[") else os.path.exists(pattern)


breaches = 0


def breach(where, what):
    global breaches
    breaches += 1
    print(f"{where}: {what}")


for doc in sys.argv[1:]:
    with open(doc, encoding="utf-8") as f:
        text = f.read()
    # Fenced blocks are commands and code, whose paths may be outputs; they are not checked.
    text = re.sub(r"^```.*?^```", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.M | re.S)
    here = os.path.dirname(doc)
    for number, line in enumerate(text.split("\n"), 1):
        where = f"{doc}:{number}"
        for target in re.findall(r"\]\(([^)\s]+)\)", line):
            if re.match(r"[a-z]+:", target):
                continue
            file, _, anchor = target.partition("#")
            file = os.path.normpath(os.path.join(here, file)) if file else doc
            if not os.path.exists(file):
                breach(where, f"the link {target} leads nowhere")
            elif anchor and file.endswith(".md") and anchor not in anchors(file):
                breach(where, f"the link {target}: {file} has no such heading")
        for code in re.findall(r"`([^`]+)`", line):
            for word in code.split():
                path = word.rstrip(".,:;)").split(":")[0]
                if path.startswith(TOP) or path in ROOT_FILES:
                    if not exists(path):
                        breach(where, f"{path} does not exist")

if breaches:
    print(f"{breaches} claim(s) of the documents not true of the tree")
    sys.exit(1)
PY
