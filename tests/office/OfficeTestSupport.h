// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/WordProcessor.h"

#include <memory>
#include <string>
#include <vector>

namespace leafsmith::test {

// The generated documents: "pages.<ext>" for every input format and "pages-<ext>.pdf", LibreOffice's
// own print of each, the reference for where its pages begin; "cells.fodt" and "notes.fodt" with their
// prints "cells.pdf" and "notes.pdf"; "secret.odt", encrypted with a password; "look-width.rtf",
// "look-width.docx", "look-fonts.docx", "look-align.docx" and "look-formula.odt" (make_look.py),
// "look-lists.rtf" (make_lists.py), with their prints "<document>.pdf".
[[nodiscard]] std::string OfficeFixture(const std::string& name);
// Makes the generated documents from pages.fodt unless they are newer; returns false on failure.
bool MakeOfficeFixtures();

// LibreOffice's own print of a document as its command line makes it (`soffice --convert-to pdf`, a
// fresh profile): an HTML file is printed as a Writer/Web document. Returns false on failure.
bool CommandLinePrint(const std::string& document, const std::string& pdfPath);

[[nodiscard]] int PdfPageCount(const std::string& pdfPath);
// The words of one printed page (1-based) in the order the page draws them.
[[nodiscard]] std::vector<std::string> PdfPageWords(const std::string& pdfPath, int page);
// The words of an HTML file's body text: tags dropped, the common entities decoded.
[[nodiscard]] std::vector<std::string> HtmlWords(const std::string& htmlPath);
// The values of every src attribute of an HTML file.
[[nodiscard]] std::vector<std::string> SourceValues(const std::string& htmlPath);

// Command lines of running LibreOffice processes that this test process started.
[[nodiscard]] std::vector<std::string> OurOfficeProcesses();
// Process ids of the same.
[[nodiscard]] std::vector<int> OurOfficeIds();
// Profile folders of this test process still in the temporary folder.
[[nodiscard]] std::vector<std::string> OurProfileFolders();
// Files named ".~lock.*#" in the folder.
[[nodiscard]] std::vector<std::string> LockFiles(const std::string& folder);

[[nodiscard]] std::string FileDigest(const std::string& path);

// A factory whose word processors all forward to one running office; their Quit leaves it running, so
// several splits share the cost of one start.
[[nodiscard]] WordProcessorFactory SharedOfficeFactory(std::shared_ptr<WordProcessor> office);
// One office for the builds of every test, ended by EndSharedOffice (after the last test, before the
// UNO runtime goes at exit).
[[nodiscard]] std::shared_ptr<WordProcessor> SharedOffice();
void EndSharedOffice();

} // namespace leafsmith::test
