#include "OfficeTestSupport.h"

#include "common/Files.h"
#include "convert/SplitDocument.h"
#include "convert/libreoffice/LibreOfficeWriter.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace leafsmith::test {
namespace {

using testing::HasSubstr;

// Three pages, each a "Heading 1" and a "Text body" paragraph; both built-in styles are redefined with
// colours and fonts that no default has.
std::string RestyledDocument() {
    std::string body;
    for (int page = 0; page < 3; ++page)
        body += "<text:h text:style-name=\"Heading_20_1\" text:outline-level=\"1\">head" +
                std::to_string(page) + "</text:h><text:p text:style-name=\"" +
                (page < 2 ? "Break" : "Text_20_body") + "\">body" + std::to_string(page) + "</text:p>";
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
<office:font-face-decls>
 <style:font-face style:name="Liberation Mono" svg:font-family="'Liberation Mono'"/>
 <style:font-face style:name="Liberation Sans Narrow" svg:font-family="'Liberation Sans Narrow'"/>
</office:font-face-decls>
<office:styles>
 <style:style style:name="Heading_20_1" style:display-name="Heading 1" style:family="paragraph"
  style:default-outline-level="1">
  <style:text-properties style:font-name="Liberation Mono" fo:font-size="21pt" fo:color="#ab1234"/>
 </style:style>
 <style:style style:name="Text_20_body" style:display-name="Text body" style:family="paragraph">
  <style:text-properties style:font-name="Liberation Sans Narrow" fo:color="#1b5e9a"/>
 </style:style>
</office:styles>
<office:automatic-styles>
 <style:style style:name="Break" style:family="paragraph" style:parent-style-name="Text_20_body">
  <style:paragraph-properties fo:break-after="page"/>
 </style:style>
</office:automatic-styles>
<office:body><office:text>)" +
           body + "</office:text></office:body></office:document>\n";
}

// Pasting into a new document keeps the new document's definition of every style it already has: each
// fragment must show the source's, on the last page as on the first.
TEST(SourceStyles, EveryFragmentCarriesTheSourcesBuiltInStyleDefinitions) {
    TempFolder site;
    const std::string workingCopy = site.file("~tmp.fodt");
    WriteWholeFile(workingCopy, RestyledDocument());
    ASSERT_EQ(SplitDocument([] { return StartLibreOffice(); }, workingCopy, site.path(), site.path()), 3);
    for (int page = 0; page < 3; ++page) {
        const std::string fragment = ReadWholeFile(site.file(std::to_string(page) + ".htm"));
        EXPECT_THAT(fragment, HasSubstr("head" + std::to_string(page))) << "fragment " << page;
        EXPECT_THAT(fragment, HasSubstr("#ab1234")) << "Heading 1's colour in fragment " << page;
        EXPECT_THAT(fragment, HasSubstr("Liberation Mono")) << "Heading 1's font in fragment " << page;
        EXPECT_THAT(fragment, HasSubstr("#1b5e9a")) << "Text body's colour in fragment " << page;
        EXPECT_THAT(fragment, HasSubstr("Liberation Sans Narrow")) << "Text body's font in fragment " << page;
    }
}

} // namespace
} // namespace leafsmith::test
