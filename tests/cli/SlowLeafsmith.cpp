// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the program with a slow fake word processor instead of LibreOffice, so that a
// test can signal it in the middle of a build:  slow_leafsmith [!]DELAY_MS build PROJECT.lfp
// ("!": the word processor does not give up when interrupted).
#include "app/CommandLine.h"
#include "common/Error.h"
#include "support/FakeWordProcessor.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

using namespace leafsmith;

namespace {

// Every call of the word processor takes delay longer. An interruptible one gives up at once when
// interrupted, as the real office does when it is ended; a stubborn one waits the delay out.
class SlowWordProcessor final : public WordProcessor {
public:
    SlowWordProcessor(std::unique_ptr<WordProcessor> inner, std::chrono::milliseconds delay, bool stubborn)
        : m_inner(std::move(inner)), m_delay(delay), m_stubborn(stubborn) {}

    void Open(const std::string& path, const std::string& linkFolder,
              const std::string& displayName) override {
        Wait();
        m_inner->Open(path, linkFolder, displayName);
    }
    [[nodiscard]] int PageCount() const override { return m_inner->PageCount(); }
    void MarkPageStarts(const std::string& token) override { Wait(), m_inner->MarkPageStarts(token); }
    void ExportHtml(const std::string& htmlPath) override { Wait(), m_inner->ExportHtml(htmlPath); }
    void Quit() noexcept override { m_inner->Quit(); }
    void Interrupt() noexcept override {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_interrupted = !m_stubborn;
        m_wake.notify_all();
    }

private:
    void Wait() {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_wake.wait_for(lock, m_delay, [this] { return m_interrupted; }))
            throw Error("The word processor was interrupted.");
    }

    std::unique_ptr<WordProcessor> m_inner;
    std::chrono::milliseconds m_delay;
    bool m_stubborn;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_interrupted = false;
};

} // namespace

int main(int argc, char** argv) {
    OpenStandardDescriptors(); // as the program's own main
    if (argc < 2)
        return 2;
    const std::string delayArgument = argv[1];
    const bool stubborn = delayArgument[0] == '!';
    const std::chrono::milliseconds delay(std::stoi(delayArgument.substr(stubborn ? 1 : 0)));
    const WordProcessorFactory fake = test::MakeFakeFactory(std::make_shared<test::FakeLog>());
    const WordProcessorFactory slow = [fake, delay, stubborn] {
        return std::make_unique<SlowWordProcessor>(fake(), delay, stubborn);
    };
    return RunCommandLineProcess(std::vector<std::string>(argv + 2, argv + argc), slow);
}
