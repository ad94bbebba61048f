// SPDX-License-Identifier: GPL-3.0-or-later
#include "OfficeTestSupport.h"

#include "support/TempFolder.h"

#include "common/Files.h"
#include "convert/libreoffice/ConvertDocuments.h"
#include "convert/libreoffice/LibreOfficeWriter.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <tuple>
#include <unistd.h>

namespace fs = std::filesystem;

namespace leafsmith::test {
namespace {

// Each extension, paired with the export filter that makes pages.EXTENSION from pages.fodt.
const std::vector<std::pair<std::string, std::string>> kFormats = {
    {"odt", "writer8"},          {"docx", "MS Word 2007 XML"},  {"doc", "MS Word 97"},
    {"rtf", "Rich Text Format"}, {"html", "HTML (StarWriter)"}, {"txt", "Text"}};

// Runs the command through the shell and returns everything it writes to stdout. If the pipe
// cannot be opened the result is empty, and the exit status is never looked at.
std::string Run(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    std::array<char, 4096> buffer{};
    std::size_t count = 0;
    while ((count = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), count);
    ::pclose(pipe);
    return output;
}

// Splits on any whitespace, so line breaks and runs of spaces make no empty words.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so text produced by a replacement is not matched
    // again. For example, "&amp;amp;" becomes "&amp;" in one pass.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Passes every call to a shared office except Quit, which does nothing. The word processor that a
// build ends therefore leaves the office running for the next test, and EndSharedOffice quits it
// for real.
class ForwardingWordProcessor : public WordProcessor {
public:
    explicit ForwardingWordProcessor(std::shared_ptr<WordProcessor> office) : m_office(std::move(office)) {}
    void Open(const std::string& path, const std::string& linkFolder,
              const std::string& displayName) override {
        m_office->Open(path, linkFolder, displayName);
    }
    [[nodiscard]] int PageCount() const override { return m_office->PageCount(); }
    void MarkPageStarts(const std::string& token) override { m_office->MarkPageStarts(token); }
    void ExportHtml(const std::string& htmlPath) override { m_office->ExportHtml(htmlPath); }
    void ExportText(const std::string& textPath) override { m_office->ExportText(textPath); }
    [[nodiscard]] std::vector<FontFace> DescribeFonts(const std::vector<std::string>& families) override {
        return m_office->DescribeFonts(families);
    }
    void Quit() noexcept override {}
    void Interrupt() noexcept override { m_office->Interrupt(); }

private:
    std::shared_ptr<WordProcessor> m_office;
};

} // namespace

std::string OfficeFixture(const std::string& name) {
    return std::string(LEAFSMITH_OFFICE_FIXTURES) + "/" + name;
}

bool MakeOfficeFixtures() {
    const fs::path source = OfficeFixture("pages.fodt");
    const fs::path stamp = OfficeFixture("made.stamp");
    std::vector<DocumentConversion> documents;
    std::vector<DocumentConversion> prints;
    for (const auto& [extension, filter] : kFormats) {
        documents.push_back({source.string(), OfficeFixture("pages." + extension), filter, ""});
        prints.push_back({OfficeFixture("pages." + extension), OfficeFixture("pages-" + extension + ".pdf"),
                          "writer_pdf_Export", ""});
    }
    // The look documents in the format each test reads, and the print of that file.
    for (const auto& [kind, extension, filter] :
         {std::tuple("width", "rtf", "Rich Text Format"), std::tuple("width", "docx", "MS Word 2007 XML"),
          std::tuple("fonts", "docx", "MS Word 2007 XML"), std::tuple("align", "docx", "MS Word 2007 XML"),
          std::tuple("formula", "odt", "writer8")}) {
        const std::string document = OfficeFixture(std::string("look-") + kind + "." + extension);
        documents.push_back({OfficeFixture(std::string("look-") + kind + ".fodt"), document, filter, ""});
        prints.push_back({document, document + ".pdf", "writer_pdf_Export", ""});
    }
    // look-lists.rtf is printed as it is kept in the fixture folder; it is not converted from a
    // .fodt.
    prints.push_back(
        {OfficeFixture("look-lists.rtf"), OfficeFixture("look-lists.rtf.pdf"), "writer_pdf_Export", ""});
    for (const char* feature : {"cells", "notes"})
        prints.push_back({OfficeFixture(std::string(feature) + ".fodt"),
                          OfficeFixture(std::string(feature) + ".pdf"), "writer_pdf_Export", ""});
    // This is the only conversion with a fourth field, "secret"; the input test expects the result
    // to be refused as protected by a password.
    documents.push_back({source.string(), OfficeFixture("secret.odt"), "writer8", "secret"});
    // The prints go after all the conversions, so each print's source appears earlier in the list
    // than the print itself.
    documents.insert(documents.end(), prints.begin(), prints.end());
    std::error_code error;
    // A missing stamp short-circuits the check. A time that cannot be read sets the error code
    // instead of throwing.
    bool made = fs::exists(stamp) && fs::last_write_time(stamp, error) > fs::last_write_time(source, error);
    for (const DocumentConversion& document : documents)
        made = made && fs::exists(document.to);
    // One missing target makes every conversion run again, not only the missing one.
    if (made)
        return true;
    try {
        ConvertDocuments(documents);
    } catch (const std::exception& failure) {
        std::cerr << "Cannot make the office test documents: " << failure.what() << "\n";
        return false;
    }
    // The stamp is written only after every conversion succeeded, so a failed run is retried in
    // full next time.
    std::ofstream(stamp) << "made\n";
    return true;
}

// Prints with a separate soffice command that gets a throwaway profile inside its own temporary
// folder, apart from the profiles of this program's offices.
bool CommandLinePrint(const std::string& document, const std::string& pdfPath) {
    const TempFolder work;
    const std::string command = "nice soffice -env:UserInstallation=file://" + work.file("profile") +
                                " --headless --norestore --convert-to pdf --outdir '" + work.file("out") +
                                "' '" + document + "' >/dev/null 2>&1";
    (void)Run(command);
    const std::string printed = work.file("out/" + fs::path(document).stem().string() + ".pdf");
    std::error_code error;
    // Renaming fails across file systems, so copying is tried then. Returns true only when the PDF
    // is at pdfPath.
    fs::rename(printed, pdfPath, error);
    if (error)
        fs::copy_file(printed, pdfPath, fs::copy_options::overwrite_existing, error);
    return !error && fs::exists(pdfPath);
}

int PdfPageCount(const std::string& pdfPath) {
    const std::string info = Run("pdfinfo '" + pdfPath + "' 2>/dev/null");
    const std::size_t at = info.find("Pages:");
    // Returns -1 when pdfinfo prints no "Pages:" line, as for a missing file; stoi skips the
    // spaces after the six characters of "Pages:".
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

std::vector<std::string> PdfPageWords(const std::string& pdfPath, int page) {
    const std::string number = std::to_string(page);
    return Words(
        Run("pdftotext -raw -enc UTF-8 -f " + number + " -l " + number + " '" + pdfPath + "' - 2>/dev/null"));
}

std::vector<std::string> HtmlWords(const std::string& htmlPath) {
    std::string html = ReadWholeFile(htmlPath);
    // Everything before "<body" is dropped, so the title and styles in the head add no words.
    const std::size_t body = html.find("<body");
    if (body != std::string::npos)
        html.erase(0, body);
    std::string text;
    bool inTag = false;
    for (const char c : html) {
        if (c == '<')
            inTag = true;
        else if (c == '>') {
            inTag = false;
            text += ' ';
        } else if (!inTag)
            text += c;
    }
    ReplaceAll(text, "&nbsp;", " ");
    ReplaceAll(text, "&amp;", "&");
    return Words(text);
}

std::vector<std::string> SourceValues(const std::string& htmlPath) {
    const std::string html = ReadWholeFile(htmlPath);
    std::vector<std::string> values;
    // Each value runs from just after src=" to the next quote; when no closing quote follows, it
    // runs to the end of the file.
    for (std::size_t at = html.find("src=\""); at != std::string::npos; at = html.find("src=\"", at + 1)) {
        const std::size_t end = html.find('"', at + 5);
        values.push_back(html.substr(at + 5, end - at - 5));
    }
    return values;
}

namespace {

// The command lines of this test program's offices, by process id. A process may end while its
// command line is read: it is then simply not listed.
std::vector<std::pair<int, std::string>> OurOfficeCommandLines() {
    // A command line must contain this mark, with this test program's process id, and also
    // "soffice"; offices of other programs do not match.
    const std::string mark = "leafsmith-office-" + std::to_string(::getpid()) + "-";
    std::vector<std::pair<int, std::string>> found;
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", ignored)) {
        const int id = std::atoi(entry.path().filename().c_str());
        if (id <= 0)
            continue;
        std::string commandLine, reason;
        if (!ReadRegularFile((entry.path() / "cmdline").string(), commandLine, reason))
            continue; // ended while read ("No such process")
        if (commandLine.find(mark) != std::string::npos && commandLine.find("soffice") != std::string::npos)
            found.emplace_back(id, commandLine);
    }
    return found;
}

} // namespace

std::vector<std::string> OurOfficeProcesses() {
    std::vector<std::string> found;
    for (const auto& [id, commandLine] : OurOfficeCommandLines())
        found.push_back(commandLine);
    return found;
}

std::vector<int> OurOfficeIds() {
    std::vector<int> found;
    for (const auto& [id, commandLine] : OurOfficeCommandLines())
        found.push_back(id);
    return found;
}

std::vector<std::string> OurProfileFolders() {
    const std::string mark = "leafsmith-office-" + std::to_string(::getpid()) + "-";
    std::vector<std::string> found;
    // temp_directory_path follows TMPDIR, so under a PrivateTempFolder this looks in that private
    // folder.
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::temp_directory_path()))
        if (entry.path().filename().string().rfind(mark, 0) == 0)
            found.push_back(entry.path().string());
    return found;
}

