// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/Links.h"

#include <gtest/gtest.h>

using namespace leafsmith;

namespace {

struct LinkCase {
    const char* name;
    const char* exported; // as the office writes it, relative to /w/export
    const char* expected;
};

// Each LinkCase runs as its own parameterized test.
class Links : public ::testing::TestWithParam<LinkCase> {};

TEST_P(Links, AreGivenBackAsTheDocumentWroteThem) {
    // The cases show how these paths are used. An exported link is read relative to /w/export, and
    // a result inside /home/u/docs is written relative to it. Anything in /w is taken as lying
    // beside the document, and /w/~tmp.html is the page itself. For example, ../../home/u/up.html
    // resolves to /home/u/up.html and comes back as ../up.html.
    const LinkRewriter links("/w/export", "/home/u/docs", "/w", "/w/~tmp.html");
    EXPECT_EQ(links.Rewrite(GetParam().exported), GetParam().expected);
}

// Web, mail and other-host links, and absolute paths outside /w, come back unchanged. %20 is
// decoded to a space while %25 stays encoded. Each name becomes the test's suffix, so names must
// be unique and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Links,
    ::testing::Values(LinkCase{"EmptyStaysEmpty", "", ""}, LinkCase{"WithinThePage", "#x", "#x"},
                      LinkCase{"OnTheWeb", "http://example.org/a b", "http://example.org/a b"},
                      LinkCase{"Mail", "mailto:a@example.org", "mailto:a@example.org"},
                      LinkCase{"OtherHost", "//host/share/x.html", "//host/share/x.html"},
                      LinkCase{"BesideTheDocument", "../../home/u/docs/other.html", "other.html"},
                      LinkCase{"BelowTheDocument", "../../home/u/docs/sub/x.html#a", "sub/x.html#a"},
                      LinkCase{"AboveTheDocument", "../../home/u/up.html", "../up.html"},
                      LinkCase{"TheDocumentsOwnFolder", "../../home/u/docs/", "./"},
                      LinkCase{"EncodedNamesAreReadAsNames", "../../home/u/docs/my%20file%25.html?q=1#f",
                               "my file%25.html?q=1#f"},
                      LinkCase{"SpacesAroundAreDropped", "  ../../home/u/docs/a.html ", "a.html"},
                      LinkCase{"AnEmptyLinkOfTheDocumentNamesThePage", "../../w", ""},
                      LinkCase{"TheWorkFolderItselfIsNeverNamed", "..", ""},
                      LinkCase{"TheDocumentItselfIsThePage", "../~tmp.html#sec", "#sec"},
                      LinkCase{"AbsoluteIntoTheWorkFolder", "/w/~tmp.html", ""},
                      LinkCase{"FileUrlIntoTheWorkFolder", "file:///w/notes.odt", "notes.odt"},
                      LinkCase{"ResolvedAgainstTheWorkingCopy", "../other.docx", "other.docx"},
                      LinkCase{"AbsoluteElsewhereStays", "/home/u/elsewhere.html", "/home/u/elsewhere.html"},
                      LinkCase{"FileUrlElsewhereStays", "file:///home/u/a.pdf", "file:///home/u/a.pdf"}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

} // namespace
