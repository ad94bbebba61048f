// SPDX-License-Identifier: GPL-3.0-or-later
#include "OfficeTestSupport.h"

#include "common/Error.h"
#include "common/Files.h"
#include "convert/libreoffice/LibreOfficeWriter.h"
#include "support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

namespace fs = std::filesystem;

namespace leafsmith::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// Checks the three things an office can leave behind: its processes, its private profile folder
// and a lock file beside the document. Processes and profiles are matched by this test program's
// process id, so offices of other programs running at the same time do not count.
void ExpectNothingLeftBehind(const std::string& folder) {
    EXPECT_TRUE(OurOfficeProcesses().empty()) << "an office process outlived its word processor";
    EXPECT_TRUE(OurProfileFolders().empty()) << "a private profile folder was left behind";
    EXPECT_TRUE(LockFiles(folder).empty()) << "a lock file was left beside the document";
}

// Returns the message of the Error the action throws, so a test can match the words a user would
// see. An exception of any other type passes through, and an action that throws nothing gives "(no
// failure)", which no expected phrase matches.
std::string FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "(no failure)";
}

// Points the system's temporary folder of this process (and so of the office it starts) at a folder of
// its own while it lives, so that anything the office leaves there shows.
class PrivateTempFolder {
public:
    // m_folder is made before this body runs, so TMPDIR points at a folder that already exists;
    // the previous value is kept for the destructor.
    PrivateTempFolder() {
        const char* previous = std::getenv("TMPDIR");
        m_previous = previous != nullptr ? previous : "";
        ::setenv("TMPDIR", m_folder.path().c_str(), 1);
    }
    // The body runs before m_folder is removed, so TMPDIR is restored while the private folder
    // still exists; an empty saved value unsets it.
    ~PrivateTempFolder() {
        if (m_previous.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", m_previous.c_str(), 1);
    }
    PrivateTempFolder(const PrivateTempFolder&) = delete;
    PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

    [[nodiscard]] std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_folder.path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    TempFolder m_folder;
    std::string m_previous;
};

TEST(OfficeLifecycle, QuitEndsTheOfficeAndLeavesNoProfileTemporaryOrLockFile) {
    TempFolder work;
    PrivateTempFolder temp;
    // The copy on disk carries the "~tmp" prefix while Open is told another name;
    // ExpectNothingLeftBehind then looks for a lock file in this folder.
    const std::string document = work.file("~tmp.docx");
    ASSERT_TRUE(CopyFileReplacing(OfficeFixture("pages.docx"), document));
    {
        std::unique_ptr<WordProcessor> office = StartLibreOffice();
        office->Open(document, "", "pages.docx");
        office->MarkPageStarts("x");
        office->ExportHtml(work.file("export.htm"));
        office->Quit();
        office->Quit(); // a second time does nothing
    }
    // Checked after the block, once the word processor has been destroyed.
    ExpectNothingLeftBehind(work.path());
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{}) << "the office's temporary files (lu*.tmp) stay";
}

TEST(OfficeLifecycle, AnOfficeKilledFromOutsideIsReportedAsEndedAndLeavesNothingBehind) {
    TempFolder work;
    PrivateTempFolder temp;
    {
        std::unique_ptr<WordProcessor> office = StartLibreOffice();
        office->Open(OfficeFixture("pages.odt"), "", "Mine.odt");
        // SIGKILL gives the office no chance to clean up after itself; the checks after the block
        // still expect nothing left behind.
        const std::vector<int> ids = OurOfficeIds();
        ASSERT_FALSE(ids.empty());
        for (const int id : ids)
            ::kill(id, SIGKILL);
        // The first call after the kill must fail, naming the display name "Mine.odt" and not the
        // fixture path it was opened from.
        const std::string message = FailureOf([&] { office->ExportHtml(work.file("export.htm")); });
        EXPECT_THAT(message, HasSubstr("LibreOffice ended unexpectedly"));
        EXPECT_THAT(message, HasSubstr("Mine.odt"));
        EXPECT_THAT(message, Not(HasSubstr("damaged"))) << "a crash is not the document's fault";
    }
    ExpectNothingLeftBehind(work.path());
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{}) << "a killed office leaves its temporary files";
}

TEST(OfficeLifecycle, InterruptFromAnotherThreadStopsALargeExportAtOnce) {
    TempFolder work;
    PrivateTempFolder temp;
    const std::string document = work.file("large.fodt");
    // The script makes the large document; the assertion below needs more than 300 pages from it,
    // so that one export lasts long enough to be cut short.
    ASSERT_EQ(std::system(("python3 '" + std::string(LEAFSMITH_OFFICE_SCRIPTS) + "/make_document.py' '" +
                           document + "' 300")
                              .c_str()),
              0);
    std::unique_ptr<WordProcessor> office = StartLibreOffice();
    office->Open(document, "", "large.fodt");
    ASSERT_GT(office->PageCount(), 300);
    office->MarkPageStarts("x");

    std::chrono::steady_clock::time_point interrupted;
    // The stopper records when it interrupts; that time is read only after join, so the two
    // threads never touch it at once.
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        interrupted = std::chrono::steady_clock::now();
        office->Interrupt();
    });
    const std::string message = FailureOf([&] {
        office->ExportHtml(work.file("export.htm"));
        // If the first export ends within the stopper's 100 ms, this 200 ms wait puts the
        // interrupt before or during the second export, so one of them fails either way.
        std::this_thread::sleep_for(std::chrono::milliseconds(200)); // an export faster than the stopper
        office->ExportHtml(work.file("again.htm"));
    });
    const auto failed = std::chrono::steady_clock::now();
    stopper.join();
    EXPECT_THAT(message, HasSubstr("stopped"));
    EXPECT_LT(failed - interrupted, std::chrono::seconds(5));
    EXPECT_TRUE(OurOfficeProcesses().empty()) << "Interrupt ends the office at once";
    // Quit and the destructor still run on the interrupted word processor before the leftover
    // checks, so both must cope with an office that is already gone.
    office->Quit();
    office.reset();
    ExpectNothingLeftBehind(work.path());
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{});
}

