// SPDX-License-Identifier: GPL-3.0-or-later
// The office in its jail: what a document names outside its folder stays unread, the network stays
// unreached, no pipe is left in the temporary folder, and failures say which program failed and how.
#include "OfficeTestSupport.h"

#include "common/Error.h"
#include "common/Files.h"
#include "convert/libreoffice/LibreOfficeWriter.h"
#include "convert/libreoffice/OfficeJail.h"
#include "site/BuildSite.h"
#include "support/FileWatch.h"
#include "support/LocalListener.h"
#include "support/SmallDisk.h"
#include "support/TempFolder.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace leafsmith::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

std::string FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "(no failure)";
}

// Skips the calling test where this machine cannot jail the office at all.
#define SKIP_WITHOUT_JAIL()                                                                                  \
    if (const office::JailCheck jail = office::CheckJail(""); !jail.problem.empty())                         \
    GTEST_SKIP() << "no jail can be made here: " << jail.problem

void MakeHostileDocuments(const std::string& folder, const std::string& secrets, int port) {
    ASSERT_EQ(std::system(("python3 '" + std::string(LEAFSMITH_OFFICE_SCRIPTS) + "/make_hostile.py' '" +
                           folder + "' '" + secrets + "' " + std::to_string(port))
                              .c_str()),
              0);
}

// Sockets of this process's offices that are left in the system's fixed pipe folder.
std::vector<std::string> OurPipesInTmp(const std::vector<std::string>& profiles) {
    std::vector<std::string> names;
    const std::string ours =
        "OSL_PIPE_" + std::to_string(::getuid()) + "_ls" + std::to_string(::getpid()) + "_";
    for (const fs::directory_entry& entry : fs::directory_iterator("/tmp"))
        if (entry.path().filename().string().rfind(ours, 0) == 0)
            names.push_back(entry.path().string());
    // The office's own single-instance pipe is named after its profile: the MD5 of the URL in UTF-16.
    for (const std::string& profile : profiles) {
        FILE* pipe = ::popen(("python3 -c \"import hashlib,sys; print(''.join('%x' % b for b in "
                              "hashlib.md5(sys.argv[1].encode('utf-16-le')).digest()))\" 'file://" +
                              profile + "'")
                                 .c_str(),
                             "r");
        char digest[64] = {};
        if (pipe != nullptr && std::fgets(digest, sizeof digest, pipe) != nullptr) {
            std::string name = "/tmp/OSL_PIPE_" + std::to_string(::getuid()) + "_SingleOfficeIPC_" + digest;
            name.erase(name.find_last_not_of("\n") + 1);
            struct stat info {};
            if (::lstat(name.c_str(), &info) == 0)
                names.push_back(name);
        }
        if (pipe != nullptr)
            ::pclose(pipe);
    }
    return names;
}

// What a document names outside its folder is never read, whatever kind of reference names it, and
// nothing reaches the network. The files it names exist and are readable to this user.
TEST(OfficeJail, HostileDocumentsReadNothingOutsideTheirFolderAndReachNoNetwork) {
    SKIP_WITHOUT_JAIL();
    TempFolder folder;
    LocalListener web;
    ASSERT_GT(web.port(), 0);
    const std::string documents = folder.file("documents");
    MakeHostileDocuments(documents, folder.file("secret"), web.port());
    FileWatch watch(folder.file("secret"));
    ASSERT_TRUE(watch.watching());
    const std::string secretPicture = FileDigest(folder.file("secret/secret.png"));
    (void)watch.Opened();

    const struct {
        const char* document;
        const char* reference; // what it names
    } cases[] = {
        {"absolute.fodt", "a linked picture by absolute path"},
        {"svg.fodt", "an embedded SVG whose <image> names a file"},
        {"ole.fodt", "a linked OLE object"},
        {"include.rtf", "an RTF INCLUDEPICTURE field"},
        {"page.html", "HTML pictures by ../ and file:"},
        {"network.fodt", "a linked picture on the web"},
        {"web.html", "an HTML picture on the web"},
    };
    std::unique_ptr<WordProcessor> office = StartLibreOffice();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.document) + ": " + c.reference);
        const std::string out = folder.file(std::string("export-") + c.document);
        ASSERT_TRUE(CreateFolders(out));
        office->Open(documents + "/" + c.document, "", c.document);
        office->MarkPageStarts("x");
        office->ExportHtml(out + "/export.htm");
        EXPECT_THAT(watch.Opened(), IsEmpty()) << "the office read a file outside the document's folder";
        EXPECT_THAT(web.Requests(), IsEmpty()) << "the office reached the network";
        for (const fs::directory_entry& entry : fs::directory_iterator(out))
            EXPECT_NE(FileDigest(entry.path().string()), secretPicture) << entry.path();
    }
    EXPECT_THAT(office->Warnings(), IsEmpty()) << "the office ran in its jail";
    office->Quit();
}

