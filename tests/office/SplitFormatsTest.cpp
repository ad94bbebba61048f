#include "OfficeTestSupport.h"

#include "common/Files.h"
#include "convert/SplitDocument.h"
#include "convert/libreoffice/LibreOfficeWriter.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace fs = std::filesystem;

namespace leafsmith::test {
namespace {

struct Format {
    std::string extension;
    int pictures; // pictures the format keeps of the three in the source
};

void PrintTo(const Format& format, std::ostream* out) {
    *out << format.extension;
}

// One office for every format: each split opens its document in the same running office.
class SplitFormats : public testing::TestWithParam<Format> {
protected:
    static void SetUpTestSuite() { s_office = StartLibreOffice(); }
    static void TearDownTestSuite() {
        if (s_office)
            s_office->Quit();
        s_office.reset();
    }
    static std::shared_ptr<WordProcessor> s_office;
};

std::shared_ptr<WordProcessor> SplitFormats::s_office;

TEST_P(SplitFormats, EveryFragmentHoldsOnePrintedPageAndEveryPictureIsRelocated) {
    ASSERT_TRUE(s_office);
    const std::string extension = GetParam().extension;
    const std::string print = OfficeFixture("pages-" + extension + ".pdf");
    TempFolder site;
    const std::string workingCopy = site.file("~tmp." + extension);
    ASSERT_TRUE(CopyFileReplacing(OfficeFixture("pages." + extension), workingCopy));
    const std::string digest = FileDigest(workingCopy);

    // An HTML document's pictures lie beside the original, not beside the working copy.
    const int pages =
        SplitDocument(SharedOfficeFactory(s_office), workingCopy, OfficeFixture(""), site.path());

    ASSERT_EQ(pages, PdfPageCount(print)) << "fragments against LibreOffice's own print";
    ASSERT_GT(pages, 3);
    for (int page = 0; page < pages; ++page)
        EXPECT_EQ(HtmlWords(site.file(std::to_string(page) + ".htm")), PdfPageWords(print, page + 1))
            << "fragment " << page << " against printed page " << page + 1;
    EXPECT_EQ(FileDigest(workingCopy), digest) << "the source document must stay as it was";

    std::set<std::string> referenced;
    for (int page = 0; page < pages; ++page)
        for (const std::string& value : SourceValues(site.file(std::to_string(page) + ".htm"))) {
            EXPECT_EQ(value.rfind("images/", 0), 0U) << value << " in fragment " << page;
            EXPECT_TRUE(FileExists(site.file(value))) << value << " in fragment " << page;
            referenced.insert(value);
        }
    std::set<std::string> relocated;
    if (FolderExists(site.file("images")))
        for (const fs::directory_entry& entry : fs::directory_iterator(site.file("images")))
            relocated.insert("images/" + entry.path().filename().string());
    EXPECT_EQ(referenced, relocated) << "every relocated picture is referenced, and only those";
    EXPECT_EQ(static_cast<int>(relocated.size()), GetParam().pictures);
    for (int page = 0; page < pages; ++page)
        EXPECT_FALSE(FolderExists(site.file(std::to_string(page) + "_files")))
            << "emptied folders are removed";
}

INSTANTIATE_TEST_SUITE_P(InputFormats, SplitFormats,
                         testing::Values(Format{"odt", 3}, Format{"docx", 3}, Format{"doc", 3},
                                         Format{"rtf", 3}, Format{"html", 3}, Format{"txt", 0}),
                         [](const testing::TestParamInfo<Format>& info) { return info.param.extension; });

} // namespace
} // namespace leafsmith::test
