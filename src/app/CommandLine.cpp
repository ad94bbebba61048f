#include "app/CommandLine.h"

#include "common/Error.h"
#include "project/ProjectFile.h"
#include "site/BuildSite.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace leafsmith {
namespace {

const char* const kUsage =
    "Usage: leafsmith [build PROJECT.lfp | --help | --version]\n"
    "\n"
    "Without arguments Leafsmith opens its window.\n"
    "  build PROJECT.lfp  builds the project's site without a window\n"
    "  --help             shows this text\n"
    "  --version          shows the version\n"
    "\n"
    "Relative paths in a project file are taken relative to the project file's folder.\n";

int Build(const std::string& projectPath, const WordProcessorFactory& startWordProcessor, std::ostream& out,
          std::ostream& err, bool interactive) {
    ProjectSettings settings;
    if (!LoadProject(projectPath, settings)) {
        err << "leafsmith: \"" << projectPath
            << "\" is not a Leafsmith project file (its first line is not \"" << kProjectVersionLine
            << "\").\n";
        return 1;
    }
    ResolveProjectPaths(settings, projectPath);
    const std::string warning = CheckBuild(settings);
    if (!warning.empty()) {
        err << "leafsmith: " << warning << "\n";
        return 1;
    }
    out << "Building " << settings.DocumentPath << "\n";
    const char* const end = interactive ? "\r" : "\n";
    const int pages = BuildSite(settings, startWordProcessor, [&](BuildPhase phase, int done, int total) {
                          if (phase < BuildPhase::Converting)
                              return;
                          out << PhaseText(phase, done, total) << end << std::flush;
                          if (interactive && done == total)
                              out << "\n";
                      }).pages;
    out << "Built " << pages << (pages == 1 ? " page" : " pages") << " in " << settings.OutputFolder << "\n"
        << "Open " << (fs::path(settings.OutputFolder) / "index.htm").string() << "\n";
    return 0;
}

} // namespace

bool IsCommandLine(const std::vector<std::string>& args) {
    return !args.empty();
}

int RunCommandLine(const std::vector<std::string>& args, const WordProcessorFactory& startWordProcessor,
                   std::ostream& out, std::ostream& err, bool interactive) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage;
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        out << "Leafsmith Version 2.0\n";
        return 0;
    }
    if (args.size() != 2 || args[0] != "build") {
        err << kUsage;
        return 2;
    }
    try {
        return Build(args[1], startWordProcessor, out, err, interactive);
    } catch (const std::exception& error) {
        err << "leafsmith: " << MessageForDisplay(error.what()) << "\n";
        return 1;
    }
}

} // namespace leafsmith
