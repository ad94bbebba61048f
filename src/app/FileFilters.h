// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace leafsmith {

// The window's file filters as "|"-separated lists of description and patterns.
inline const char* const kProjectOpenFilter = "Leafsmith Project (*.lfp)|*.lfp|All files (*.*)|*.*";
inline const char* const kProjectSaveFilter = "Leafsmith Project (*.lfp)|*.lfp";
inline const char* const kDocumentFilter =
    "All supported files (*.TXT; *.DOC; *.DOCX; *.ODT; *.RTF; *.HTML; *.HTM; *.SHTML)"
    "|*.txt;*.doc;*.docx;*.odt;*.rtf;*.html;*.htm;*.shtml|DOC files (*.DOC)|*.doc|DOCX files (*.DOCX)|*.docx"
    "|ODT files (*.ODT)|*.odt|RTF files (*.RTF)|*.rtf|HTML files (*.HTML)|*.html|HTM files (*.HTM)|*.htm"
    "|SHTML files (*.SHTML)|*.shtml|Text files (*.TXT)|*.txt|All files (*.*)|*.*|";
inline const char* const kPictureFilter =
    " All supported picture files |*.GIF; *.GIFF; "
    "*.JPG;*.JPEG;*.JIF;*.JFIF;*.PNG;*.ICO;*.CURSOR;*.TIF;*.TIFF;"
    "*.TGA;*.PIX;*.WMF;*.BMP;*.CUR;*.DIB;*.EMF;*.PCX| All files (*.*) | *.*";

// Turns a "|"-separated filter into Qt's "Description (*.a *.b);;..." form. A description's own
// pattern list in parentheses gives way to the entry's patterns, offered in lower and upper case;
// "*.*" becomes "*" so that it also matches names without an extension.
[[nodiscard]] QString QtFileFilter(const QString& filter);

} // namespace leafsmith
