// SPDX-License-Identifier: GPL-3.0-or-later
// Renders a site of many pages from generated fragments and prints the time, the bytes written and
// the peak memory, next to the time a plain write of the same bytes takes in the same run.
#include "common/Files.h"
#include "site/PageRenderer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace leafsmith;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

std::string Fragment(int n) {
    std::string html = "<html>\n<body>\n";
    for (int p = 0; p < 30; ++p)
        html += "<p>Page " + std::to_string(n) + ", paragraph " + std::to_string(p) +
                ": the quick brown fox jumps over the lazy dog.</p>\n";
    html += "<img src=\"images/" + std::to_string(n) + ".png\">\n</body>\n</html>\n";
    return html;
}

} // namespace

int main(int argc, char** argv) {
    const int pages = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int rounds = 3;
    const fs::path root = fs::temp_directory_path() / ("leafsmith-bench-" + std::to_string(::getpid()));
    const fs::path site = root / "site";
    const fs::path plain = root / "plain";
    fs::create_directories(site);
    fs::create_directories(plain);

    ProjectSettings settings;
    settings.TemplateIndex = 1;
    settings.OutputFolder = site.string();
    settings.Title = "Benchmark";
    settings.MetaKeywords = "alpha\r\nbeta";
    settings.AdClientId = "1234567890";

    double renderBest = 1e9, plainBest = 1e9;
    long renderPeakKb = 0;
    std::uintmax_t bytes = 0;
    for (int round = 0; round < rounds; ++round) {
        for (int n = 0; n < pages; ++n)
            WriteWholeFile((site / (std::to_string(n) + ".htm")).string(), Fragment(n));
        const auto start = Clock::now();
        RenderPages(settings, Template::Template2, pages, site.string());
        renderBest = std::min(renderBest, Seconds(start));
        if (round == 0) {
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            renderPeakKb = usage.ru_maxrss;
        }

        // The same bytes, read back beforehand, written plainly one file per page.
        std::vector<std::string> contents;
        bytes = 0;
        for (int n = 0; n < pages; ++n) {
            contents.push_back(ReadWholeFile((site / PageFileName(settings.MainKeyword, n)).string()));
            bytes += contents.back().size();
        }
        const auto plainStart = Clock::now();
        for (int n = 0; n < pages; ++n)
            WriteWholeFile((plain / (std::to_string(n) + ".htm")).string(), contents[n]);
        plainBest = std::min(plainBest, Seconds(plainStart));
    }

    std::printf("pages rendered      %d (Template 2, best of %d)\n", pages, rounds);
    std::printf("bytes written       %ju (%.1f MB)\n", bytes, static_cast<double>(bytes) / 1e6);
    std::printf("render time         %.3f s (%.3f ms per page)\n", renderBest, renderBest * 1000 / pages);
    std::printf("plain write time    %.3f s\n", plainBest);
    std::printf("render / plain      %.2f\n", renderBest / plainBest);
    std::printf("peak memory         %.1f MB (after rendering, before the plain write)\n",
                static_cast<double>(renderPeakKb) / 1024);
    fs::remove_all(root);
    return 0;
}