TEST(OfficeLifecycle, AMissingOfficeIsReportedWithHowToInstallIt) {
    LibreOfficeOptions options;
    options.programFolder = "/nonexistent/libreoffice/program";
    // The started word processor is discarded; only the Error for the missing program folder
    // matters, and it must name a package to install.
    const std::string message = FailureOf([&] { (void)StartLibreOfficeWith(options); });
    EXPECT_THAT(message, HasSubstr("LibreOffice was not found"));
    EXPECT_THAT(message, HasSubstr("libreoffice-writer-nogui"));
}

TEST(OfficeLifecycle, AnOperationThatOverrunsItsDeadlineEndsTheOffice) {
    TempFolder work;
    const std::string document = work.file("~tmp.docx");
    ASSERT_TRUE(CopyFileReplacing(OfficeFixture("pages.docx"), document));
    LibreOfficeOptions options;
    options.callDeadline = std::chrono::milliseconds(1); // no document opens that fast
    {
        std::unique_ptr<WordProcessor> office = StartLibreOfficeWith(options);
        // With a 1 ms deadline Open fails with "did not finish" and the display name; the check
        // after the block shows the overrun also ended the office.
        const std::string message = FailureOf([&] { office->Open(document, "", "pages.docx"); });
        EXPECT_THAT(message, HasSubstr("did not finish"));
        EXPECT_THAT(message, HasSubstr("pages.docx"));
    }
    ExpectNothingLeftBehind(work.path());
}

// Bad documents, all opened in one office.
struct BadInput {
    const char* name;
    std::function<void(const std::string& path)> make; // writes the file, or not
    // A phrase the refusal message must contain.
    const char* expected;
};

// Starts from a fixed seed, so every run writes the same content. Each byte is the top eight bits
// of the state after one linear congruential step.
std::string RandomBytes(std::size_t count) {
    std::string bytes;
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 1664525U + 1013904223U;
        bytes += static_cast<char>(state >> 24);
    }
    return bytes;
}

std::function<void(const std::string&)> CopyOf(const std::string& fixture) {
    return
        [fixture](const std::string& path) { ASSERT_TRUE(CopyFileReplacing(OfficeFixture(fixture), path)); };
}

// "missing.docx" writes nothing, so Open meets an absent file. "random" holds the same bytes as
// "random.docx" without an extension. "empty.odt" has zero bytes.
const BadInput kBadInputs[] = {
    {"missing.docx", [](const std::string&) {}, "there is no such file"},
    {"random.docx", [](const std::string& path) { WriteWholeFile(path, RandomBytes(4096)); },
     "is not a document that LibreOffice Writer can read"},
    {"random", [](const std::string& path) { WriteWholeFile(path, RandomBytes(4096)); },
     "is not a document that LibreOffice Writer can read"},
    {"truncated.docx",
     [](const std::string& path) {
         const std::string whole = ReadWholeFile(OfficeFixture("pages.docx"));
         // Keeps only the first half of a valid docx, which cuts off the end of its ZIP archive.
         WriteWholeFile(path, whole.substr(0, whole.size() / 2));
     },
     "is not a document that LibreOffice Writer can read"},
    {"empty.odt", [](const std::string& path) { WriteWholeFile(path, ""); },
     "is not a document that LibreOffice Writer can read"},
    {"secret.odt", CopyOf("secret.odt"), "is protected by a password"},
};

TEST(OfficeInput, BadDocumentsAreRefusedWithAMessageNamingTheUsersFile) {
    TempFolder folder;
    {
        std::unique_ptr<WordProcessor> office = StartLibreOffice();
        for (const BadInput& input : kBadInputs) {
            SCOPED_TRACE(input.name);
            // The file on disk gets the "~tmp" prefix while the display name starts with "My ", so
            // the checks below can tell which of the two names the message used.
            const std::string workingCopy = folder.file("~tmp" + std::string(input.name));
            input.make(workingCopy);
            const std::string display = std::string("My ") + input.name;
            const std::string message = FailureOf([&] { office->Open(workingCopy, "", display); });
            EXPECT_THAT(message, HasSubstr(input.expected));
            EXPECT_THAT(message, HasSubstr(display)) << "the message names the user's document";
            EXPECT_THAT(message, Not(HasSubstr("~tmp"))) << "never the working copy";
        }
        // The office is still usable after refusing them.
        const std::string good = folder.file("good.odt");
        ASSERT_TRUE(CopyFileReplacing(OfficeFixture("pages.odt"), good));
        office->Open(good, "", "good.odt");
        // Compared with the PDF printed from the same file when the fixtures were made.
        EXPECT_EQ(office->PageCount(), PdfPageCount(OfficeFixture("pages-odt.pdf")));
        office->Quit();
    }
    ExpectNothingLeftBehind(folder.path());
}

} // namespace
} // namespace leafsmith::test
