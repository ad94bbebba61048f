#include "app/CommandLine.h"
#include "app/Window.h"
#include "convert/libreoffice/LibreOfficeWriter.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const leafsmith::WordProcessorFactory startLibreOffice = [] { return leafsmith::StartLibreOffice(); };
    if (leafsmith::IsCommandLine(args))
        return leafsmith::RunCommandLine(args, startLibreOffice, std::cout, std::cerr,
                                         ::isatty(STDOUT_FILENO) != 0);
    return leafsmith::RunWindow(argc, argv, startLibreOffice);
}
