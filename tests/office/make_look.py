#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes small flat OpenDocument texts (.fodt) for the tests of how built pages look next to the print.
Every word a test looks up is unique in its document.

usage: make_look.py OUTPUT.fodt width|fonts|align|formula
  width    short lines on page 1, a long paragraph on page 2, a full-width and an 8 cm table on page 3
  fonts    paragraphs in Calibri, Aptos, Times New Roman, an indented Consolas code block, a style
           "Chapter" derived from Heading 1 that sets only a page break
  align    centred, right-aligned and justified paragraphs, a table with a right-aligned cell
  formula  two formulas in running text
"""
import sys

from make_features import NAMESPACES

FONTS = [("Liberation Serif", "roman", "variable"), ("Liberation Sans", "swiss", "variable"),
         ("Calibri", "swiss", "variable"), ("Aptos", "swiss", "variable"),
         ("Times New Roman", "roman", "variable"), ("Consolas", "modern", "fixed")]


def words(prefix, count):
    return " ".join(f"{prefix}w{n}" for n in range(1, count + 1))


def p(text, style="Text_20_body"):
    return f'<text:p text:style-name="{style}">{text}</text:p>'


def table(name, width, cells, rows=2):
    props = f'style:width="{width}" table:align="left"' if width else 'style:rel-width="100%" table:align="margins"'
    style = f'<style:style style:name="{name}" style:family="table"><style:table-properties {props}/></style:style>'
    body = "".join("<table:table-row>" + "".join(
        f'<table:table-cell office:value-type="string">{p(c + str(r), cell_style)}</table:table-cell>'
        for c, cell_style in cells) + "</table:table-row>" for r in range(1, rows + 1))
    return style, (f'<table:table table:name="{name}" table:style-name="{name}">'
                   f'<table:table-column table:number-columns-repeated="{len(cells)}"/>{body}</table:table>')


def width_document():
    full_style, full = table("Full", None, [("fullcell", "Text_20_body"), ("b", "Text_20_body")])
    narrow_style, narrow = table("Narrow", "8cm", [("narrowcell", "Text_20_body"), ("c", "Text_20_body")])
    body = [p("shortfirst"), p("shortsecond"), p("shortthird"),
            p("longstart " + words("long", 120), "Break"),
            p("tablepage", "Break"), full, p("between"), narrow]
    return "\n".join(body), full_style + narrow_style


def fonts_document():
    indent = '<text:s text:c="4"/>'
    code = "".join(f'<text:p text:style-name="Code">{indent * depth}code{n} = {n};</text:p>'
                   for n, depth in ((1, 0), (2, 1), (3, 2)))
    body = [
        '<text:h text:style-name="Chapter" text:outline-level="1">chapterhead Title</text:h>',
        p("calibriword " + words("cal", 20), "Calibri"),
        p("aptosword " + words("apt", 20), "Aptos"),
        p("timesword " + words("tnr", 20), "Times"),
        code,
    ]
    return "\n".join(body), ""


def align_document():
    # Alignment set on the paragraphs themselves (automatic styles), as most documents do.
    direct = "".join(
        f'<style:style style:name="{name}" style:family="paragraph" style:parent-style-name="Text_20_body">'
        f'<style:paragraph-properties fo:text-align="{align}"/></style:style>'
        for name, align in (("P1", "center"), ("P2", "end"), ("P3", "justify")))
    cell_style, cells = table("Cells", None, [("leftcell", "Text_20_body"), ("rightcell", "P2")])
    body = [p("centretitle", "P1"), p("centredstyle", "Centred"), p("rightword " + words("r", 3), "P2"),
            p("justword " + words("j", 60), "P3"), cells]
    return "\n".join(body), direct + cell_style


def formula_document():
    def formula(name, mathml):
        return (f'<draw:frame draw:name="{name}" text:anchor-type="as-char" svg:width="2.5cm" svg:height="0.8cm">'
                f'<draw:object><math xmlns="http://www.w3.org/1998/Math/MathML"><semantics>{mathml}'
                '</semantics></math></draw:object></draw:frame>')
    first = formula("Formula1", "<mrow><msup><mi>x</mi><mn>2</mn></msup><mo>+</mo><mn>1</mn></mrow>")
    second = formula("Formula2", "<mfrac><mi>a</mi><mi>b</mi></mfrac>")
    body = [p(f"formulaone {first} after " + words("f", 10)), p(f"formulatwo {second} " + words("g", 10))]
    return "\n".join(body), ""


STYLES = """
 <style:style style:name="Standard" style:family="paragraph"/>
 <style:style style:name="Text_20_body" style:display-name="Text body" style:family="paragraph" style:parent-style-name="Standard"><style:paragraph-properties fo:margin-bottom="0.2cm"/></style:style>
 <style:style style:name="Break" style:family="paragraph" style:parent-style-name="Text_20_body"><style:paragraph-properties fo:break-before="page" fo:text-align="justify"/></style:style>
 <style:style style:name="Heading_20_1" style:display-name="Heading 1" style:family="paragraph" style:parent-style-name="Standard" style:default-outline-level="1"><style:paragraph-properties fo:keep-with-next="always"/><style:text-properties style:font-name="Liberation Sans" fo:font-size="18pt" fo:font-weight="bold"/></style:style>
 <style:style style:name="Chapter" style:family="paragraph" style:parent-style-name="Heading_20_1"><style:paragraph-properties fo:break-before="page"/></style:style>
 <style:style style:name="Calibri" style:family="paragraph" style:parent-style-name="Text_20_body"><style:text-properties style:font-name="Calibri"/></style:style>
 <style:style style:name="Aptos" style:family="paragraph" style:parent-style-name="Text_20_body"><style:text-properties style:font-name="Aptos"/></style:style>
 <style:style style:name="Times" style:family="paragraph" style:parent-style-name="Text_20_body"><style:text-properties style:font-name="Times New Roman"/></style:style>
 <style:style style:name="Code" style:family="paragraph" style:parent-style-name="Standard"><style:text-properties style:font-name="Consolas" fo:font-size="10pt"/></style:style>
 <style:style style:name="Centred" style:family="paragraph" style:parent-style-name="Text_20_body"><style:paragraph-properties fo:text-align="center"/><style:text-properties fo:font-size="20pt"/></style:style>
 <style:style style:name="Right" style:family="paragraph" style:parent-style-name="Text_20_body"><style:paragraph-properties fo:text-align="end"/></style:style>
 <style:style style:name="Justified" style:family="paragraph" style:parent-style-name="Text_20_body"><style:paragraph-properties fo:text-align="justify"/></style:style>
