// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"
#include "app/Version.h"
#include "common/Files.h"
#include "project/ProjectFile.h"
#include "support/FakeWordProcessor.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace leafsmith;
using namespace leafsmith::test;

namespace {

struct RunResult {
    int code;
    std::string out;
    std::string err;
};

// Runs the command line in this process and returns its exit code with all it wrote. Each run gets
// a new fake word processor factory with its own FakeLog. `faults` makes the fake fail at a named
// call or act during the export, and `console` sets the stop token and the progress style.
RunResult RunWith(const std::vector<std::string>& args, FakeFaults faults = {}, Console console = {}) {
    std::ostringstream out, err;
    const int code = RunCommandLine(args, MakeFakeFactory(std::make_shared<FakeLog>(), std::move(faults)),
                                    out, err, console);
    return {code, out.str(), err.str()};
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Each test gets its own TempFolder holding project/p.lfp, which names its document and output
// folder relative to itself. A build has to resolve "doc.txt" and "site/" against project/,
// whatever the current folder is. The document has three paragraphs, and the fake makes one page
// of each.
class CommandLineTest : public ::testing::Test {
protected:
    CommandLineTest() {
        CreateFolders(dir.file("project/site"));
        WriteWholeFile(dir.file("project/doc.txt"), FakeDocumentText({"a", "b", "c"}));
        settings.TemplateIndex = 1;
        settings.DocumentPath = "doc.txt"; // relative to the project file's folder
        settings.OutputFolder = "site/";
        SaveProject(settings, project());
    }
    // Absolute path of the project file that the constructor saved.
    [[nodiscard]] std::string project() const { return dir.file("project/p.lfp"); }

    TempFolder dir;
    ProjectSettings settings;
};

// Three paragraphs give three pages, so page2.htm shows that pages past the first are written. The
// report names the absolute output folder, not the relative "site/".
TEST_F(CommandLineTest, BuildsWithPathsRelativeToTheProject) {
    const RunResult run = RunWith({"build", project()});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(FileExists(dir.file("project/site/page2.htm")));
    EXPECT_TRUE(Contains(run.out, "Built 3 pages in " + dir.file("project/site"))) << run.out;
}

// Each case gives the arguments, an optional fake fault and stop token, the exit code, and a part
// of standard error. An empty part matches any output, because find("") is 0.
TEST_F(CommandLineTest, ExitCodes) {
    ProjectSettings inItsSite = settings;
    inItsSite.DocumentPath = "../doc.txt";
    inItsSite.OutputFolder = ".";
    CreateFolders(dir.file("other/site"));
    WriteWholeFile(dir.file("other/doc.txt"), "a");
    // The output folder "." resolves to other/site, so page1.htm, a page the site itself writes,
    // is this project file; the build must refuse to overwrite it.
    SaveProject(inItsSite, dir.file("other/site/page1.htm"));
    // p.lfp was saved by the constructor before this change, so only none.lfp has no template.
    settings.TemplateIndex = -1;
    SaveProject(settings, dir.file("project/none.lfp"));
    WriteWholeFile(dir.file("project/other.lfp"), "something else\r\n");
    // The stop is requested before the run begins, so the build that gets this token must end with
    // kExitStopped.
    StopToken stopped;
    stopped.RequestStop();
    const struct {
        std::vector<std::string> args;
        // Plain texts: GCC 12 at -O3 reports std::string members of such a table as maybe uninitialized.
        const char* failOn; // a fault of the fake word processor, or nullptr
        StopToken* stop;
        int code;
        const char* err; // part of standard error
    } cases[] = {
        {{"build", project()}, nullptr, nullptr, kExitBuilt, ""},
        {{"--quiet", "build", project()}, nullptr, nullptr, kExitBuilt, ""},
        {{"build", "--", project()}, nullptr, nullptr, kExitBuilt, ""},
        {{"--help"}, nullptr, nullptr, kExitBuilt, ""},
        {{"--version"}, nullptr, nullptr, kExitBuilt, ""},
        {{"build", dir.file("project/none.lfp")},
         nullptr,
         nullptr,
         kExitFailed,
         "Please select a template at page 1!"},
        {{"build", dir.file("project/missing.lfp")}, nullptr, nullptr, kExitFailed, "Cannot open file"},
        {{"build", dir.file("other/site/page1.htm")},
         nullptr,
         nullptr,
         kExitFailed,
         "where the site writes its pages: building would overwrite it. Move the project file"},
        {{"build", dir.file("project/other.lfp")},
         nullptr,
         nullptr,
         kExitFailed,
         "is not a Leafsmith project file"},
        {{"build", project()}, "Start", nullptr, kExitFailed, "leafsmith: Fake failure in Start.\n"},
        {{"build"}, nullptr, nullptr, kExitUsage, "missing PROJECT.lfp after 'build'"},
        {{"build", project(), "x.lfp"}, nullptr, nullptr, kExitFailed, "leafsmith: x.lfp: Cannot open file"},
        {{"build", "--frobnicate", project()}, nullptr, nullptr, kExitUsage, "unknown option '--frobnicate'"},
        {{"-x"}, nullptr, nullptr, kExitUsage, "unknown option '-x'"},
        {{"--quiet"}, nullptr, nullptr, kExitUsage, "missing command"},
        {{"frobnicate", "x"}, nullptr, nullptr, kExitUsage, "unknown command 'frobnicate'"},
        {{"build", project()}, nullptr, &stopped, kExitStopped, "Stopped.\n"},
    };
    // Every case gets a fresh Console and FakeFaults, so no stop or fault carries over to the next
    // case.
    for (const auto& c : cases) {
        Console console;
        console.stop = c.stop;
        FakeFaults faults;
        // Without a fault name, FakeFaults stays as default constructed and the fake never fails.
        if (c.failOn != nullptr)
            faults.failOn = c.failOn;
        const RunResult run = RunWith(c.args, faults, console);
        const std::string name = ::testing::PrintToString(c.args);
        EXPECT_EQ(run.code, c.code) << name << "\n" << run.err;
        EXPECT_TRUE(Contains(run.err, c.err)) << name << "\n" << run.err;
        // A usage error must also print the usage text after its message.
        if (c.code == kExitUsage) {
            EXPECT_TRUE(Contains(run.err, "Usage: leafsmith")) << name << "\n" << run.err;
        }
        // A stopped run must not report a finished build on standard output.
        if (c.code == kExitStopped) {
            EXPECT_FALSE(Contains(run.out, "Built")) << run.out;
        }
    }
}

// In order, the three projects build p.lfp (3 pages to site), fail on none.lfp (no template) and
// build two.lfp (2 pages to site2). The failure in the middle does not end the run, and the failed
// build sets the exit code.
TEST_F(CommandLineTest, SeveralProjectsAreBuiltInOrderAndTheWorstResultIsTheRunsExitCode) {
    CreateFolders(dir.file("project/site2"));
    WriteWholeFile(dir.file("project/two.txt"), FakeDocumentText({"x", "y"}));
    ProjectSettings second = settings;
    second.DocumentPath = "two.txt";
    second.OutputFolder = "site2";
    SaveProject(second, dir.file("project/two.lfp"));
    ProjectSettings none = settings;
    none.TemplateIndex = -1;
    SaveProject(none, dir.file("project/none.lfp"));

    RunResult run = RunWith({"build", project(), dir.file("project/none.lfp"), dir.file("project/two.lfp")});
    EXPECT_EQ(run.code, kExitFailed) << run.err;
    // The order of the builds is checked by the positions of their reports in standard output.
    const std::size_t first = run.out.find("Built 3 pages in " + dir.file("project/site"));
    const std::size_t last = run.out.find("Built 2 pages in " + dir.file("project/site2"));
    EXPECT_TRUE(first != std::string::npos && last != std::string::npos && first < last) << run.out;
    EXPECT_TRUE(
        Contains(run.err, "leafsmith: " + dir.file("project/none.lfp") + ": Please select a template"))
        << run.err;

    // A stop during the first build ends the run: the second is not started.
    RemoveFile(dir.file("project/site2/index.htm"));
    StopToken stop;
    FakeFaults faults;
    // The fake requests the stop while the first project exports. The second project's index.htm
    // was removed beforehand, so its absence shows that the second build never started.
    faults.duringExport = [&stop] { stop.RequestStop(); };
    Console console;
    console.stop = &stop;
    run = RunWith({"build", project(), dir.file("project/two.lfp")}, faults, console);
    EXPECT_EQ(run.code, kExitStopped) << run.err;
    EXPECT_FALSE(FileExists(dir.file("project/site2/index.htm")));
}

// Without a SiteAddress no address line is printed. With one, the line is the address plus
// "/index.htm", and a sitemap.xml is written as well.
TEST_F(CommandLineTest, PrintsTheFirstPagesAddressWhenTheSiteHasOne) {
    RunResult run = RunWith({"build", project()});
    EXPECT_FALSE(Contains(run.out, "Web address")) << run.out;
    settings.SiteAddress = "https://example.org/herbs";
    SaveProject(settings, project());
    run = RunWith({"build", project()});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "\nWeb address https://example.org/herbs/index.htm\n")) << run.out;
    EXPECT_TRUE(FileExists(dir.file("project/site/sitemap.xml")));
}

