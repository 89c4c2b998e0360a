#!/usr/bin/env python3
"""Adds labelled texts to the message and word sheets of Content/PlanData.

    plan_labels.py add <sheet> <label> <text> [--replace]
    plan_labels.py merge <file.tsv>... [--replace]
    plan_labels.py check [<sheet>...]

A sheet is a plan-data sheet of labelled messages ("msg_active_help",
"msg_system_dialog", "msg_system_message", "word_menu_command", ...): one
row per label, its text an encoded message, the UTF-16 code units of the
text as little-endian hex followed by the closing codes 0xE001 0xE00B. The
plain text of every row stands in a comment above the layout, for the font
build, which takes its characters from the sheet files.

A sheet still in the empty placeholder layout (one ULONG "reserve") is given
the message layout on its first label.

merge reads lines "sheet<TAB>label<TAB>text"; blank lines and lines starting
with "#" are skipped; an empty text is written "". A label already in its sheet (labels compare without
regard to case, as the game looks them up) with the same text is left as it
is; with another text it is reported and kept unless --replace is given.
Any bad line stops the run before a file is written.

An inline name of the menu manager's name slots is written "{slot}" (one of
NAME_SLOTS): it becomes the code 0xE02A, the slot label's length and its
characters, and one unused word, and reads back as "{slot}". An amount of the
menu manager (one of AMOUNTS) is written "{=amount}": the code 0xE029, the
amount's length and characters, the width -1 (as many digits as it has) and
the flags 4 (thousands commas); it reads back as "{=amount}".

check decodes every row and compares it with its comment.
"""
import os
import re
import sys

PLAN_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "PlanData"))
BOM = "\ufeff"
CLOSE = (0xE001, 0xE00B)
LAYOUT = ["#TYPE\tSlabel\tstring", "#SPECIAL\t\tMESSAGE", "#MEMBER\t\ttext"]
PLACEHOLDER = ["#TYPE\tULONG", "#MEMBER\treserve"]
LABEL_RE = re.compile(r"^[A-Za-z0-9_]+$")
HEADERS = {
    "msg_active_help": "// Guidance lines, each an encoded message (the texts in the comments, for the font).",
    "msg_system_message": "// System messages, each an encoded message (the texts in the comments, for the font).",
    "word_menu_caption": "// Menu caption words, each an encoded message (the texts in the comments, for the font).",
    "word_menu_misc": "// Menu words, each an encoded message (the texts in the comments, for the font).",
}
DEFAULT_HEADER = "// Labelled texts, each an encoded message (the texts in the comments, for the font)."
INLINE_NAME = 0xE02A
NAME_SLOTS = ("eqonly_name", "union_name", "skill_name", "char_name", "formation_name", "item_name", "param_name",
              "location_name", "area_name", "ptalk_embed")
AMOUNT_NUMBER = 0xE029
AMOUNTS = ("matome_kingaku", "reward_kingaku")
AMOUNT_WIDTH = 0xFFFF
AMOUNT_FLAGS = 4
SLOT_RE = re.compile(r"\{(%s)\}|\{=(%s)\}" % ("|".join(NAME_SLOTS), "|".join(AMOUNTS)))


EMPTY = {'""': ""}


class LabelError(Exception):
    pass


def plain_units(text):
    units = []
    for ch in text:
        cp = ord(ch)
        if cp > 0xFFFF:
            cp -= 0x10000
            units += [0xD800 | (cp >> 10), 0xDC00 | (cp & 0x3FF)]
        else:
            units.append(cp)
    return units


def encode(text):
    units = []
    at = 0
    for m in SLOT_RE.finditer(text):
        units += plain_units(text[at:m.start()])
        if m.group(1):
            units += [INLINE_NAME, len(m.group(1))] + plain_units(m.group(1)) + [0]
        else:
            units += [AMOUNT_NUMBER, len(m.group(2))] + plain_units(m.group(2)) + [AMOUNT_WIDTH, AMOUNT_FLAGS]
        at = m.end()
    units += plain_units(text[at:])
    return "".join("%02X%02X" % (u & 0xFF, u >> 8) for u in units + list(CLOSE))