// A bubblewrap that is missing or refuses: the build still runs, and its warnings say what that means.
TEST(OfficeJail, WithoutAJailTheBuildRunsAndSaysSo) {
    TempFolder folder;
    ASSERT_TRUE(CreateFolders(folder.file("site")));
    ASSERT_TRUE(CopyFileReplacing(OfficeFixture("pages.odt"), folder.file("pages.odt")));
    WriteWholeFile(folder.file("refusing-bwrap"),
                   "#!/bin/sh\necho 'bwrap: No permissions to creating new namespace' >&2\nexit 1\n");
    ASSERT_EQ(::chmod(folder.file("refusing-bwrap").c_str(), 0755), 0);
    const struct {
        std::string name;
        std::string jailProgram;
        std::string problem;
    } cases[] = {
        {"bubblewrap missing", folder.file("no-such-bwrap"), "bubblewrap (bwrap) is not installed"},
        {"bubblewrap refusing", folder.file("refusing-bwrap"),
         "cannot make a jail here: bwrap: No permissions to creating new namespace"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectSettings settings;
        settings.TemplateIndex = 1;
        settings.DocumentPath = folder.file("pages.odt");
        settings.OutputFolder = folder.file("site");
        LibreOfficeOptions options;
        options.jailProgram = c.jailProgram;
        const BuildResult result = BuildSite(settings, [&] { return StartLibreOfficeWith(options); });
        EXPECT_EQ(result.pages, PdfPageCount(OfficeFixture("pages-odt.pdf")));
        EXPECT_THAT(result.warnings, ElementsAre(AllOf(HasSubstr("LibreOffice ran without its jail"),
                                                       HasSubstr(c.problem), HasSubstr("README"))));
        EXPECT_THAT(OurPipesInTmp({}), IsEmpty());
    }
}

// However an office ends, in its jail or without one, no pipe of it stays in /tmp.
TEST(OfficeJail, StoppedKilledAndTimedOutOfficesLeaveNoPipeInTmp) {
    TempFolder folder;
    const std::string document = folder.file("pages.docx");
    ASSERT_TRUE(CopyFileReplacing(OfficeFixture("pages.docx"), document));
    const struct {
        std::string name;
        std::string jailProgram;
        std::function<void(WordProcessor&)> end;
        bool timeout;
    } cases[] = {
        {"stopped", "", [](WordProcessor& office) { office.Interrupt(); }, false},
        {"killed", "",
         [](WordProcessor&) {
             for (const int id : OurOfficeIds())
                 ::kill(id, SIGKILL);
         },
         false},
        {"timed out", "", {}, true},
        {"stopped without a jail", folder.file("no-bwrap"), [](WordProcessor& office) { office.Interrupt(); },
         false},
        {"killed without a jail", folder.file("no-bwrap"),
         [](WordProcessor&) {
             for (const int id : OurOfficeIds())
                 ::kill(id, SIGKILL);
         },
         false},
        {"timed out without a jail", folder.file("no-bwrap"), {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LibreOfficeOptions options;
        options.jailProgram = c.jailProgram;
        if (c.timeout)
            options.callDeadline = std::chrono::milliseconds(1); // no document opens that fast
        std::vector<std::string> profiles;
        {
            std::unique_ptr<WordProcessor> office = StartLibreOfficeWith(options);
            office->Prepare(folder.path());
            profiles = OurProfileFolders();
            ASSERT_FALSE(profiles.empty());
            if (c.timeout) {
                EXPECT_THAT(FailureOf([&] { office->Open(document, "", "pages.docx"); }),
                            HasSubstr("did not finish"));
            } else {
                office->Open(document, "", "pages.docx");
                c.end(*office);
                (void)FailureOf([&] { office->ExportHtml(folder.file("export.htm")); });
            }
            office->Quit();
        }
        EXPECT_TRUE(OurOfficeProcesses().empty());
        EXPECT_TRUE(OurProfileFolders().empty());
        EXPECT_THAT(OurPipesInTmp(profiles), IsEmpty());
    }
}

// A copy of LibreOffice's installation, linked to the real one, without one of its libraries.
std::string InstallationWithout(const TempFolder& folder, const std::string& library) {
    const fs::path real = "/usr/lib/libreoffice";
    const fs::path copy = folder.file("libreoffice-without-" + library);
    fs::create_directories(copy / "program");
    for (const fs::directory_entry& entry : fs::directory_iterator(real)) {
        const std::string name = entry.path().filename().string();
        if (name == "presets") // the profile is set up from a real folder
            fs::copy(entry.path(), copy / name, fs::copy_options::recursive);
        else if (name != "program")
            fs::create_symlink(entry.path(), copy / name);
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(real / "program")) {
        const std::string name = entry.path().filename().string();
        if (name == library)
            continue;
        if (name == "soffice.bin") // its own folder is where it finds its libraries
            fs::copy_file(entry.path(), copy / "program" / name);
        else if (name == "fundamentalrc") { // the installation it names is the copy
            std::string text = ReadWholeFile(entry.path().string());
            const std::size_t start = text.find("BRAND_BASE_DIR=");
            text.replace(start, text.find('\n', start) - start, "BRAND_BASE_DIR=file://" + copy.string());
            WriteWholeFile((copy / "program" / name).string(), text);
        } else
            fs::create_symlink(entry.path(), copy / "program" / name);
    }
    return (copy / "program").string();
}

// A failure the office causes is told as the office's: which program failed and how, never as a fault
// of the document.
TEST(OfficeMessages, FailuresOfTheOfficeSayWhichProgramFailedAndHow) {
    TempFolder folder;
    const std::string document = folder.file("pages.docx");
    ASSERT_TRUE(CopyFileReplacing(OfficeFixture("pages.docx"), document));
    const struct {
        std::string name;
        std::string library;             // removed from a copy of the installation; "" for the real one
        std::function<void()> meanwhile; // after Open, before the export
        std::vector<std::string> expected;
    } cases[] = {
        {"Writer's library missing", "libswlo.so", {}, {"LibreOffice Writer", "libswlo.so", "Reinstall"}},
        {"the office's own library missing",
         "libmergedlo.so",
         {},
         {"could not be started", "libmergedlo.so"}},
        {"the office stopped by a signal",
         "",
         [] {
             for (const int id : OurOfficeIds())
                 ::kill(id, SIGSTOP);
         },
         {"stopped by a signal", "pages.docx"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LibreOfficeOptions options;
        options.callDeadline = std::chrono::seconds(20);
        if (!c.library.empty())
            options.programFolder = InstallationWithout(folder, c.library);
        const std::string message = FailureOf([&] {
            std::unique_ptr<WordProcessor> office = StartLibreOfficeWith(options);
            office->Open(document, "", "pages.docx");
            if (c.meanwhile)
                c.meanwhile();
            office->ExportHtml(folder.file("export.htm"));
        });
        for (const std::string& part : c.expected)
            EXPECT_THAT(message, HasSubstr(part));
        EXPECT_THAT(message, Not(HasSubstr("damaged"))) << "the document is not to blame";
        EXPECT_TRUE(OurOfficeProcesses().empty());
    }
}

// The office's write failure ("SfxBaseModel::impl_store ... 0x11b") gets the system's reason and the folder.
TEST(OfficeMessages, AFullTemporaryFolderIsToldWithTheSystemsReason) {
    SmallDisk disk("96m");
    if (!disk.mounted())
        GTEST_SKIP() << "a small disk cannot be mounted here: " << disk.reason();
    TempFolder folder;
    const std::string document = folder.file("pages.docx");
    ASSERT_TRUE(CopyFileReplacing(OfficeFixture("pages.docx"), document));
    const char* previous = std::getenv("TMPDIR");
    const std::string restore = previous != nullptr ? previous : "";
    ::setenv("TMPDIR", disk.path().c_str(), 1);
    std::string message;
    {
        std::unique_ptr<WordProcessor> office = StartLibreOffice();
        office->Open(document, "", "pages.docx");
        // Fills the disk the office writes to, to the last byte.
        {
            const int filler = ::open(disk.file("filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            ASSERT_GE(filler, 0);
            const std::string block(1 << 16, 'x');
            for (std::size_t size = block.size(); size > 0; size /= 2)
                while (::write(filler, block.data(), size) == static_cast<ssize_t>(size)) {
                }
            ::close(filler);
        }
        message = FailureOf([&] { office->ExportHtml(folder.file("export.htm")); });
        RemoveFile(disk.file("filler"));
        office->Quit();
    }
    if (restore.empty())
        ::unsetenv("TMPDIR");
    else
        ::setenv("TMPDIR", restore.c_str(), 1);
    EXPECT_THAT(message, HasSubstr("No space left on device in " + disk.path()));
    EXPECT_THAT(message, HasSubstr("pages.docx"));
}

} // namespace
} // namespace leafsmith::test
