// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/StopToken.h"
#include "site/BuildSite.h"

#include <QObject>
#include <QString>

class QThread;

namespace leafsmith {

// One run of the build pipeline on its own thread, on the values it was given. Its reports and its
// end come back as signals on the thread that made the job; the job may be deleted once it has ended.
class BuildJob : public QObject {
    Q_OBJECT
public:
    // observer, when set, hears every report first, on the build's thread.
    BuildJob(ProjectSettings settings, WordProcessorFactory startWordProcessor, BuildProgress observer,
             QObject* parent = nullptr);
    // A job still running is stopped and waited for.
    ~BuildJob() override;

    void Start();
    // Asks the build to stop at its next check; ended follows, with stopped set unless it had finished.
    void Stop();
    [[nodiscard]] bool StopRequested() const { return m_stop.StopRequested(); }
    [[nodiscard]] const ProjectSettings& Settings() const { return m_settings; }
    // What the build made; read once ended has come without an error.
    [[nodiscard]] const BuildResult& Result() const { return m_result; }

signals:
    void progressed(leafsmith::BuildPhase phase, int done, int total);
    // error is empty after a finished or stopped build; stopped says which of the two it was.
    void ended(const QString& error, bool stopped);

private:
    void Run();
    void OnThreadFinished();

    ProjectSettings m_settings;
    WordProcessorFactory m_startWordProcessor;
    BuildProgress m_observer;
    StopToken m_stop;
    QThread* m_thread = nullptr;
    // Written by the build's thread, read after it has finished.
    BuildResult m_result;
    std::string m_error;
    bool m_stopped = false;
};

} // namespace leafsmith
