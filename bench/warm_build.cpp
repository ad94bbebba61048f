// SPDX-License-Identifier: GPL-3.0-or-later
// Builds one project several times the way the window does: one office kept running (started in the
// background at once), every build through BuildSite with the keeper's word processors. Prints the
// seconds of each build; the second and later run with the office warm.
//   warm_build PROJECT.lfp [BUILDS]      (default: 2 builds)
#include "convert/libreoffice/LibreOfficeWriter.h"
#include "project/ProjectFile.h"
#include "site/BuildSite.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: warm_build PROJECT.lfp [BUILDS]\n");
        return 2;
    }
    const std::string project = argv[1];
    const int builds = argc > 2 ? std::atoi(argv[2]) : 2;
    try {
        leafsmith::ProjectSettings settings;
        if (!leafsmith::LoadProject(project, settings)) {
            std::fprintf(stderr, "%s is not a project file\n", project.c_str());
            return 1;
        }
        leafsmith::ResolveProjectPaths(settings, project);
        leafsmith::LibreOfficeKeeper office(leafsmith::LibreOfficeKeeper::Use::Window);
        office.StartInBackground(
            std::filesystem::absolute(settings.DocumentPath).lexically_normal().parent_path().string());
        for (int n = 1; n <= builds; ++n) {
            const std::string warning = leafsmith::CheckBuild(settings, project);
            if (!warning.empty()) {
                std::fprintf(stderr, "%s\n", warning.c_str());
                return 1;
            }
            const auto start = std::chrono::steady_clock::now();
            const leafsmith::BuildResult result = leafsmith::BuildSite(settings, office.Factory());
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("build %d pages %d seconds %.2f\n", n, result.pages, seconds);
            std::fflush(stdout);
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
