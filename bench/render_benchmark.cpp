// SPDX-License-Identifier: GPL-3.0-or-later
// Renders a site of many pages from generated fragments and prints the time of a first build, of a
// rebuild that changes every page and of one that changes none, the time the staged files take to be put
// in place, the bytes written and the peak memory, next to the time a plain write of the same bytes takes.
#include "common/Files.h"
#include "site/PageRenderer.h"
#include "site/SitePublisher.h"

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

std::string Fragment(int n, int round) {
    std::string html = "<html>\n<body>\n";
    for (int p = 0; p < 30; ++p)
        html += "<p>Page " + std::to_string(n) + ", paragraph " + std::to_string(p) +
                ": the quick brown fox jumps over the lazy dog " + std::to_string(round) + ".</p>\n";
    html += "<img src=\"images/" + std::to_string(n) + ".png\">\n</body>\n</html>\n";
    return html;
}

void WriteFragments(const fs::path& work, int pages, int round) {
    for (int n = 0; n < pages; ++n)
        WriteWholeFile((work / (std::to_string(n) + ".htm")).string(), Fragment(n, round));
}

} // namespace

int main(int argc, char** argv) {
    const int pages = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int rounds = 3;
    const fs::path root = fs::temp_directory_path() / ("leafsmith-bench-" + std::to_string(::getpid()));
    const fs::path site = root / "site";
    const fs::path work = root / "work";
    const fs::path plain = root / "plain";
    fs::create_directories(site);
    fs::create_directories(work);
    fs::create_directories(plain);

    ProjectSettings settings;
    settings.TemplateIndex = 1;
    settings.OutputFolder = site.string();
    settings.Title = "Benchmark";
    settings.MetaKeywords = "alpha\r\nbeta";
    settings.AdClientId = "1234567890";
    settings.SiteAddress = "https://example.org/bench/";

    double firstBest = 1e9, changedBest = 1e9, sameBest = 1e9, commitBest = 1e9, plainBest = 1e9;
    double atomicBest = 1e9;
    long peakKb = 0;
    std::uintmax_t bytes = 0;
    for (int round = 0; round < rounds; ++round) {
        fs::remove_all(site);
        fs::create_directories(site);
        WriteFragments(work, pages, 2 * round);
        auto start = Clock::now();
        (void)RenderPages(settings, Template::Template2, pages, work.string());
        firstBest = std::min(firstBest, Seconds(start));
        if (round == 0) {
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            peakKb = usage.ru_maxrss;
        }

        WriteFragments(work, pages, 2 * round + 1);
        start = Clock::now();
        (void)RenderPages(settings, Template::Template2, pages, work.string());
        changedBest = std::min(changedBest, Seconds(start));

        WriteFragments(work, pages, 2 * round + 1);
        start = Clock::now();
        (void)RenderPages(settings, Template::Template2, pages, work.string());
        sameBest = std::min(sameBest, Seconds(start));

        // The same bytes, read back beforehand: staged into the site's staging folder, then put in place
        // (what the build does once every page is prepared), and written plainly one file per page.
        const SiteFiles files(settings);
        std::vector<std::string> contents;
        bytes = 0;
        for (int n = 0; n < pages; ++n) {
            contents.push_back(ReadWholeFile(files.PagePath(n)));
            bytes += contents.back().size();
        }
        {
            SitePublisher publisher(files);
            for (int n = 0; n < pages; ++n)
                publisher.Add(files.PageName(n), contents[static_cast<std::size_t>(n)] + " ");
            start = Clock::now();
            (void)publisher.Commit();
            commitBest = std::min(commitBest, Seconds(start));
        }
        // Each page replaced on its own through a synced temporary file, as builds used to write them.
        start = Clock::now();
        for (int n = 0; n < pages; ++n)
            WriteFileAtomically(files.PagePath(n), contents[static_cast<std::size_t>(n)]);
        atomicBest = std::min(atomicBest, Seconds(start));
        const auto plainStart = Clock::now();
        for (int n = 0; n < pages; ++n)
            WriteWholeFile((plain / (std::to_string(n) + ".htm")).string(),
                           contents[static_cast<std::size_t>(n)]);
        plainBest = std::min(plainBest, Seconds(plainStart));
    }

    std::printf("pages rendered          %d (Template 2, with a site address, best of %d)\n", pages, rounds);
    std::printf("bytes of the pages      %ju (%.1f MB)\n", bytes, static_cast<double>(bytes) / 1e6);
    std::printf("first build             %.3f s (%.3f ms per page)\n", firstBest, firstBest * 1000 / pages);
    std::printf("every page changed      %.3f s\n", changedBest);
    std::printf("no page changed         %.3f s\n", sameBest);
    std::printf("putting pages in place  %.3f s (after they are staged)\n", commitBest);
    std::printf("pages replaced one by one %.3f s (each through a synced temporary file)\n", atomicBest);
    std::printf("plain write time        %.3f s\n", plainBest);
    std::printf("first build / plain     %.2f\n", firstBest / plainBest);
    std::printf("peak memory             %.1f MB (after the first build)\n",
                static_cast<double>(peakKb) / 1024);
    fs::remove_all(root);
    return 0;
}
