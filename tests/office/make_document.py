#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a flat OpenDocument text (.fodt) of numbered sections for the office tests, the sample and
the benchmark: headings, paragraphs of unique words, tables that cross page ends, pictures.

usage: make_document.py OUTPUT.fodt SECTIONS [TITLE]
Every word of body text is unique ("s<section>w<n>"), so a test can check order and completeness.
"""
import base64
import struct
import sys
import zlib


def png(width, height, rgb):
    """A solid-colour PNG with a darker frame, made without any imaging library."""
    dark = tuple(c // 2 for c in rgb)
    rows = b""
    for y in range(height):
        row = b"\x00"
        for x in range(width):
            edge = x < 2 or y < 2 or x >= width - 2 or y >= height - 2
            row += bytes(dark if edge else rgb)
        rows += row

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


COLOURS = [(200, 60, 60), (60, 160, 80), (60, 90, 200), (220, 170, 40), (150, 70, 180)]


def words(section, start, count):
    return " ".join(f"s{section}w{n}" for n in range(start, start + count))


def picture(section, index):
    data = base64.b64encode(png(48, 32, COLOURS[(section + index) % len(COLOURS)])).decode()
    return (f'<text:p text:style-name="Standard"><draw:frame draw:name="Picture{section}_{index}" '
            f'text:anchor-type="as-char" svg:width="3cm" svg:height="2cm" draw:z-index="0">'
            f'<draw:image><office:binary-data>{data}</office:binary-data></draw:image></draw:frame></text:p>')


def table(section, rows):
    cells = "".join(
        f'<table:table-row><table:table-cell office:value-type="string"><text:p>s{section}r{r}a</text:p>'
        f'</table:table-cell><table:table-cell office:value-type="string"><text:p>s{section}r{r}b</text:p>'
        f'</table:table-cell></table:table-row>' for r in range(1, rows + 1))
    return (f'<table:table table:name="Table{section}"><table:table-column table:number-columns-repeated="2"/>'
            f'{cells}</table:table>')


def section(number):
    style = "Heading_20_1" if number == 1 else "Section"
    parts = [f'<text:h text:style-name="{style}" text:outline-level="1">Section s{number}start</text:h>']
    kind = number % 4
    next_word = 1
    for paragraph in range(3 if kind != 3 else 14):  # kind 3: long enough to run over a page end
        parts.append(f'<text:p text:style-name="Text_20_body">{words(number, next_word, 60)}</text:p>')
        next_word += 60
    if kind == 2:
        parts.append(table(number, 45))
        parts.append(f'<text:p text:style-name="Text_20_body">{words(number, next_word, 20)}</text:p>')
    if kind in (1, 0):
        parts.append(picture(number, 1))
    if kind == 0:
        parts.append(f'<text:h text:style-name="Heading_20_2" text:outline-level="2">Part s{number}part</text:h>')
        parts.append(picture(number, 2))
    return "\n".join(parts)


def main():
    output, sections = sys.argv[1], int(sys.argv[2])
    title = sys.argv[3] if len(sys.argv) > 3 else "Leafsmith test document"
    body = "\n".join(section(n) for n in range(1, sections + 1))
    with open(output, "w", encoding="utf-8") as file:
        file.write(f'''<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:dc="http://purl.org/dc/elements/1.1/"
 xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
<office:meta><dc:title>{title}</dc:title></office:meta>
<office:font-face-decls>
 <style:font-face style:name="Liberation Serif" svg:font-family="&apos;Liberation Serif&apos;" style:font-family-generic="roman"/>
 <style:font-face style:name="Liberation Sans" svg:font-family="&apos;Liberation Sans&apos;" style:font-family-generic="swiss"/>
</office:font-face-decls>
<office:styles>
 <style:default-style style:family="paragraph"><style:text-properties style:font-name="Liberation Serif" fo:font-size="12pt" fo:language="en" fo:country="US" fo:hyphenate="false"/></style:default-style>
 <style:style style:name="Standard" style:family="paragraph"/>
 <style:style style:name="Text_20_body" style:display-name="Text body" style:family="paragraph" style:parent-style-name="Standard"><style:paragraph-properties fo:margin-bottom="0.25cm"/></style:style>
 <style:style style:name="Heading" style:family="paragraph" style:parent-style-name="Standard"><style:paragraph-properties fo:margin-top="0.4cm" fo:margin-bottom="0.2cm" fo:keep-with-next="always"/><style:text-properties style:font-name="Liberation Sans" fo:font-weight="bold"/></style:style>
 <style:style style:name="Heading_20_1" style:display-name="Heading 1" style:family="paragraph" style:parent-style-name="Heading" style:default-outline-level="1"><style:text-properties fo:font-size="18pt"/></style:style>
 <style:style style:name="Heading_20_2" style:display-name="Heading 2" style:family="paragraph" style:parent-style-name="Heading" style:default-outline-level="2"><style:text-properties fo:font-size="14pt"/></style:style>
 <style:style style:name="Section" style:family="paragraph" style:parent-style-name="Heading_20_1"><style:paragraph-properties fo:break-before="page"/></style:style>
</office:styles>
<office:automatic-styles>
 <style:page-layout style:name="pm1"><style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-top="2cm" fo:margin-bottom="2cm" fo:margin-left="2cm" fo:margin-right="2cm"/></style:page-layout>
</office:automatic-styles>
<office:master-styles><style:master-page style:name="Standard" style:page-layout-name="pm1"/></office:master-styles>
<office:body><office:text>
{body}
</office:text></office:body></office:document>
''')


if __name__ == "__main__":
    main()
