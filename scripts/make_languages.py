#!/usr/bin/env python3
"""Writes the shipped language files resources/language/<Name>.ini from their UTF-8 sources.

A source resources/language/src/<Name>.utf8.ini (UTF-8 without byte-order mark) holds the same
sections and keys as english.ini, one key=text per line. The shipped file is written in the
code page the program reads it with, in english.ini's order of sections and keys:

    German.ini 1252, Russian.ini 1251, chinese.ini 936, Tchinese.ini 950

A language without a source keeps its shipped file as it is. Nothing is written for a language
whose source has a fault; every fault is listed with its section, key and reason, and the
script exits with status 1:

  - a key of english.ini missing from the source, or a key only the source has;
  - a text that is empty, does not convert to the code page, or takes more than 254 bytes
    in it (the program reads at most 254);
  - placeholders, literal line breaks (\\n, \\r, \\t), menu mnemonics (&) or surrounding
    quotes that differ from the English text.

Run it again after english.ini gained texts: it names the keys each source still lacks.
    scripts/make_languages.py            write every language that has a source
    scripts/make_languages.py --check    only check; exit 1 when a shipped file differs
    scripts/make_languages.py German     only the languages named
"""
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
LANG_DIR = os.path.join(ROOT, "resources", "language")
SRC_DIR = os.path.join(LANG_DIR, "src")

# File name -> (Python codec, the iconv name the program reads the file with).
LANGUAGES = {
    "German": ("cp1252", "CP1252"),
    "Russian": ("cp1251", "CP1251"),
    "chinese": ("gbk", "CP936"),
    "Tchinese": ("big5", "BIG5"),
}
MAX_BYTES = 254

PLACEHOLDER = re.compile(r"%%|%[-+ #0-9.]*[a-zA-Z]|%[0-9]+|\{[0-9a-zA-Z_]*\}|\\[nrt]")


def parse(path, encoding):
    """Sections in file order, each a list of (key, raw text after '='); plus format faults."""
    with open(path, "rb") as f:
        raw = f.read()
    faults = []
    if raw.startswith(b"\xef\xbb\xbf"):
        faults.append(("", "", "starts with a byte-order mark; save it as UTF-8 without one"))
        raw = raw[3:]
    try:
        text = raw.decode(encoding)
    except UnicodeDecodeError as e:
        faults.append(("", "", "not valid %s at byte %d" % (encoding, e.start)))
        text = raw.decode(encoding, errors="replace")
    sections = []
    current = None
    for number, line in enumerate(text.splitlines(), 1):
        stripped = line.strip()
        if not stripped or stripped.startswith(";"):
            continue
        if stripped.startswith("["):
            current = (stripped[1:stripped.find("]")].strip(), [])
            sections.append(current)
            continue
        if current is None or "=" not in line:
            faults.append(("", "", "line %d is neither a section nor key=text: %r" % (number, line)))
            continue
        key, value = line.split("=", 1)
        current[1].append((key.strip(), value.rstrip("\r")))
    return sections, faults


def as_read(value):
    """The text as the program reads it: blanks around it removed, then one pair of quotes."""
    v = value.strip(" \t")
    if len(v) >= 2 and v[0] in "\"'" and v[-1] == v[0]:
        v = v[1:-1]
    return v


def shape(value):
    """What a translation must keep of the English text."""
    v = value.strip(" \t")
    quoted = len(v) >= 2 and v[0] in "\"'" and v[-1] == v[0]
    text = as_read(value)
    mnemonics = len(re.findall(r"&(?!&)", text.replace("&&", "")))
    inner = (text[: len(text) - len(text.lstrip())], text[len(text.rstrip()):]) if quoted else ("", "")
    return sorted(PLACEHOLDER.findall(text)), mnemonics, quoted, inner


