// SPDX-License-Identifier: GPL-3.0-or-later
// Cuts synthetic marked exports of many pages (paragraphs, lists and tables across page ends, headings
// that start pages, footnotes, bookmarks, links, pictures) and prints the cut time, the time per page
// and the peak memory of the process that cut. Each size runs in a child process of its own.
// Usage: cutter_benchmark [PAGES...]   (default 800 1600 3200 10000)
#include "convert/PageCutter.h"
#include "convert/PageMarker.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace leafsmith;
using Clock = std::chrono::steady_clock;

namespace {

// The same token goes into every marker of the synthetic export and into options.token, so the
// cutter looks for exactly the markers that SyntheticExport planted.
const std::string kToken = "b3nch";

// Hides a page marker in an invisible span. The page number passed is the page that starts right
// after the marker, so the marker for page p + 1 closes page p.
std::string Marker(int page) {
    return "<span style=\"display: none\">" + PageMarker(kToken, page) + "</span>";
}

// Builds words like "a3w0" from the tag, the page and the word's index, so each part of each page
// has its own text. A newline follows every twelfth word (w % 12 == 11): 50 words break after w11,
// w23, w35 and w47, and every other word is followed by a space.
std::string Words(int page, const char* tag, int count) {
    std::string text;
    for (int w = 0; w < count; ++w)
        text +=
            std::string(tag) + std::to_string(page) + "w" + std::to_string(w) + (w % 12 == 11 ? "\n" : " ");
    return text;
}

// Anchor of footnote n in the text. Its href points to the "sym" name that FootnoteBody gives the
// body with the same n, and the body links back to this "anc" name.
std::string Footnote(int n) {
    const std::string id = "sdfootnote" + std::to_string(n);
    return "<a class=\"sdfootnoteanc\" name=\"" + id + "anc\" href=\"#" + id + "sym\"><sup>" +
           std::to_string(n) + "</sup></a>";
}

// Every body is appended after the last page, so each page's anchor refers forward to the end of
// the document.
std::string FootnoteBody(int n) {
    const std::string id = "sdfootnote" + std::to_string(n);
    return "<div id=\"" + id + "\"><p class=\"sdfootnote\"><a class=\"sdfootnotesym\" name=\"" + id +
           "sym\" href=\"#" + id + "anc\">" + std::to_string(n) + "</a>Note " + std::to_string(n) +
           " explains a word of its page.</p>\n</div>\n";
}

// About 330 words a page, as LibreOffice's HTML export writes them. The end of page p lies, in turn,
// inside a paragraph, inside a list item, across a table row (a marker in every cell) and before a
// heading; what follows the marker belongs to page p + 1.
std::string SyntheticExport(int pages) {
    std::string html = "<!DOCTYPE html>\n<html>\n<head>\n\t<meta http-equiv=\"content-type\" "
                       "content=\"text/html; charset=utf-8\"/>\n\t<style type=\"text/css\">\n"
                       "\t\t@page { size: 8.27in 11.69in; margin: 0.79in }\n"
                       "\t\tp { margin-bottom: 0.1in; line-height: 115%; background: transparent }\n"
                       "\t\th2.western { font-family: \"Liberation Sans\", sans-serif; font-size: 14pt }\n"
                       "\t\ttd p { orphans: 2; widows: 2 }\n"
                       "\t\ta.sdfootnoteanc { font-size: 57% }\n\t</style>\n</head>\n"
                       "<body lang=\"en-GB\" link=\"#000080\" vlink=\"#800000\" dir=\"ltr\">\n"
                       "<div title=\"header\"><p>Running head</p>\n</div>";
    // Each page is about four paragraphs of words, plus a picture on some pages, followed by one
    // of four ways of ending the page.
    for (int page = 0; page < pages; ++page) {
        const std::string n = std::to_string(page);
        // The footnote number is page + 1, so footnotes run from 1 to pages, matching the bodies
        // appended at the end.
        html += "<p>" + Words(page, "a", 50) + Footnote(page + 1) + " " + Words(page, "b", 20) + "</p>\n";
        // Each page sets bookmark bm<page> and links back to bm<page / 2>, which is never a later
        // page: page 7 links to bm3. The second link points to a heading target built from page /
        // 3.
        html += "<p><a name=\"bm" + n + "\"></a>" + Words(page, "c", 40) + " <a href=\"#bm" +
                std::to_string(page / 2) + "\">back</a> <a href=\"#Heading%20" + std::to_string(page / 3) +
                "%7Coutline\">up</a></p>\n";
        // A picture on every tenth page, named by page % 7: page 20 gets export_htm_6.png.
        if (page % 10 == 0)
            html += "<p><img src=\"export_htm_" + std::to_string(page % 7) +
                    ".png\" name=\"Picture\" width=\"76\" height=\"49\" border=\"0\"/></p>\n";
        html += "<p style=\"margin-bottom: 0in\">" + Words(page, "d", 60) + "</p>\n";
        // The last page gets no marker, because no page follows it; markers therefore run from 1
        // to pages - 1.
        const bool last = page + 1 == pages;
        // page % 4 cycles the page ends: 0 inside a paragraph, 1 inside a list, 2 across a table
        // row, 3 before a heading, and page 4 starts the cycle again.
        switch (page % 4) {
        case 0:
            // The marker splits one paragraph after its 60 e-words; the 40 f-words open the next
            // page.
            html += "<p>" + Words(page, "e", 60) + (last ? "" : Marker(page + 1)) + Words(page, "f", 40) +
                    "</p>\n";
            break;
        case 1:
            html += "<ol>\n";
            // Eight items, with the marker inside the sixth (item 5). Items 6 and 7 belong to the
            // next page.
            for (int item = 0; item < 8; ++item)
                html += "\t<li><p>" + Words(page, "i", 10) + (item == 5 && !last ? Marker(page + 1) : "") +
                        Words(page, "j", 5) + "</p>\n";
            html += "</ol>\n";
            break;
        case 2:
            html +=
                "<table width=\"100%\" cellpadding=\"4\" cellspacing=\"0\">\n\t<col width=\"128*\"/>\n"
                "\t<col width=\"128*\"/>\n\t<thead>\n\t\t<tr valign=\"top\">\n\t\t\t<th><p>Name</p></th>\n"
                "\t\t\t<th><p>Notes</p></th>\n\t\t</tr>\n\t</thead>\n\t<tbody>\n";
            for (int row = 0; row < 6; ++row) {
                // Only row 3 of the 6 is marked, and both of its cells get the same marker, so one
                // page end appears twice.
                const bool marked = row == 3 && !last;
                html += "\t\t<tr valign=\"top\">\n";
                for (int cell = 0; cell < 2; ++cell)
                    html += "\t\t\t<td style=\"border: 1px solid #000000\"><p>" + Words(page, "t", 8) +
                            (marked ? Marker(page + 1) : "") + Words(page, "u", 6) + "</p>\n\t\t\t</td>\n";
                html += "\t\t</tr>\n";
            }
            html += "\t</tbody>\n</table>\n";
            break;
        default:
            // The marker opens the heading, so the heading starts the next page. The heading is
            // numbered page / 4: page 7 gives "Heading 1".
            html += "<p>" + Words(page, "g", 40) + "</p>\n<h2 class=\"western\">" +
                    (last ? "" : Marker(page + 1)) + "Heading " + std::to_string(page / 4) + "</h2>\n";
            break;
        }
    }
    // Footnote bodies 1 to pages come after all the page text and before the footer.
    for (int page = 0; page < pages; ++page)
        html += FootnoteBody(page + 1);
    return html + "<div title=\"footer\"><p>Running foot</p>\n</div>\n</body>\n</html>\n";
}

// The export is built before the clock starts, so the printed time covers CutPages alone.
void RunOne(int pages) {
    const std::string exported = SyntheticExport(pages);
    PageCutOptions options;
    options.token = kToken;
    options.pageCount = pages;
    options.pageFileName = [](int page) { return "page" + std::to_string(page) + ".htm"; };
    options.rewritePicture = [](const std::string& reference) { return "images/" + reference; };
    // The callback counts the pages it is handed and their bytes; the fragments themselves are
    // dropped.
    std::size_t written = 0;
    int handed = 0;
    const auto start = Clock::now();
    CutPages(exported, options, [&](int, const std::string& fragment) {
        written += fragment.size();
        ++handed;
    });
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    rusage usage{};
    // ru_maxrss is the peak of this child process, which includes the export string. The division
    // by 1024 treats it as kilobytes, which is what Linux reports.
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%6d pages  export %6.1f MB  cut %8.3f s  %7.3f ms/page  pages out %6d (%6.1f MB)  "
                "peak memory %7.1f MB\n",
                pages, static_cast<double>(exported.size()) / 1e6, seconds, seconds * 1000 / pages, handed,
                static_cast<double>(written) / 1e6, static_cast<double>(usage.ru_maxrss) / 1024);
    // Needed because the child ends with std::_Exit, which does not flush stdio buffers; without
    // this flush the line could be lost.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    // std::atoi turns text that is not a number into 0, which the check below rejects.
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {800, 1600, 3200, 10000};
    for (const int pages : sizes) {
        // The check runs inside the loop, so sizes before a bad one have already run and printed.
        if (pages < 1) {
            std::fprintf(stderr, "cutter_benchmark: page counts are positive numbers\n");
            return 2;
        }
        // A child per size, so that each peak memory is that size's own.
        const pid_t child = ::fork();
        if (child == 0) {
            RunOne(pages);
            // Ends the child without running destructors or atexit handlers, so control never
            // returns into the parent's loop.
            std::_Exit(0);
        }
        int status = 0;
        // Stops at the first size whose fork or wait failed, or whose child died from a signal or
        // exited with a non-zero status.
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "cutter_benchmark: the run of %d pages failed\n", pages);
            return 1;
        }
    }
    return 0;
}
