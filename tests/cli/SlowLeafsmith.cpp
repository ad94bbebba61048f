// The command line of the program with a slow fake word processor instead of LibreOffice, so that a
// test can signal it in the middle of a build:  slow_leafsmith DELAY_MS build PROJECT.lfp
#include "app/CommandLine.h"
#include "support/FakeWordProcessor.h"

#include <chrono>
#include <string>
#include <thread>

using namespace leafsmith;

namespace {

// Every call of the word processor takes delay longer.
class SlowWordProcessor final : public WordProcessor {
public:
    SlowWordProcessor(std::unique_ptr<WordProcessor> inner, std::chrono::milliseconds delay)
        : m_inner(std::move(inner)), m_delay(delay) {}

    void Open(const std::string& path, const std::string& linkFolder) override {
        Wait();
        m_inner->Open(path, linkFolder);
    }
    [[nodiscard]] int PageCount() const override { return m_inner->PageCount(); }
    void GoToNextPage() override { Wait(), m_inner->GoToNextPage(); }
    void ExtendSelectionToStart() override { Wait(), m_inner->ExtendSelectionToStart(); }
    [[nodiscard]] bool Cut() override { return Wait(), m_inner->Cut(); }
    void SelectWholeStory() override { Wait(), m_inner->SelectWholeStory(); }
    void Copy() override { Wait(), m_inner->Copy(); }
    void AddDocument() override { Wait(), m_inner->AddDocument(); }
    void Paste() override { Wait(), m_inner->Paste(); }
    void SaveAsHtml(const std::string& fragmentPath) override { Wait(), m_inner->SaveAsHtml(fragmentPath); }
    void CloseWindow() override { Wait(), m_inner->CloseWindow(); }
    void Quit() noexcept override { m_inner->Quit(); }

private:
    void Wait() const { std::this_thread::sleep_for(m_delay); }

    std::unique_ptr<WordProcessor> m_inner;
    std::chrono::milliseconds m_delay;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    const std::chrono::milliseconds delay(std::stoi(argv[1]));
    const WordProcessorFactory fake = test::MakeFakeFactory(std::make_shared<test::FakeLog>());
    const WordProcessorFactory slow = [fake, delay] {
        return std::make_unique<SlowWordProcessor>(fake(), delay);
    };
    return RunCommandLineProcess(std::vector<std::string>(argv + 2, argv + argc), slow);
}
