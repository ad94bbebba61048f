// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"
#include "app/DisplayCheck.h"
#include "app/Window.h"
#include "convert/libreoffice/LibreOfficeWriter.h"
#include "project/ProjectFile.h"

#include <filesystem>

namespace {

// The folder of the document of the project the window opens with, so that the office the window starts
// in the background can show it to that document; "" when there is none.
std::string DocumentFolderOf(const std::string& projectPath) {
    leafsmith::ProjectSettings settings;
    try {
        if (projectPath.empty() || !leafsmith::LoadProject(projectPath, settings))
            return {};
        leafsmith::ResolveProjectPaths(settings, projectPath);
    } catch (const std::exception&) {
        return {};
    }
    return std::filesystem::absolute(settings.DocumentPath).lexically_normal().parent_path().string();
}

} // namespace

int main(int argc, char** argv) {
    leafsmith::OpenStandardDescriptors();
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (leafsmith::IsCommandLine(args)) {
        // One office for every project of the run, on the prepared profile when no other build holds it.
        const leafsmith::LibreOfficeKeeper office(leafsmith::LibreOfficeKeeper::Use::CommandLine);
        return leafsmith::RunCommandLineProcess(args, office.Factory());
    }
    // The window keeps one office running from the start, ended when the window has closed.
    const std::string project = args.empty() ? std::string() : args[0];
    leafsmith::LibreOfficeKeeper office(leafsmith::LibreOfficeKeeper::Use::Window);
    if (leafsmith::HasDisplay()) // else the window only says there is none: no office is wanted
        office.StartInBackground(DocumentFolderOf(project));
    return leafsmith::RunWindow(argc, argv, office.Factory(), project);
}
