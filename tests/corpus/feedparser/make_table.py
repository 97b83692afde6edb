#!/usr/bin/python3
"""The table of what the feed parser's peer answers for each file of its test corpus, in the fields
our parser gives: entry title, link, id and date, feed title and link, and the charset.

Each corpus file starts with a comment whose "Expect:" line is a Python expression over the peer's
result (for example "not bozo and entries[0]['title'] == 'x'") and whose "Header:" lines are the
HTTP headers it was served with. The expression is read as a syntax tree, never run: each
"field == literal" of its top-level "and" that names one of our fields becomes a check; anything
else (bozo, other fields, other comparisons) is left out. A file without such a check is not part
of the corpus here.

    make_table.py --vendor PEER_TESTS_DIR   copies the applicable files of a checkout's tests/
                                            folder into files/ and writes the table
    make_table.py                           writes the table from files/ alone

The table, table.jsonl, holds one file a line: its path under files/, its group (its folder), the
Content-Type it is read with, and its checks. A check whose answer we differ from on purpose
carries the reason; the test counts it apart.
"""
import ast
import calendar
import html
import json
import os
import re
import shutil
import sys
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
FILES = os.path.join(HERE, "files")
TABLE = os.path.join(HERE, "table.jsonl")

# The folders of the peer's tests/ that hold what we read. Left out: iTunes, media, GeoRSS, CDF,
# PSC, FeedBurner, JSON feeds and the sanitising of HTML bodies, none of which we read.
FOLDERS = [
    "entities",
    "encoding",
    "illformed",
    "wellformed/amp",
    "wellformed/atom",
    "wellformed/atom10",
    "wellformed/base",
    "wellformed/http",
    "wellformed/lang",
    "wellformed/namespace",
    "wellformed/node_precedence",
    "wellformed/rdf",
    "wellformed/rss",
    "wellformed/xml",
]

# Where the peer's HTTP tests fetch a file from; we read every file as fetched from there.
PEER_ADDRESS = "http://127.0.0.1:8097/tests/"

EXPECT = re.compile(r"Expect:\s*(.*?)\s*-->", re.S)
HEADER = re.compile(r"^Header:\s+([^:]+):(.*)$", re.M)

ENTRY_TITLE = {"title", "title_detail.value"}
DATE_KEYS = {"published_parsed", "updated_parsed", "date_parsed", "issued_parsed",
             "modified_parsed"}
# The elements we take an entry's time from, before its updated or modified one.
FIRST_DATES = re.compile(r"<(?:\w+:)?(?:pubDate|published|issued|date)\b")
ANY_DATE = re.compile(
    r"<((?:\w+:)?(?:pubDate|published|issued|date|updated|modified))\b[^>]*>\s*([^<]*?)\s*</\1>")
ZONE = re.compile(r"(?:Z|[+-]\d\d:?\d\d|\b(?:GMT|UTC?|[ECMP][SD]T|KST|KDT|[A-IK-Z]))$", re.I)


def path_of(node):
    """The subscript chain feed['a'][0].b as ['feed', 'a', 0, 'b'], or None."""
    parts = []
    while True:
        if isinstance(node, ast.Subscript):
            key = node.slice
            if not isinstance(key, ast.Constant):
                return None
            parts.append(key.value)
            node = node.value
        elif isinstance(node, ast.Attribute):
            parts.append(node.attr)
            node = node.value
        elif isinstance(node, ast.Name):
            parts.append(node.id)
            return list(reversed(parts))
        else:
            return None


def conjuncts(node):
    if isinstance(node, ast.BoolOp) and isinstance(node.op, ast.And):
        for value in node.values:
            yield from conjuncts(value)
    else:
        yield node


def shown(text):
    """The peer's answer as a reader sees it: markup removed, references decoded, white space as
    one blank. The peer keeps a title's HTML; we keep its text."""
    return " ".join(html.unescape(re.sub(r"<[^>]*>", "", text)).split())


def zoneless_date(source):
    """Whether the entry's first date element gives a time without a zone."""
    m = ANY_DATE.search(source)
    return bool(m) and not ZONE.search(m.group(2))


def checks_of(expression, source, headers):
    try:
        tree = ast.parse(expression, mode="eval").body
    except SyntaxError:
        return []
    out = []
    for c in conjuncts(tree):
        if not (isinstance(c, ast.Compare) and len(c.ops) == 1 and isinstance(c.ops[0], ast.Eq)):
            continue
        path = path_of(c.left)
        try:
            value = ast.literal_eval(c.comparators[0])
        except ValueError:
            continue
        if path is None:
            continue
        check = None
        if path == ["encoding"] and isinstance(value, str):
            check = {"field": "encoding", "expect": value.lower()}
        elif path[0] == "feed" and isinstance(value, str):
            key = ".".join(str(p) for p in path[1:])
            if key in ENTRY_TITLE:
                check = {"field": "feed_title", "expect": value}
            elif key == "link":
                check = {"field": "feed_link", "expect": value}
        elif path[0] == "entries" and len(path) >= 3 and isinstance(path[1], int):
            key = ".".join(str(p) for p in path[2:])
            entry = path[1]
            if key in ENTRY_TITLE and isinstance(value, str):
                check = {"field": "title", "entry": entry, "expect": value}
            elif key == "link" and isinstance(value, str):
                check = {"field": "link", "entry": entry, "expect": value}
            elif key in ("id", "guid") and isinstance(value, str):
                check = {"field": "id", "entry": entry, "expect": value}
            elif key in DATE_KEYS and isinstance(value, tuple) and len(value) == 9:
                # Our time is the entry's published one, else its updated one: the peer's
                # updated time is ours only when the entry has no other.
                if key != "published_parsed" and FIRST_DATES.search(source):
                    continue
                check = {"field": "date", "entry": entry,
                         "expect": calendar.timegm(tuple(value[:6]))}
        if check is None:
            continue
        if check["field"] in ("title", "feed_title") and shown(check["expect"]) != check["expect"]:
            check["shown"] = shown(check["expect"])
        reason = deliberate(check, source, headers)
        if reason:
            check["deliberate"] = reason
        out.append(check)
    return out


