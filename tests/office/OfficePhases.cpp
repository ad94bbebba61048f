// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the office side of a build on one document and prints each phase's time: start, open (with the
// complete layout and the page starts), marks, export, quit. Keeps the marked export.
//   office_phases DOCUMENT OUTPUT_FOLDER [TOKEN]
#include "convert/libreoffice/LibreOfficeWriter.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Returns the seconds since start and moves start to now, so each call times only the phase since
// the previous call.
double SecondsSince(std::chrono::steady_clock::time_point& start) {
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - start).count();
    start = now;
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    // Usage errors exit with 2 and failures with 1, so a script can tell them apart.
    if (argc < 3) {
        std::fprintf(stderr, "usage: office_phases DOCUMENT OUTPUT_FOLDER [TOKEN]\n");
        return 2;
    }
    // Both paths are made absolute; the document's file name alone becomes the display name given
    // to Open.
    const std::string document = std::filesystem::absolute(argv[1]).string();
    const std::string folder = std::filesystem::absolute(argv[2]).string();
    // Without a third argument the page marks use the token "t".
    const std::string token = argc > 3 ? argv[3] : "t";
    try {
        std::filesystem::create_directories(folder);
        auto clock = std::chrono::steady_clock::now();
        std::unique_ptr<leafsmith::WordProcessor> office = leafsmith::StartLibreOffice();
        // The first lap covers starting the office; each later lap covers exactly one call.
        const double start = SecondsSince(clock);
        office->Open(document, "", std::filesystem::path(document).filename().string());
        const double open = SecondsSince(clock);
        office->MarkPageStarts(token);
        const double marks = SecondsSince(clock);
        office->ExportHtml(folder + "/export.htm");
        const double exported = SecondsSince(clock);
        office->ExportText(folder + "/export.txt");
        const double text = SecondsSince(clock);
        const int pages = office->PageCount();
        // Warnings go to stderr so that stdout carries only the single timing line.
        for (const std::string& warning : office->Warnings())
            std::fprintf(stderr, "warning: %s\n", warning.c_str());
        office->Quit();
        const double quit = SecondsSince(clock);
        // One line of name and value pairs, seconds with two decimals, for a script to read.
        std::printf("pages %d start_s %.2f open_layout_starts_s %.2f marks_s %.2f export_s %.2f text_s %.2f "
                    "quit_s %.2f\n",
                    pages, start, open, marks, exported, text, quit);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
