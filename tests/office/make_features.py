#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes small flat OpenDocument texts (.fodt) on half-size pages whose page ends fall where an export
needs care: "cells" (table rows split across pages, a repeated heading row, a nested table) and "notes"
(footnotes, an endnote, header and footer, a bookmark with links to it, a numbered list, a picture).

usage: make_features.py OUTPUT.fodt cells|notes
"""
import base64
import sys

from make_document import png

NAMESPACES = """xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:xlink="http://www.w3.org/1999/xlink\""""


def words(prefix, count):
    return " ".join(f"{prefix}w{n}" for n in range(1, count + 1))


def p(text, style="Text_20_body"):
    return f'<text:p text:style-name="{style}">{text}</text:p>'


def cell(text):
    return f'<table:table-cell office:value-type="string">{text}</table:table-cell>'


def row(cells):
    return "<table:table-row>" + "".join(cell(c) for c in cells) + "</table:table-row>"


def cells_document():
    head = row([p("Name"), p("Notes"), p("More")])
    rows = []
    for r in range(1, 5):
        rows.append(row([p(f"r{r}a " + words(f"r{r}a", 3 * r)),
                         "".join(p(words(f"r{r}b{n}", 14)) for n in range(1, r + 1)),
                         "".join(p(words(f"r{r}c{n}", 10)) for n in range(1, r + 1))]))
    inner = ('<table:table table:name="Inner"><table:table-column table:number-columns-repeated="2"/>'
             + "".join(row([p(words(f"n{r}a", 9)), p(words(f"n{r}b", 12))]) for r in range(1, 5))
             + "</table:table>")
    nested = row([p("nested"), p("outer cell before") + inner + p("outer cell after"), p("end")])
    body = [
        '<text:h text:style-name="Heading_20_1" text:outline-level="1">Cells hstart</text:h>',
        p(words("intro", 40)),
        '<table:table table:name="Split"><table:table-column table:number-columns-repeated="3"/>'
        f'<table:table-header-rows>{head}</table:table-header-rows>{"".join(rows)}{nested}</table:table>',
        p(words("after", 30)),
    ]
    return "\n".join(body), ""


def notes_document():
    picture = base64.b64encode(png(48, 32, (60, 90, 200))).decode()
    items = "".join(f'<text:list-item><text:p text:style-name="Text_20_body">item{i} {words(f"i{i}", 6)}</text:p>'
                    '</text:list-item>' for i in range(1, 16))
    body = [
        '<text:h text:style-name="Heading_20_1" text:outline-level="1">Notes hstart</text:h>',
        p('See <text:a xlink:type="simple" xlink:href="#target">the target</text:a> and '
          '<text:a xlink:type="simple" xlink:href="#Later%7Coutline">the later heading</text:a>. '
          + words("a", 20)
          + '<text:note text:id="ftn1" text:note-class="footnote"><text:note-citation>1</text:note-citation>'
            '<text:note-body><text:p text:style-name="Footnote">fna ' + words("fna", 8) + '</text:p></text:note-body>'
            '</text:note> ' + words("b", 30)),
        f'<text:list text:style-name="Numbers">{items}</text:list>',
        p(words("c", 30) + '<text:note text:id="ftn2" text:note-class="footnote"><text:note-citation>2'
          '</text:note-citation><text:note-body><text:p text:style-name="Footnote">fnb ' + words("fnb", 8)
          + '</text:p></text:note-body></text:note> ' + words("d", 30)),
        f'<text:p text:style-name="Standard"><draw:frame draw:name="Blue" text:anchor-type="as-char" '
        f'svg:width="2cm" svg:height="1.3cm" draw:z-index="0"><draw:image><office:binary-data>{picture}'
        '</office:binary-data></draw:image></draw:frame></text:p>',
        '<text:h text:style-name="Section" text:outline-level="1">Later</text:h>',
        p('<text:bookmark text:name="target"/>target ' + words("e", 40)
          + '<text:note text:id="edn1" text:note-class="endnote"><text:note-citation>i</text:note-citation>'
            '<text:note-body><text:p text:style-name="Endnote">enda ' + words("en", 6) + '</text:p></text:note-body>'
            '</text:note> ' + words("f", 10)),
    ]
    master = ('<style:header><text:p text:style-name="Header">head ' + words("hd", 3) + '</text:p></style:header>'
              '<style:footer><text:p text:style-name="Footer">foot <text:page-number text:select-page="current">'
              '1</text:page-number></text:p></style:footer>')
    return "\n".join(body), master


def main():
    output, kind = sys.argv[1], sys.argv[2]
    body, master = {"cells": cells_document, "notes": notes_document}[kind]()
    with open(output, "w", encoding="utf-8") as file:
        file.write(f'''<?xml version="1.0" encoding="UTF-8"?>
<office:document {NAMESPACES}
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
<office:font-face-decls>
 <style:font-face style:name="Liberation Serif" svg:font-family="&apos;Liberation Serif&apos;" style:font-family-generic="roman"/>
 <style:font-face style:name="Liberation Sans" svg:font-family="&apos;Liberation Sans&apos;" style:font-family-generic="swiss"/>
</office:font-face-decls>
<office:styles>
 <style:default-style style:family="paragraph"><style:text-properties style:font-name="Liberation Serif" fo:font-size="11pt" fo:language="en" fo:country="US" fo:hyphenate="false"/></style:default-style>
 <style:style style:name="Standard" style:family="paragraph"/>
 <style:style style:name="Text_20_body" style:display-name="Text body" style:family="paragraph" style:parent-style-name="Standard"><style:paragraph-properties fo:margin-bottom="0.2cm"/></style:style>
 <style:style style:name="Heading_20_1" style:display-name="Heading 1" style:family="paragraph" style:parent-style-name="Standard" style:default-outline-level="1"><style:paragraph-properties fo:keep-with-next="always"/><style:text-properties style:font-name="Liberation Sans" fo:font-size="16pt" fo:font-weight="bold"/></style:style>
 <style:style style:name="Section" style:family="paragraph" style:parent-style-name="Heading_20_1"><style:paragraph-properties fo:break-before="page"/></style:style>
 <text:list-style style:name="Numbers"><text:list-level-style-number text:level="1" style:num-suffix="." style:num-format="1"><style:list-level-properties text:list-level-position-and-space-mode="label-alignment"><style:list-level-label-alignment text:label-followed-by="listtab" fo:text-indent="-0.6cm" fo:margin-left="0.6cm"/></style:list-level-properties></text:list-level-style-number></text:list-style>
</office:styles>
<office:automatic-styles>
 <style:page-layout style:name="pm1"><style:page-layout-properties fo:page-width="10.5cm" fo:page-height="14.8cm" fo:margin-top="1cm" fo:margin-bottom="1cm" fo:margin-left="1cm" fo:margin-right="1cm"/><style:header-style/><style:footer-style/></style:page-layout>
</office:automatic-styles>
<office:master-styles><style:master-page style:name="Standard" style:page-layout-name="pm1">{master}</style:master-page></office:master-styles>
<office:body><office:text>
{body}
</office:text></office:body></office:document>
''')


if __name__ == "__main__":
    main()
