#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes sample.fodt, the sample document: a short illustrated guide of several pages with headings,
a table that runs across a page end and pictures drawn here, without any imaging library.

usage: make_sample.py OUTPUT.fodt [BANNER.png]
"""
import base64
import struct
import sys
import zlib


def png(width, height, paint):
    """A PNG whose pixel (x, y) is paint(x, y) -> (r, g, b)."""
    rows = b"".join(b"\x00" + b"".join(bytes(paint(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


def herb_picture(leaf, pot):
    """A pot with a round bush of leaves on a pale sky."""
    def paint(x, y):
        if 50 <= y < 90 and abs(x - 60) <= 28 - (y - 50) // 4:
            return pot
        for cx, cy, r in ((60, 34, 22), (42, 42, 14), (78, 42, 14), (60, 18, 12)):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                shade = 30 if (x + y) % 9 == 0 else 0
                return tuple(max(0, c - shade) for c in leaf)
        return (232, 242, 250)
    return png(120, 96, paint)


PICTURES = [
    ("Basil", herb_picture((70, 160, 60), (180, 100, 60))),
    ("Parsley", herb_picture((40, 130, 50), (160, 90, 60))),
    ("Thyme", herb_picture((110, 140, 90), (190, 120, 80))),
    ("Mint", herb_picture((90, 190, 110), (150, 80, 50))),
    ("Chives", herb_picture((60, 150, 80), (200, 110, 70))),
]

HERBS = [
    ("Basil", "full sun", "keep moist", "pinch tops weekly"), ("Thai basil", "full sun", "keep moist", "pinch tops"),
    ("Parsley", "half shade", "even", "outer stems"), ("Curly parsley", "half shade", "even", "outer stems"),
    ("Chives", "sun", "even", "cut to 3 cm"), ("Garlic chives", "sun", "even", "cut to 3 cm"),
    ("Mint", "half shade", "wet", "any time"), ("Peppermint", "half shade", "wet", "any time"),
    ("Thyme", "full sun", "dry", "sprigs"), ("Lemon thyme", "full sun", "dry", "sprigs"),
    ("Oregano", "full sun", "dry", "before flowering"), ("Marjoram", "full sun", "dry", "before flowering"),
    ("Rosemary", "full sun", "dry", "tips"), ("Sage", "full sun", "dry", "single leaves"),
    ("Dill", "sun", "even", "feathery leaves"), ("Coriander", "half shade", "even", "young leaves"),
    ("Tarragon", "sun", "dry", "tips"), ("Lemon balm", "half shade", "even", "any time"),
    ("Chervil", "shade", "moist", "young leaves"), ("Sorrel", "half shade", "moist", "young leaves"),
    ("Lovage", "sun", "moist", "single leaves"), ("Bay", "sun", "dry", "older leaves"),
    ("Savory", "full sun", "dry", "tips"), ("Hyssop", "full sun", "dry", "tips"),
    ("Fennel", "full sun", "even", "fronds"), ("Shiso", "half shade", "moist", "leaves"),
    ("Lemongrass", "full sun", "wet", "outer stalks"), ("Stevia", "sun", "even", "leaves"),
    ("Borage", "sun", "even", "young leaves"), ("Nasturtium", "sun", "even", "leaves and flowers"),
    ("Watercress", "half shade", "wet", "tips"), ("Rocket", "half shade", "even", "young leaves"),
    ("Purslane", "sun", "dry", "tips"), ("Winter savory", "full sun", "dry", "tips"),
    ("Lemon verbena", "full sun", "even", "leaves"), ("Catnip", "sun", "even", "tips"),
    ("Chamomile", "full sun", "even", "flowers"), ("Lavender", "full sun", "dry", "flower spikes"),
    ("Pineapple sage", "sun", "even", "leaves"), ("Vietnamese coriander", "half shade", "wet", "tips"),
]

CHAPTERS = [
    ("A kitchen garden on the windowsill", [
        "Fresh herbs change a meal more than almost any other ingredient, and most of them grow happily in a pot "
        "on a bright windowsill. This little guide walks through choosing the herbs, giving them the light, soil "
        "and water they like, and harvesting them so that they keep growing for months.",
        "You need very little to start: a few pots with drainage holes, a bag of good potting compost, a saucer for "
        "each pot and the brightest window of your home. A south or west window suits the sun lovers of the "
        "Mediterranean; parsley, chervil and mint are content with an east window.",
        "Buy young plants from a nursery for a quick start, or sow seeds in spring. Plants from the supermarket are "
        "sown far too densely: divide the clump into three or four pieces and pot each one on its own, and they "
        "will live for months instead of weeks.",
    ], 0),
    ("Choosing the herbs", [
        "The table below lists the herbs that do well indoors, with the light they want, how much water they take "
        "and how to pick them. Herbs that like the same conditions can share a long trough; keep mint in a pot of "
        "its own, because its runners take over any container they share.",
    ], 1),
    ("Pots, soil and light", [
        "Choose pots at least twelve centimetres across; small pots dry out within a day in summer. Terracotta "
        "breathes and suits thyme, rosemary and sage, which hate wet feet. Glazed or plastic pots keep the "
        "moisture that basil, parsley and mint prefer.",
        "Fill the pots with a free-draining potting compost. For the Mediterranean herbs, mix in a third of grit "
        "or sand. Do not use garden soil: it packs down in a pot and carries pests indoors.",
        "Light is what indoor herbs lack most. Turn the pots a quarter turn every few days so that they grow "
        "evenly, and in winter, when days are short, a small grow lamp for a few hours in the evening keeps basil "
        "from getting long and pale.",
    ], 2),
    ("Watering and feeding", [
        "Water when the top two centimetres of compost feel dry, and water thoroughly until it runs from the "
        "drainage holes; then empty the saucer after half an hour. More herbs die from too much water than from "
        "too little, and the woody herbs especially prefer to dry out between waterings.",
        "Feed leafy herbs such as basil and parsley every two weeks from spring to autumn with a liquid feed at "
        "half strength. The woody herbs need hardly any feeding: rich soil makes them soft and less fragrant.",
    ], 3),
    ("Harvesting", [
        "Regular picking keeps herbs bushy. Pinch out the growing tips of basil just above a pair of leaves; two "
        "new shoots grow where there was one. Cut parsley and coriander from the outside of the plant so that the "
        "young stems in the centre can grow on.",
        "Cut chives down to three centimetres above the soil and they sprout again within two weeks. Never take "
        "more than a third of a plant at once, and stop harvesting perennial herbs in late autumn so that they "
        "rest through the winter.",
        "Most herbs taste best just before they flower. When a plant starts to flower, pick the flower buds off, "
        "or let a few open: the flowers of chives, thyme and borage are good to eat and pretty on a plate.",
    ], 4),
    ("When things go wrong", [
        "Yellow leaves at the bottom of the plant usually mean too much water; let the compost dry out and check "
        "that the pot drains. Long, pale stems that lean towards the window mean too little light.",
        "Tiny green or black insects on young shoots are aphids: rinse them off with a jet of water in the sink, "
        "and repeat after a few days. A fine web under the leaves points to spider mites, which like warm dry "
        "air; mist the plants and move them away from the radiator.",
        "White powder on the leaves of mint or sage is mildew. Cut off the affected stems, give the plants more "
        "room and air, and water the compost rather than the leaves.",
    ], None),
]


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def picture(index):
    name, data = PICTURES[index]
    encoded = base64.b64encode(data).decode()
    return (f'<text:p text:style-name="Picture"><draw:frame draw:name="{name}" text:anchor-type="as-char" '
            f'svg:width="6cm" svg:height="4.8cm" draw:z-index="0"><draw:image><office:binary-data>{encoded}'
            f'</office:binary-data></draw:image></draw:frame></text:p>'
            f'<text:p text:style-name="Caption">{escape(name)}</text:p>')


def table():
    head = ('<table:table-header-rows><table:table-row>' + "".join(
        f'<table:table-cell office:value-type="string"><text:p text:style-name="TableHeading">{h}</text:p>'
        f'</table:table-cell>' for h in ("Herb", "Light", "Water", "How to pick")) +
        '</table:table-row></table:table-header-rows>')
    rows = "".join('<table:table-row>' + "".join(
        f'<table:table-cell office:value-type="string"><text:p>{escape(c)}</text:p></table:table-cell>'
        for c in herb) + '</table:table-row>' for herb in HERBS)
    return (f'<table:table table:name="Herbs" table:style-name="Herbs">'
            f'<table:table-column table:number-columns-repeated="4"/>{head}{rows}</table:table>')


def body():
    parts = ['<text:p text:style-name="Title">Herbs on the Windowsill</text:p>',
             '<text:p text:style-name="Subtitle">A Leafsmith sample document</text:p>']
    for number, (heading, paragraphs, pic) in enumerate(CHAPTERS):
        style = "Heading_20_1" if number == 0 else "Chapter"
        parts.append(f'<text:h text:style-name="{style}" text:outline-level="1">{escape(heading)}</text:h>')
        for i, text in enumerate(paragraphs):
            parts.append(f'<text:p text:style-name="Text_20_body">{escape(text)}</text:p>')
            if i == 0 and pic is not None:
                parts.append(picture(pic))
        if number == 1:
            parts.append(table())
    return "".join(parts)


DOCUMENT = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
<office:font-face-decls>
 <style:font-face style:name="Liberation Serif" svg:font-family="'Liberation Serif'"/>
 <style:font-face style:name="Liberation Sans" svg:font-family="'Liberation Sans'"/>
</office:font-face-decls>
<office:styles>
 <style:default-style style:family="paragraph">
  <style:text-properties style:font-name="Liberation Serif" fo:font-size="12pt"/>
 </style:default-style>
 <style:style style:name="Standard" style:family="paragraph"/>
 <style:style style:name="Text_20_body" style:display-name="Text body" style:family="paragraph">
  <style:paragraph-properties fo:margin-bottom="0.25cm" fo:line-height="135%"/>
 </style:style>
 <style:style style:name="Title" style:family="paragraph">
  <style:paragraph-properties fo:text-align="center" fo:margin-top="2cm"/>
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="26pt" fo:font-weight="bold" fo:color="#2E6B30"/>
 </style:style>
 <style:style style:name="Subtitle" style:family="paragraph">
  <style:paragraph-properties fo:text-align="center" fo:margin-bottom="1cm"/>
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="14pt" fo:font-style="italic"/>
 </style:style>
 <style:style style:name="Heading_20_1" style:display-name="Heading 1" style:family="paragraph" style:default-outline-level="1">
  <style:paragraph-properties fo:margin-top="0.6cm" fo:margin-bottom="0.3cm" fo:keep-with-next="always"/>
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="18pt" fo:font-weight="bold" fo:color="#2E6B30"/>
 </style:style>
 <style:style style:name="Chapter" style:family="paragraph" style:parent-style-name="Heading_20_1">
  <style:paragraph-properties fo:break-before="page"/>
 </style:style>
 <style:style style:name="Picture" style:family="paragraph">
  <style:paragraph-properties fo:text-align="center" fo:margin-top="0.3cm"/>
 </style:style>
 <style:style style:name="Caption" style:family="paragraph">
  <style:paragraph-properties fo:text-align="center" fo:margin-bottom="0.4cm"/>
  <style:text-properties fo:font-size="10pt" fo:font-style="italic"/>
 </style:style>
 <style:style style:name="TableHeading" style:family="paragraph">
  <style:text-properties fo:font-weight="bold"/>
 </style:style>
</office:styles>
<office:automatic-styles>
 <style:style style:name="Herbs" style:family="table">
  <style:table-properties style:width="16cm" table:align="center"/>
 </style:style>
 <style:page-layout style:name="Page">
  <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-top="2cm"
   fo:margin-bottom="2cm" fo:margin-left="2.5cm" fo:margin-right="2.5cm"/>
 </style:page-layout>
</office:automatic-styles>
<office:master-styles>
 <style:master-page style:name="Standard" style:page-layout-name="Page"/>
</office:master-styles>
<office:body><office:text>BODY</office:text></office:body>
</office:document>
"""

def banner():
    """The site's 750-pixel header: a green band with a row of leaves."""
    def paint(x, y):
        for cx in range(45, 750, 90):
            if ((x - cx) / 28) ** 2 + ((y - 45) / 14) ** 2 <= 1:
                return (200, 230, 170) if abs(y - 45) > 1 else (120, 170, 90)
        g = 110 + y // 2
        return (40, g, 50)
    return png(750, 90, paint)


if __name__ == "__main__":
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write(DOCUMENT.replace("BODY", body()))
    if len(sys.argv) > 2:
        with open(sys.argv[2], "wb") as out:
            out.write(banner())
