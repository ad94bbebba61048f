#include "app/CommandLine.h"
#include "app/Window.h"
#include "convert/libreoffice/LibreOfficeWriter.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (leafsmith::IsCommandLine(args))
        return leafsmith::RunCommandLine(args, &leafsmith::StartLibreOffice, std::cout, std::cerr,
                                         ::isatty(STDOUT_FILENO) != 0);
    return leafsmith::RunWindow(argc, argv, [] { return leafsmith::StartLibreOffice(); });
}
