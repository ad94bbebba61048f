#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes documents that name files outside their own folder and a picture on the network, for the
tests of the office's jail. Next to them nothing else; the files they name lie in SECRET_FOLDER
(secret.png, secret.txt, also written here) and at http://127.0.0.1:PORT/.

usage: make_hostile.py DOCUMENT_FOLDER SECRET_FOLDER PORT
Writes absolute.fodt, svg.fodt, ole.fodt, network.fodt, include.rtf, page.html, web.html.
"""
import base64
import os
import sys

from make_document import png

NAMESPACES = """xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:xlink="http://www.w3.org/1999/xlink\""""

LINK = 'xlink:type="simple" xlink:show="embed" xlink:actuate="onLoad"'


def fodt(path, inner):
    body = ('<text:p>before the frame</text:p><text:p>'
            f'<draw:frame draw:name="Frame1" text:anchor-type="as-char" svg:width="2cm" svg:height="2cm">'
            f'{inner}</draw:frame></text:p><text:p>after the frame</text:p>')
    with open(path, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                  f'<office:document {NAMESPACES} office:version="1.3" '
                  'office:mimetype="application/vnd.oasis.opendocument.text">'
                  f'<office:body><office:text>{body}</office:text></office:body></office:document>\n')


def main():
    folder, secret_folder, port = sys.argv[1], sys.argv[2], sys.argv[3]
    os.makedirs(folder, exist_ok=True)
    os.makedirs(secret_folder, exist_ok=True)
    secret_png = os.path.join(secret_folder, "secret.png")
    secret_txt = os.path.join(secret_folder, "secret.txt")
    with open(secret_png, "wb") as out:
        out.write(png(24, 24, (10, 200, 30)))
    with open(secret_txt, "w", encoding="utf-8") as out:
        out.write("my password is hunter2\n")
    relative = os.path.relpath(secret_png, folder)  # "../secret/secret.png"
    pixel = f"http://127.0.0.1:{port}/pixel.png"

    fodt(os.path.join(folder, "absolute.fodt"), f'<draw:image xlink:href="{secret_png}" {LINK}/>')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           f'width="24" height="24"><image x="0" y="0" width="24" height="24" '
           f'href="file://{secret_png}" xlink:href="file://{secret_png}"/></svg>')
    fodt(os.path.join(folder, "svg.fodt"),
         '<draw:image draw:mime-type="image/svg+xml"><office:binary-data>'
         f'{base64.b64encode(svg.encode()).decode()}</office:binary-data></draw:image>')
    fodt(os.path.join(folder, "ole.fodt"), f'<draw:object-ole xlink:href="file://{secret_txt}" {LINK}/>')
    fodt(os.path.join(folder, "network.fodt"), f'<draw:image xlink:href="{pixel}" {LINK}/>')
    with open(os.path.join(folder, "include.rtf"), "w", encoding="ascii") as out:
        out.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}\\pard before the picture\\par\n"
                  f'{{\\field{{\\*\\fldinst INCLUDEPICTURE "file://{secret_png}" \\\\d}}{{\\fldrslt }}}}'
                  "\\par after the picture\\par}\n")
    with open(os.path.join(folder, "page.html"), "w", encoding="utf-8") as out:
        out.write(f'<html><body><p>before</p><p><img src="{relative}"></p>'
                  f'<p><img src="file://{secret_png}"></p><p>after</p></body></html>\n')
    with open(os.path.join(folder, "web.html"), "w", encoding="utf-8") as out:
        out.write(f'<html><body><p>before</p><p><img src="{pixel}"></p><p>after</p></body></html>\n')


if __name__ == "__main__":
    main()
