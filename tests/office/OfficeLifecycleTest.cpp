#include "OfficeTestSupport.h"

#include "common/Error.h"
#include "common/Files.h"
#include "convert/SplitDocument.h"
#include "convert/libreoffice/LibreOfficeWriter.h"
#include "support/TempFolder.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace leafsmith::test {
namespace {

using testing::HasSubstr;

void ExpectNothingLeftBehind(const std::string& folder) {
    EXPECT_TRUE(OurOfficeProcesses().empty()) << "an office process outlived its split";
    EXPECT_TRUE(OurProfileFolders().empty()) << "a private profile folder was left behind";
    EXPECT_TRUE(LockFiles(folder).empty()) << "a lock file was left beside the document";
}

std::string FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "(no failure)";
}

TEST(OfficeLifecycle, ASplitEndsItsOfficeAndLeavesNoProfileOrLockFile) {
    TempFolder site;
    const std::string workingCopy = site.file("~tmp.docx");
    ASSERT_TRUE(CopyFileReplacing(OfficeFixture("pages.docx"), workingCopy));
    EXPECT_EQ(SplitDocument([] { return StartLibreOffice(); }, workingCopy, site.path(), site.path()),
              PdfPageCount(OfficeFixture("pages-docx.pdf")));
    ExpectNothingLeftBehind(site.path());
}

TEST(OfficeLifecycle, AMissingOfficeIsReportedWithHowToInstallIt) {
    LibreOfficeOptions options;
    options.programFolder = "/nonexistent/libreoffice/program";
    const std::string message = FailureOf([&] { (void)StartLibreOfficeWith(options); });
    EXPECT_THAT(message, HasSubstr("LibreOffice was not found"));
    EXPECT_THAT(message, HasSubstr("libreoffice-writer-nogui"));
}

TEST(OfficeLifecycle, AnOperationThatOverrunsItsDeadlineEndsTheOffice) {
    TempFolder site;
    const std::string workingCopy = site.file("~tmp.docx");
    ASSERT_TRUE(CopyFileReplacing(OfficeFixture("pages.docx"), workingCopy));
    LibreOfficeOptions options;
    options.callDeadline = std::chrono::milliseconds(1); // no document opens that fast
    const std::string message = FailureOf([&] {
        (void)SplitDocument([&] { return StartLibreOfficeWith(options); }, workingCopy, site.path(),
                            site.path());
    });
    EXPECT_THAT(message, HasSubstr("did not finish"));
    ExpectNothingLeftBehind(site.path());
}

// Bad documents, all opened in one office.
struct BadInput {
    const char* name;
    std::function<void(const std::string& path)> make; // writes the file, or not
    const char* expected;
};

std::string RandomBytes(std::size_t count) {
    std::string bytes;
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 1664525U + 1013904223U;
        bytes += static_cast<char>(state >> 24);
    }
    return bytes;
}

const BadInput kBadInputs[] = {
    {"missing.docx", [](const std::string&) {}, "there is no such file"},
    {"random.docx", [](const std::string& path) { WriteWholeFile(path, RandomBytes(4096)); },
     "is not a document that LibreOffice Writer can read"},
    {"random", [](const std::string& path) { WriteWholeFile(path, RandomBytes(4096)); },
     "is not a document that LibreOffice Writer can read"},
    {"truncated.docx",
     [](const std::string& path) {
         const std::string whole = ReadWholeFile(OfficeFixture("pages.docx"));
         WriteWholeFile(path, whole.substr(0, whole.size() / 2));
     },
     "is not a document that LibreOffice Writer can read"},
    {"empty.odt", [](const std::string& path) { WriteWholeFile(path, ""); },
     "is not a document that LibreOffice Writer can read"},
};

TEST(OfficeInput, BadDocumentsAreRefusedWithAClearMessage) {
    TempFolder folder;
    {
        std::unique_ptr<WordProcessor> office = StartLibreOffice();
        for (const BadInput& input : kBadInputs) {
            SCOPED_TRACE(input.name);
            const std::string path = folder.file(input.name);
            input.make(path);
            const std::string message = FailureOf([&] { office->Open(path, ""); });
            EXPECT_THAT(message, HasSubstr(input.expected));
            EXPECT_THAT(message, HasSubstr(input.name)) << "the message names the document";
        }
        // The office is still usable after refusing them.
        const std::string good = folder.file("good.odt");
        ASSERT_TRUE(CopyFileReplacing(OfficeFixture("pages.odt"), good));
        office->Open(good, "");
        EXPECT_EQ(office->PageCount(), PdfPageCount(OfficeFixture("pages-odt.pdf")));
        office->Quit();
    }
    ExpectNothingLeftBehind(folder.path());
}

} // namespace
} // namespace leafsmith::test