def decode(hex_text):
    if len(hex_text) % 4 or not re.fullmatch(r"[0-9A-Fa-f]*", hex_text):
        raise LabelError("not a run of UTF-16 code units: %r" % hex_text)
    units = [int(hex_text[i:i + 2], 16) | int(hex_text[i + 2:i + 4], 16) << 8 for i in range(0, len(hex_text), 4)]
    if tuple(units[-2:]) != CLOSE:
        raise LabelError("the message does not end with the closing codes E001 E00B")
    units = units[:-2]
    text = ""
    at = 0
    while at < len(units):
        if units[at] == AMOUNT_NUMBER:
            length = units[at + 1] if at + 1 < len(units) else -1
            name = "".join(chr(u) for u in units[at + 2:at + 2 + length]) if length > 0 else ""
            tail = tuple(units[at + 2 + length:at + 4 + length]) if length > 0 else ()
            if name not in AMOUNTS or tail != (AMOUNT_WIDTH, AMOUNT_FLAGS):
                raise LabelError("an amount code without a known amount: %r" % hex_text)
            text += "{=%s}" % name
            at += 4 + length
            continue
        if units[at] != INLINE_NAME:
            end = at
            while end < len(units) and units[end] not in (INLINE_NAME, AMOUNT_NUMBER):
                end += 1
            text += b"".join(u.to_bytes(2, "little") for u in units[at:end]).decode("utf-16-le")
            at = end
            continue
        length = units[at + 1] if at + 1 < len(units) else -1
        slot = "".join(chr(u) for u in units[at + 2:at + 2 + length]) if length > 0 else ""
        if slot not in NAME_SLOTS or at + 2 + length >= len(units):
            raise LabelError("an inline name code without a known slot: %r" % hex_text)
        text += "{%s}" % slot
        at += 3 + length
    return text


def check_label(label):
    if not LABEL_RE.match(label):
        raise LabelError("label %r: letters, digits and '_' only" % label)


def check_text(text):
    """An empty text is written '""' in a merge file or an argument."""
    for ch in text:
        if ch in "\t\r\n":
            raise LabelError("text %r holds a tab or a line break" % text)
        if 0xE000 <= ord(ch) <= 0xF8FF:
            raise LabelError("text %r holds a private-use character (the message codes)" % text)


class Sheet:
    """One sheet file: its header comments and its rows in order."""

    def __init__(self, name):
        self.name = name
        self.path = os.path.join(PLAN_DIR, name + ".btx")
        if not os.path.isfile(self.path):
            raise LabelError("no sheet %s" % self.path)
        with open(self.path, encoding="utf-8") as f:
            lines = f.read().lstrip(BOM).splitlines()
        self.header = []
        comments = {}
        self.rows = []  # [label, text]
        layout = []
        in_data = False
        for line in lines:
            if not line.strip():
                continue
            if line.startswith("//"):
                m = re.match(r"^// ([A-Za-z0-9_]+): (.*)$", line)
                if m:
                    comments[m.group(1).lower()] = m.group(2)
                else:
                    self.header.append(line)
            elif line == "#DATA":
                if layout not in (LAYOUT, PLACEHOLDER):
                    raise LabelError("%s: not a sheet of labelled messages (layout %r)" % (self.path, layout))
                in_data = True
            elif line == "#END":
                in_data = False
            elif in_data:
                cells = line.split("\t")
                if len(cells) != 3 or cells[0]:
                    raise LabelError("%s: a row not of the form <TAB>label<TAB>message: %r" % (self.path, line))
                text = decode(cells[2])
                self.rows.append([cells[1], text])
            else:
                layout.append(line)
        if layout == PLACEHOLDER:
            if self.rows:
                raise LabelError("%s: rows under the placeholder layout" % self.path)
            if not self.header:
                self.header = [HEADERS.get(name, DEFAULT_HEADER)]
        elif layout != LAYOUT:
            raise LabelError("%s: not a sheet of labelled messages (layout %r)" % (self.path, layout))
        self.comments = comments

    def find(self, label):
        for row in self.rows:
            if row[0].lower() == label.lower():
                return row
        return None

    def put(self, label, text, replace):
        """'added', 'same', 'replaced' or 'kept'."""
        check_label(label)
        check_text(text)
        row = self.find(label)
        if row is None:
            self.rows.append([label, text])
            return "added"
        if row[1] == text:
            return "same"
        if not replace:
            return "kept"
        row[1] = text
        return "replaced"

    def write(self):
        out = [BOM + self.header[0]] + self.header[1:]
        out += ["// %s: %s" % (label, text) for label, text in self.rows]
        out += LAYOUT + ["#DATA"]
        out += ["\t%s\t%s" % (label, encode(text)) for label, text in self.rows]
        out.append("#END")
        data = "\n".join(out) + "\n"
        with open(self.path, encoding="utf-8") as f:
            if f.read() == data:
                return False
        tmp = self.path + ".tmp"
        with open(tmp, "w", encoding="utf-8", newline="\n") as f:
            f.write(data)
        os.replace(tmp, self.path)
        return True


