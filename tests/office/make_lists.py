#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes an .rtf with lists the way word processors other than LibreOffice write them (a list table,
\\listtext groups before each numbered paragraph, old-style \\pntext and \\pn groups), on pages small
enough that a numbered list runs across a page end. Every word a test looks up is unique.

  bullets  a bullet list whose level has no number format (\\levelnfc255), which the office's own HTML
           export numbers 1., 2., 3.
  symbol   a bullet list drawn from the Symbol font (\\'b7)
  paren    numbers in brackets: (1), (2)
  letter   a., b.
  roman    iv., v. (the list starts at 4)
  old      an old-style bullet list (\\pn, \\pntext)
  cont     an item, a paragraph that continues it on a level without a label, the next item
  long     (1) to (14) with long items: the list runs across page ends

usage: make_lists.py OUTPUT.rtf
"""
import sys


def words(prefix, count):
    return " ".join(f"{prefix}w{n}" for n in range(1, count + 1))


LEVEL = r"{\listlevel\levelnfc%d\levelnfcn%d\leveljc0\levelstartat%d\levelfollow0{\leveltext%s;}{\levelnumbers%s;}%s\fi-360\li%d}"


def level(nfc, text, numbers="", start=1, font="", indent=720):
    return LEVEL % (nfc, nfc, start, text, numbers, font, indent)


LISTS = [
    # id, levels
    (1, [level(255, r"\'01\u8226 ?")]),
    (2, [level(23, r"\'01\'b7", font=r"\f1")]),
    (3, [level(0, r"\'03(\'00)", r"\'02")]),
    (4, [level(4, r"\'02\'00.", r"\'01")]),
    (5, [level(2, r"\'02\'00.", r"\'01", start=4)]),
    (6, [level(0, r"\'02\'00.", r"\'01"), level(255, r"\'00", indent=720)]),
    (7, [level(0, r"\'03(\'00)", r"\'02")]),
]


def item(list_id, label, text, lvl=0, label_font=r"\f0"):
    listtext = r"{\listtext\pard\plain%s %s\tab}" % (label_font, label) if label else ""
    return (listtext + r"\pard\plain\ls%d\ilvl%d\fi-360\li%d\f0\fs24 %s\par" % (list_id, lvl, 720 * (lvl + 1), text))


def para(text):
    return r"\pard\plain\f0\fs24 %s\par" % text


def document():
    body = [para("listintro " + words("intro", 6)),
            item(1, r"\u8226 ?", "bulletone first"), item(1, r"\u8226 ?", "bullettwo second"),
            para("between1"),
            item(2, r"\'b7", "symbolone first", label_font=r"\f1"), item(2, r"\'b7", "symboltwo second", label_font=r"\f1"),
            para("between2"),
            item(3, "(1)", "parenone first"), item(3, "(2)", "parentwo second"),
            item(4, "a.", "letterone first"), item(4, "b.", "lettertwo second"),
            item(5, "iv.", "romanone first"), item(5, "v.", "romantwo second"),
            para("between3"),
            r"\pard{\pntext\f1\'b7\tab}{\*\pn\pnlvlblt\pnf1\pnindent360{\pntxtb\'b7}}\fi-360\li720\f0\fs24 oldone first\par",
            r"{\pntext\f1\'b7\tab}oldtwo second\par",
            para("between4"),
            item(6, "1.", "contitem first"), item(6, "", "contpara continues", lvl=1), item(6, "2.", "contnext second"),
            para("between5")]
    body += [item(7, f"({n})", f"longitem{n} " + words(f"l{n}x", 25)) for n in range(1, 15)]
    body.append(para("listend"))
    lists = "".join(r"{\list\listtemplateid%d%s{\listname ;}\listid%d}" % (i, "".join(levels), i) for i, levels in LISTS)
    overrides = "".join(r"{\listoverride\listid%d\listoverridecount0\ls%d}" % (i, i) for i, _ in LISTS)
    return ("{\\rtf1\\ansi\\ansicpg1252\\deff0\n"
            r"{\fonttbl{\f0\froman Liberation Serif;}{\f1\fnil\fcharset2 Symbol;}}" "\n"
            r"\paperw8391\paperh11906\margl1134\margr1134\margt1134\margb1134" "\n"
            r"{\*\listtable" + lists + "}\n"
            r"{\*\listoverridetable" + overrides + "}\n"
            + "\n".join(body) + "\n}\n")


if __name__ == "__main__":
    with open(sys.argv[1], "w", encoding="ascii") as out:
        out.write(document())
