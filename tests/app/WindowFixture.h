// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScriptedDialogs.h"
#include "app/TMainFrm.h"
#include "support/FakeWordProcessor.h"

#include <QWindow>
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

// Sets an environment variable (TMPDIR, XDG_RUNTIME_DIR, PATH, ...) while it lives.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, const std::string& value)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_previous(qgetenv(name)) {
        qputenv(name, QByteArray::fromStdString(value));
    }
    ~EnvironmentOverride() {
        if (m_wasSet)
            qputenv(m_name, m_previous);
        else
            qunsetenv(m_name);
    }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    const char* m_name;
    bool m_wasSet;
    QByteArray m_previous;
};

// The caption as the desktop shows it: "[*]" replaced by the mark of unsaved changes.
inline QString ShownCaption(QWidget& window) {
    (void)window.winId();
    return window.windowHandle()->title();
}

} // namespace leafsmith::test