def read_tsv(path):
    entries = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\r\n").lstrip(BOM)
            if not line.strip() or line.startswith("#"):
                continue
            cells = line.split("\t")
            if len(cells) != 3:
                raise LabelError("%s:%d: not sheet<TAB>label<TAB>text: %r" % (path, number, line))
            sheet, label, text = (c.strip() for c in cells)
            text = EMPTY.get(text, text)
            try:
                check_label(label)
                check_text(text)
            except LabelError as e:
                raise LabelError("%s:%d: %s" % (path, number, e))
            entries.append((sheet, label, text, "%s:%d" % (path, number)))
    return entries


def apply(entries, replace):
    sheets = {}
    for sheet, label, text, where in entries:
        if sheet not in sheets:
            try:
                sheets[sheet] = Sheet(sheet)
            except LabelError as e:
                raise LabelError("%s: %s" % (where, e))
    counts = {}
    for sheet, label, text, where in entries:
        row = sheets[sheet].find(label)
        before = row[1] if row else None
        outcome = sheets[sheet].put(label, text, replace)
        counts[outcome] = counts.get(outcome, 0) + 1
        if outcome == "kept":
            print("%s: %s of %s kept as %r, not %r (--replace takes the new text)" % (where, label, sheet, before, text),
                  file=sys.stderr)
        elif outcome == "replaced":
            print("%s: %s of %s was %r, now %r" % (where, label, sheet, before, text), file=sys.stderr)
    written = [name for name, s in sorted(sheets.items()) if s.write()]
    print("%s; written: %s" % (", ".join("%d %s" % (n, k) for k, n in sorted(counts.items())) or "nothing",
                               ", ".join(written) or "none"))


def check(names):
    bad = 0
    for name in names:
        s = Sheet(name)
        for label, text in s.rows:
            if s.comments.get(label.lower()) != text:
                print("%s: %s decodes to %r, its comment says %r" % (name, label, text,
                                                                      s.comments.get(label.lower())))
                bad += 1
        print("%s: %d rows" % (name, len(s.rows)))
    return bad


def main(argv):
    replace = "--replace" in argv
    args = [a for a in argv if a != "--replace"]
    if not args:
        raise LabelError(__doc__)
    if args[0] == "add" and len(args) == 4:
        apply([(args[1], args[2], EMPTY.get(args[3], args[3]), "argument")], replace)
    elif args[0] == "merge" and len(args) >= 2:
        entries = []
        for path in args[1:]:
            entries += read_tsv(path)
        apply(entries, replace)
    elif args[0] == "check":
        names = args[1:] or ["msg_active_help", "msg_system_dialog", "msg_system_message", "word_menu_command"]
        return 1 if check(names) else 0
    else:
        raise LabelError(__doc__)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except LabelError as e:
        print("plan_labels: %s" % e, file=sys.stderr)
        sys.exit(2)