ENTRY = re.compile(r"<(?:\w+:)?(item|entry)\b.*?</(?:\w+:)?\1>", re.S)
TITLE_OR_LINK = re.compile(r"<(?:\w+:)?(?:title|link)\b")
GUID_LINK = re.compile(r"<guid\b(?![^>]*isPermaLink=[\"']false)[^>]*>\s*https?://")


def without_title_or_link(source, entry):
    """Whether the entry has neither a title nor a link (nor a guid that is its link)."""
    entries = [m.group(0) for m in ENTRY.finditer(source)]
    if entry >= len(entries):
        return False
    return not TITLE_OR_LINK.search(entries[entry]) and not GUID_LINK.search(entries[entry])


def deliberate(check, source, headers):
    if "entry" in check and without_title_or_link(source, check["entry"]):
        return "an entry with neither title nor link is left out: it has nothing to show or open"
    if check["field"] in ("title", "feed_title") and re.search("[\u2329\u232a]", check["expect"]):
        return ("&lang; and &rang; are U+27E8 and U+27E9 in HTML's current table; the peer keeps "
                "HTML 4's U+2329 and U+232A")
    if check["field"] in ("link", "feed_link") and "content-location" in headers:
        return "links are resolved against the address the feed was fetched from"
    if check["field"] == "encoding" and check["expect"] == "us-ascii":
        media = headers.get("content-type", "")
        if media.lower().startswith("text/") and not re.search(r";\s*charset\s*=", media, re.I):
            return ("a text/* type without a charset is read by the document's own (RFC 7303); "
                    "the peer keeps RFC 3023's us-ascii")
    if check["field"] in ("link", "feed_link"):
        link = check["expect"]
        scheme = re.match(r"^([A-Za-z][A-Za-z0-9+.-]*):", link)
        if not scheme:
            return "a relative link is resolved against the feed's address"
        if scheme.group(1).lower() not in ("http", "https"):
            return "only http and https links are kept"
        if re.search("[A-Z]", urllib.parse.urlsplit(link).netloc.rpartition("@")[2]):
            return "a host is case-insensitive: links keep theirs in lower case"
    if check["field"] == "date" and zoneless_date(source):
        return "a date without a zone is taken as Korean time"
    return None


def read_text(path):
    with open(path, "rb") as f:
        data = f.read()
    for bom, codec in ((b"\x00\x00\xfe\xff", "utf-32-be"), (b"\xff\xfe\x00\x00", "utf-32-le"),
                       (b"\x00\x00\x00\x3c", "utf-32-be"), (b"\x3c\x00\x00\x00", "utf-32-le"),
                       (b"\x00\x3c\x00\x3f", "utf-16-be"), (b"\x3c\x00\x3f\x00", "utf-16-le"),
                       (b"\xfe\xff", "utf-16-be"), (b"\xff\xfe", "utf-16-le")):
        if data.startswith(bom):
            return data.decode(codec, errors="ignore")
    return data.decode("utf-8", errors="ignore")


def row_of(root, relative):
    text = read_text(os.path.join(root, relative))
    m = EXPECT.search(text)
    if not m:
        return None
    headers = {k.strip().lower(): v.strip() for k, v in HEADER.findall(text)}
    checks = checks_of(m.group(1), text, headers)
    if not checks:
        return None
    # The peer serves its HTTP tests as text/xml unless a header says otherwise, and reads the
    # others with no Content-Type at all.
    http = "http" in relative
    content_type = headers.get("content-type", "text/xml" if http else "")
    group = relative.split("/")[-2] if relative.startswith("wellformed/") else relative.split("/")[0]
    return {"file": relative, "group": group, "content_type": content_type, "checks": checks}


def walk(root):
    for folder in FOLDERS:
        base = os.path.join(root, folder)
        for dirpath, _, names in sorted(os.walk(base)):
            for name in sorted(names):
                if name.endswith(".xml"):
                    yield os.path.relpath(os.path.join(dirpath, name), root)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--vendor":
        peer = sys.argv[2]
        if os.path.isdir(FILES):
            shutil.rmtree(FILES)
        for relative in walk(peer):
            if row_of(peer, relative):
                target = os.path.join(FILES, relative)
                os.makedirs(os.path.dirname(target), exist_ok=True)
                shutil.copyfile(os.path.join(peer, relative), target)
    elif len(sys.argv) != 1:
        sys.exit(__doc__)
    rows = [row_of(FILES, relative) for relative in walk(FILES)]
    with open(TABLE, "w", encoding="utf-8") as out:
        for row in rows:
            out.write(json.dumps(row, ensure_ascii=False) + "\n")
    print(f"{len(rows)} files, {sum(len(r['checks']) for r in rows)} checks")


if __name__ == "__main__":
    main()