"""


def main():
    output, kind = sys.argv[1], sys.argv[2]
    body, automatic = {"width": width_document, "fonts": fonts_document, "align": align_document,
                       "formula": formula_document}[kind]()
    faces = "\n".join(f' <style:font-face style:name="{name}" svg:font-family="&apos;{name}&apos;" '
                      f'style:font-family-generic="{generic}" style:font-pitch="{pitch}"/>'
                      for name, generic, pitch in FONTS)
    with open(output, "w", encoding="utf-8") as file:
        file.write(f'''<?xml version="1.0" encoding="UTF-8"?>
<office:document {NAMESPACES}
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
<office:font-face-decls>
{faces}
</office:font-face-decls>
<office:styles>
 <style:default-style style:family="paragraph"><style:text-properties style:font-name="Liberation Serif" fo:font-size="12pt" fo:language="en" fo:country="US" fo:hyphenate="false"/></style:default-style>
{STYLES}
</office:styles>
<office:automatic-styles>
 {automatic}
 <style:page-layout style:name="pm1"><style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-top="2cm" fo:margin-bottom="2cm" fo:margin-left="2cm" fo:margin-right="2cm"/></style:page-layout>
</office:automatic-styles>
<office:master-styles><style:master-page style:name="Standard" style:page-layout-name="pm1"/></office:master-styles>
<office:body><office:text>
{body}
</office:text></office:body></office:document>
''')


if __name__ == "__main__":
    main()
