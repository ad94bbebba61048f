// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScriptedDialogs.h"
#include "app/TMainFrm.h"
#include "support/FakeWordProcessor.h"

#include <QtTest>

#include <memory>

namespace leafsmith::test {

// A main window whose dialogs answer from a script and whose builds use the fake word processor.
struct WindowFixture {
    explicit WindowFixture(FakeFaults faults = {})
        : window(MakeFakeFactory(log, std::move(faults)), dialogs) {}
    // A window whose builds start their word processor through startWordProcessor.
    explicit WindowFixture(WordProcessorFactory startWordProcessor)
        : window(std::move(startWordProcessor), dialogs) {}

    // The window's control of that name; the test fails without one.
    template <typename T> T* Child(const char* name) {
        auto* child = window.findChild<T*>(QLatin1String(name));
        if (child == nullptr)
            qFatal("No control named %s", name);
        return child;
    }

    ScriptedDialogs dialogs;
    std::shared_ptr<FakeLog> log = std::make_shared<FakeLog>();
    TMainFrm window;
};

// Points the system's temporary folder (TMPDIR) at folder while it lives.
class TemporaryFolderOverride {
public:
    explicit TemporaryFolderOverride(const std::string& folder)
        : m_wasSet(qEnvironmentVariableIsSet("TMPDIR")), m_previous(qgetenv("TMPDIR")) {
        qputenv("TMPDIR", QByteArray::fromStdString(folder));
    }
    ~TemporaryFolderOverride() {
        if (m_wasSet)
            qputenv("TMPDIR", m_previous);
        else
            qunsetenv("TMPDIR");
    }
    TemporaryFolderOverride(const TemporaryFolderOverride&) = delete;
    TemporaryFolderOverride& operator=(const TemporaryFolderOverride&) = delete;

private:
    bool m_wasSet;
    QByteArray m_previous;
};

} // namespace leafsmith::test
