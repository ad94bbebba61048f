// SPDX-License-Identifier: GPL-3.0-or-later
// One office kept for many builds (the window's, and the builds of one command line), and the prepared
// profile in the user's cache folder.
#include "OfficeTestSupport.h"

#include "app/CommandLine.h"
#include "common/Error.h"
#include "common/Files.h"
#include "convert/libreoffice/LibreOfficeWriter.h"
#include "project/ProjectFile.h"
#include "site/BuildSite.h"
#include "support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace leafsmith::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

// Sets an environment variable while it lives; only while no other thread reads the environment.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : m_name(name) {
        const char* previous = std::getenv(name);
        m_had = previous != nullptr;
        m_previous = m_had ? previous : "";
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (m_had)
            ::setenv(m_name, m_previous.c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    bool m_had = false;
    std::string m_previous;
};

// Builds the document into folder/site with the factory; returns the result.
BuildResult BuildInto(const std::string& document, const std::string& folder,
                      const WordProcessorFactory& factory) {
    EXPECT_TRUE(CreateFolders(folder + "/site"));
    ProjectSettings settings;
    settings.TemplateIndex = 1;
    settings.DocumentPath = document;
    settings.OutputFolder = folder + "/site";
    return BuildSite(settings, factory);
}

// Waits until the kept office runs; its process ids.
std::vector<int> WaitForOffice() {
    for (int i = 0; i < 1200 && OurOfficeIds().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return OurOfficeIds();
}

// Every build of the kept office opens its own document, and finds none of the build before it.
TEST(OfficeKept, EveryBuildUsesTheOneOfficeAndOpensItsOwnDocument) {
    TempFolder folder;
    for (const char* name : {"pages.odt", "notes.fodt"})
        ASSERT_TRUE(CopyFileReplacing(OfficeFixture(name), folder.file(name)));
    LibreOfficeKeeper keeper(LibreOfficeKeeper::Use::Window);
    keeper.StartInBackground(folder.path());
    const WordProcessorFactory factory = keeper.Factory();
    // The first build starts before the office is ready, and waits for it.
    const BuildResult first = BuildInto(folder.file("pages.odt"), folder.file("first"), factory);
    const std::vector<int> office = OurOfficeIds();
    ASSERT_FALSE(office.empty());
    const BuildResult second = BuildInto(folder.file("notes.fodt"), folder.file("second"), factory);
    const BuildResult third = BuildInto(folder.file("pages.odt"), folder.file("third"), factory);
    EXPECT_EQ(OurOfficeIds(), office) << "every build used the office that was running";
    EXPECT_EQ(first.pages, PdfPageCount(OfficeFixture("pages-odt.pdf")));
    EXPECT_EQ(second.pages, PdfPageCount(OfficeFixture("notes.pdf")));
    EXPECT_EQ(third.pages, first.pages);
    for (int n = 0; n < third.pages; ++n) {
        const std::string page = n == 0 ? "index.htm" : "page" + std::to_string(n) + ".htm";
        EXPECT_EQ(ReadWholeFile(folder.file("third/site/" + page)),
                  ReadWholeFile(folder.file("first/site/" + page)))
            << page << ": the same document built again gives the same page";
    }
    EXPECT_TRUE(LockFiles(folder.path()).empty());
}

// The kept office is started again when it died, stopped answering or was stopped by a build.
TEST(OfficeKept, ALostOfficeIsStartedAgainForTheNextBuild) {
    TempFolder folder;
    ASSERT_TRUE(CopyFileReplacing(OfficeFixture("pages.odt"), folder.file("pages.odt")));
    const struct {
        std::string name;
        std::function<void(const std::vector<int>&)> lose;
    } cases[] = {
        {"killed",
         [](const std::vector<int>& ids) {
             for (const int id : ids)
                 ::kill(id, SIGKILL);
         }},
        {"not answering",
         [](const std::vector<int>& ids) {
             for (const int id : ids)
                 ::kill(id, SIGSTOP);
         }},
    };
    LibreOfficeKeeper keeper(LibreOfficeKeeper::Use::Window);
    keeper.StartInBackground(folder.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> before = WaitForOffice();
        ASSERT_FALSE(before.empty());
        c.lose(before);
        const BuildResult result = BuildInto(folder.file("pages.odt"), folder.file(c.name), keeper.Factory());
        EXPECT_EQ(result.pages, PdfPageCount(OfficeFixture("pages-odt.pdf")));
        const std::vector<int> after = OurOfficeIds();
        ASSERT_FALSE(after.empty());
        EXPECT_NE(after, before) << "a new office";
    }
    // A build stopped while the office lays its document out ends the office; the next build gets a new one.
    ASSERT_FALSE(WaitForOffice().empty());
    StopToken stop;
    ProjectSettings settings;
    settings.TemplateIndex = 1;
    settings.DocumentPath = folder.file("pages.odt");
    settings.OutputFolder = folder.file("stopped");
    ASSERT_TRUE(CreateFolders(settings.OutputFolder));
    EXPECT_THROW(BuildSite(
                     settings, keeper.Factory(),
                     [&](BuildPhase phase, int, int) {
                         if (phase == BuildPhase::LayingOut)
                             stop.RequestStop();
                     },
                     &stop),
                 Stopped);
    const BuildResult result =
        BuildInto(folder.file("pages.odt"), folder.file("after-stop"), keeper.Factory());
    EXPECT_EQ(result.pages, PdfPageCount(OfficeFixture("pages-odt.pdf")));
}

// Nothing of the kept office outlives its keeper, whether it was idle, starting or building.
TEST(OfficeKept, TheKeeperEndsItsOfficeOnEveryPath) {
    TempFolder folder;
    ASSERT_TRUE(CopyFileReplacing(OfficeFixture("pages.odt"), folder.file("pages.odt")));
    const struct {
        std::string name;
        std::function<void(LibreOfficeKeeper&)> before; // what runs before the keeper goes
    } cases[] = {
        {"idle", [](LibreOfficeKeeper&) { ASSERT_FALSE(WaitForOffice().empty()); }},
        {"starting", [](LibreOfficeKeeper&) {}},
        {"after a build",
         [&](LibreOfficeKeeper& keeper) {
             EXPECT_GT(BuildInto(folder.file("pages.odt"), folder.file("site"), keeper.Factory()).pages, 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            LibreOfficeKeeper keeper(LibreOfficeKeeper::Use::Window);
            keeper.StartInBackground(folder.path());
            c.before(keeper);
        }
        EXPECT_THAT(OurOfficeProcesses(), IsEmpty());
        EXPECT_THAT(OurProfileFolders(), IsEmpty());
    }
}

// The builds of one command line share one office, and the prepared profile in the cache folder
// outlives it: made once, checked before use, made anew when damaged, left alone while another build
// holds it. The user's own LibreOffice profile is never touched.
TEST(OfficeKept, TheCommandLineUsesOneOfficeAndThePreparedProfile) {
    TempFolder folder;
    const ScopedVariable home("HOME", folder.file("home"));
    const ScopedVariable cache("XDG_CACHE_HOME", folder.file("home/.cache"));
    const std::string own = folder.file("home/.config/libreoffice/4/user/registrymodifications.xcu");
    ASSERT_TRUE(CreateFolders(fs::path(own).parent_path().string()));
    WriteWholeFile(own, "the user's own settings\n");
    // Three projects whose documents share a folder, as the chapters of a book would.
    std::vector<std::string> projects;
    for (const std::string name : {"a", "b", "c"}) {
        ASSERT_TRUE(CreateFolders(folder.file("book/site-" + name)));
        ASSERT_TRUE(CopyFileReplacing(OfficeFixture("pages.odt"), folder.file("book/" + name + ".odt")));
        ProjectSettings settings;
        settings.TemplateIndex = 1;
        settings.DocumentPath = name + ".odt";
        settings.OutputFolder = "site-" + name;
        SaveProject(settings, folder.file("book/" + name + ".lfp"));
        projects.push_back(folder.file("book/" + name + ".lfp"));
    }
    const std::string profile = folder.file("home/.cache/leafsmith/office");
    const std::string sentinel = profile + "/user/sentinel";
    const auto run = [&](const std::vector<std::string>& chosen, std::set<std::vector<int>>* offices) {
        const LibreOfficeKeeper keeper(LibreOfficeKeeper::Use::CommandLine);
        const WordProcessorFactory kept = keeper.Factory();
        const WordProcessorFactory counting = [&] {
            if (offices != nullptr && !OurOfficeIds().empty())
                offices->insert(OurOfficeIds());
            return kept();
        };
        std::vector<std::string> args{"build", "--quiet"};
        args.insert(args.end(), chosen.begin(), chosen.end());
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunCommandLine(args, counting, out, err), kExitBuilt) << err.str();
    };

    std::set<std::vector<int>> offices;
    run(projects, &offices);
    EXPECT_EQ(offices.size(), 1u) << "the second and third build found the first one's office";
    for (const char* site : {"book/site-a", "book/site-b", "book/site-c"})
        EXPECT_TRUE(FileExists(folder.file(site) + "/index.htm")) << site;
    ASSERT_TRUE(FileExists(profile + "/leafsmith-profile")) << "made and marked sound";
    // An office that takes itself for an upgrade spends seconds on graphics self-tests at every start.
    EXPECT_FALSE(FileExists(profile + "/user/GraphicsRenderTests.log")) << "the office ran its self-tests";

    WriteWholeFile(sentinel, "kept\n");
    run({projects[0]}, nullptr);
    EXPECT_TRUE(FileExists(sentinel)) << "a sound profile is used as it is";
    EXPECT_TRUE(FileExists(profile + "/leafsmith-profile"));

    RemoveFile(profile + "/leafsmith-profile"); // as an office killed while it used it leaves it
    {
        // Held by another build: this one takes a private profile and leaves the held one alone.
        const int lock = ::open(folder.file("home/.cache/leafsmith/office.lock").c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(lock, 0);
        ASSERT_EQ(::flock(lock, LOCK_EX), 0);
        run({projects[1]}, nullptr);
        EXPECT_TRUE(FileExists(sentinel));
        EXPECT_FALSE(FileExists(profile + "/leafsmith-profile"));
        ::close(lock);
    }
    run({projects[2]}, nullptr);
    EXPECT_FALSE(FileExists(sentinel)) << "a damaged profile is made anew";
    EXPECT_TRUE(FileExists(profile + "/leafsmith-profile"));
    EXPECT_EQ(ReadWholeFile(own), "the user's own settings\n");
    EXPECT_THAT(OurOfficeProcesses(), IsEmpty());
}

} // namespace
} // namespace leafsmith::test