def check(name, english, source):
    codec = LANGUAGES[name][0]
    faults = []
    src = {}
    for section, entries in source:
        for key, value in entries:
            if (section.upper(), key) in src:
                faults.append((section, key, "appears twice in the source"))
            src[(section.upper(), key)] = value
    eng_keys = set()
    for section, entries in english:
        for key, value in entries:
            eng_keys.add((section.upper(), key))
            if (section.upper(), key) not in src:
                faults.append((section, key, "missing from the source (English: %r)" % as_read(value)))
                continue
            text = src[(section.upper(), key)]
            read = as_read(text)
            if not read and as_read(value):
                faults.append((section, key, "empty"))
                continue
            try:
                size = len(read.encode(codec))
            except UnicodeEncodeError as e:
                faults.append((section, key, "%r cannot be written in %s" % (e.object[e.start:e.end], codec)))
                continue
            if size > MAX_BYTES:
                faults.append((section, key, "%d bytes in %s, at most %d" % (size, codec, MAX_BYTES)))
            want, got = shape(value), shape(text)
            if want[0] != got[0]:
                faults.append((section, key, "placeholders or line breaks %s, English has %s" % (got[0], want[0])))
            if want[1] != got[1]:
                faults.append((section, key, "%d menu mnemonics (&), English has %d" % (got[1], want[1])))
            if want[2:] != got[2:]:
                faults.append((section, key, "quotes or the blanks inside them differ from the English text"))
    for section, entries in source:
        for key, _ in entries:
            if (section.upper(), key) not in eng_keys:
                faults.append((section, key, "only in the source, not in english.ini"))
    return src, faults


def render(english, src):
    lines = []
    for section, entries in english:
        lines.append("[%s]" % section)
        for key, _ in entries:
            lines.append("%s=%s" % (key, src[(section.upper(), key)]))
    return "\n".join(lines) + "\n"


def iconv_faults(name, english, text, data):
    """The program converts with iconv: make sure iconv reads the bytes back to the same text."""
    if not shutil.which("iconv"):
        return []
    r = subprocess.run(["iconv", "-f", LANGUAGES[name][1], "-t", "UTF-8"], input=data, capture_output=True)
    back = r.stdout.decode("utf-8", errors="replace")
    if r.returncode == 0 and back == text:
        return []
    faults = []
    keys = [(s, k) for s, entries in english for k in [None] + [k for k, _ in entries]]
    for (section, key), want, got in zip(keys, text.split("\n"), back.split("\n")):
        if want != got:
            faults.append((section, key or "", "iconv %s reads %r back as %r" % (LANGUAGES[name][1], want, got)))
    return faults or [("", "", "iconv %s cannot read the file back" % LANGUAGES[name][1])]


def main(argv):
    only_check = "--check" in argv
    names = [a for a in argv if not a.startswith("-")] or list(LANGUAGES)
    for n in names:
        if n not in LANGUAGES:
            print("unknown language %r (known: %s)" % (n, ", ".join(LANGUAGES)), file=sys.stderr)
            return 2
    english, faults = parse(os.path.join(LANG_DIR, "english.ini"), "cp1252")
    if faults:
        for f in faults:
            print("english.ini: %s" % f[2], file=sys.stderr)
        return 1
    failed = False
    for name in names:
        source_path = os.path.join(SRC_DIR, name + ".utf8.ini")
        target = os.path.join(LANG_DIR, name + ".ini")
        if not os.path.exists(source_path):
            print("%s: no source %s; %s.ini left as it is" % (name, os.path.relpath(source_path, ROOT), name))
            continue
        source, faults = parse(source_path, "utf-8")
        src, more = check(name, english, source)
        faults += more
        data = b""
        if not faults:
            text = render(english, src)
            data = text.encode(LANGUAGES[name][0])
            faults = iconv_faults(name, english, text, data)
        if faults:
            failed = True
            missing = sum(1 for f in faults if f[2].startswith("missing"))
            print("%s: %d fault(s), %s.ini not written%s" % (
                name, len(faults), name, " (%d key(s) missing)" % missing if missing else ""), file=sys.stderr)
            for section, key, reason in faults:
                where = "[%s] %s" % (section, key) if section else os.path.basename(source_path)
                print("  %s: %s" % (where, reason), file=sys.stderr)
            continue
        current = b""
        if os.path.exists(target):
            with open(target, "rb") as f:
                current = f.read()
        if current == data:
            print("%s: %s.ini is up to date (%d texts)" % (name, name, len(src)))
        elif only_check:
            failed = True
            print("%s: %s.ini differs from its source; run scripts/make_languages.py" % (name, name), file=sys.stderr)
        else:
            tmp = target + ".tmp"
            with open(tmp, "wb") as f:
                f.write(data)
            os.replace(tmp, target)
            print("%s: wrote %s.ini (%d texts, %s)" % (name, name, len(src), LANGUAGES[name][1]))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