// With progressInPlace, each message is preceded by "\r" and followed by ESC [K, which erases to
// the end of the line, and a final "\r\x1b[K" clears the line. Otherwise each message is a line of
// its own. Quiet prints no progress.
TEST_F(CommandLineTest, ProgressOnStandardError) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        bool inPlace;
        std::string err; // all of standard error
    } cases[] = {
        {"a line per change",
         {"build", project()},
         false,
         "Starting LibreOffice...\nLaying out the document...\nExporting the document...\n"
         "Converting page 1 of 3\nConverting page 2 of 3\nConverting page 3 of 3\n"
         "Writing page 1 of 3\nWriting page 2 of 3\nWriting page 3 of 3\n"},
        {"one line rewritten in place and cleared at the end",
         {"build", project()},
         true,
         "\rStarting LibreOffice...\x1b[K\rLaying out the document...\x1b[K\rExporting the document...\x1b[K"
         "\rConverting page 1 of 3\x1b[K\rConverting page 2 of 3\x1b[K\rConverting page 3 of 3\x1b[K"
         "\rWriting page 1 of 3\x1b[K\rWriting page 2 of 3\x1b[K\rWriting page 3 of 3\x1b[K"
         "\r\x1b[K"},
        {"quiet", {"build", "-q", project()}, true, ""},
    };
    for (const auto& c : cases) {
        Console console;
        console.progressInPlace = c.inPlace;
        const RunResult run = RunWith(c.args, {}, console);
        EXPECT_EQ(run.code, 0) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        // Standard output is empty exactly when the second argument is "-q"; each other case
        // prints its build report.
        EXPECT_EQ(run.out.empty(), c.args[1] == "-q") << c.name << "\n" << run.out;
    }
}