std::vector<std::string> LockFiles(const std::string& folder) {
    std::vector<std::string> found;
    // Searches the whole tree under folder for ".~lock." files, the kind left beside a document.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename().string().rfind(".~lock.", 0) == 0)
            found.push_back(entry.path().string());
    return found;
}

std::string FileDigest(const std::string& path) {
    const std::string bytes = ReadWholeFile(path);
    std::uint64_t hash = 1469598103934665603ULL; // FNV-1a
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    // The size goes in front of the hash, so files of different lengths never give the same
    // digest.
    return std::to_string(bytes.size()) + ":" + std::to_string(hash);
}

namespace {

// A function-local static, made on first use; it holds the office until EndSharedOffice empties
// it.
std::shared_ptr<WordProcessor>& SharedOfficeSlot() {
    static std::shared_ptr<WordProcessor> office;
    return office;
}

} // namespace

std::shared_ptr<WordProcessor> SharedOffice() {
    if (!SharedOfficeSlot())
        SharedOfficeSlot().reset(StartLibreOffice().release());
    return SharedOfficeSlot();
}

// Quits before releasing, because ForwardingWordProcessor never quits; the test program's global
// tear-down calls this.
void EndSharedOffice() {
    if (SharedOfficeSlot())
        SharedOfficeSlot()->Quit();
    SharedOfficeSlot().reset();
}

WordProcessorFactory SharedOfficeFactory(std::shared_ptr<WordProcessor> office) {
    // Every call of the factory wraps the same office in a new ForwardingWordProcessor.
    return [office] { return std::make_unique<ForwardingWordProcessor>(office); };
}

} // namespace leafsmith::test
