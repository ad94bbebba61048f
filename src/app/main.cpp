// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"
#include "app/Window.h"
#include "convert/libreoffice/LibreOfficeWriter.h"

int main(int argc, char** argv) {
    leafsmith::OpenStandardDescriptors();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const leafsmith::WordProcessorFactory startLibreOffice = [] { return leafsmith::StartLibreOffice(); };
    if (leafsmith::IsCommandLine(args))
        return leafsmith::RunCommandLineProcess(args, startLibreOffice);
    return leafsmith::RunWindow(argc, argv, startLibreOffice, args.empty() ? std::string() : args[0]);
}