// The fake fails in ExportHtml while "Exporting the document..." is shown. The line is cleared
// with "\r\x1b[K" before the message, so the message starts at column 0 and no progress text is
// left on its line.
TEST_F(CommandLineTest, AFailureClearsTheProgressLineBeforeTheMessage) {
    Console console;
    console.progressInPlace = true;
    const RunResult run = RunWith({"build", project()}, {"ExportHtml"}, console);
    EXPECT_EQ(run.code, kExitFailed);
    EXPECT_TRUE(
        Contains(run.err, "Exporting the document...\x1b[K\r\x1b[Kleafsmith: Fake failure in ExportHtml.\n"))
        << run.err;
}

// The version line must match exactly. The help only has to contain the build synopsis and the
// rows for exit codes 1, 2 and 130.
TEST(CommandLine, HelpAndVersion) {
    EXPECT_EQ(RunWith({"--version"}).out, std::string("Leafsmith Version ") + kVersion + "\n");
    const RunResult help = RunWith({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* part : {"build [--quiet] PROJECT.lfp...", "  1    a build failed", "  2    usage error",
                             "  130  the run was stopped by Ctrl-C"})
        EXPECT_TRUE(Contains(help.out, part)) << part << "\n" << help.out;
}

// No arguments, or a single argument that is neither a command nor an option, opens the window. A
// command, an option or two files is a command-line run.
TEST(CommandLine, ASingleFileGoesToTheWindow) {
    const struct {
        std::vector<std::string> args;
        bool commandLine;
    } cases[] = {
        {{}, false},
        {{"site.lfp"}, false},
        {{"/home/me/My Site.lfp"}, false},
        {{"build"}, true},
        {{"--help"}, true},
        {{"-q"}, true},
        {{"build", "site.lfp"}, true},
        {{"a.lfp", "b.lfp"}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCommandLine(c.args), c.commandLine) << ::testing::PrintToString(c.args);
}

} // namespace

namespace {

// A path that is not UTF-8 names its file by its bytes: the file of a similar name, which reading the
// path as Windows-1252 would give, is not the one built.
TEST_F(CommandLineTest, TheDocumentBuiltIsTheFileTheProjectNames) {
    // Both files are in project/ and differ only in the bytes of their names. Only the first,
    // raw-byte name is the one the project names.
    WriteWholeFile(dir.file("project/r\xE9sum\xE9.txt"), FakeDocumentText({"named"}));
    WriteWholeFile(dir.file("project/r\xC3\xA9sum\xC3\xA9.txt"), FakeDocumentText({"similar"}));
    // The title must reach the page as the character reference &#233;, which shows that it was
    // read as Windows-1252.
    settings.Title = "Caf\xE9"; // the texts of the file are Windows-1252
    settings.DocumentPath = "r\xE9sum\xE9.txt";
    SaveProject(settings, project());
    const RunResult run = RunWith({"build", project()});
    EXPECT_EQ(run.code, 0) << run.err;
    const std::string page = ReadWholeFile(dir.file("project/site/index.htm"));
    EXPECT_NE(page.find("named"), std::string::npos);
    EXPECT_EQ(page.find("similar"), std::string::npos);
    EXPECT_NE(page.find("Caf&#233;"), std::string::npos) << "the title read as Windows-1252";
}

} // namespace
