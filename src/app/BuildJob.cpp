// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/BuildJob.h"

#include <QThread>

namespace leafsmith {

BuildJob::BuildJob(ProjectSettings settings, WordProcessorFactory startWordProcessor, BuildProgress observer,
                   QObject* parent)
    : QObject(parent), m_settings(std::move(settings)), m_startWordProcessor(std::move(startWordProcessor)),
      m_observer(std::move(observer)) {}

BuildJob::~BuildJob() {
    if (m_thread != nullptr) {
        m_stop.RequestStop();
        m_thread->wait();
    }
}

// A second Start while the thread is alive does nothing; once OnThreadFinished has reset m_thread,
// a later Start would run the build again on the same settings.
void BuildJob::Start() {
    if (m_thread != nullptr)
        return;
    m_thread = QThread::create([this] { Run(); });
    m_thread->setParent(this);
    // finished comes from the build's thread; the queued call runs on the job's thread.
    connect(m_thread, &QThread::finished, this, &BuildJob::OnThreadFinished, Qt::QueuedConnection);
    m_thread->start();
}

void BuildJob::Stop() {
    m_stop.RequestStop();
}

void BuildJob::Run() {
    // Each report reaches the observer synchronously on the build's thread, then is queued to the
    // job's thread, where it comes out as progressed.
    const BuildProgress progress = [this](BuildPhase phase, int done, int total) {
        if (m_observer)
            m_observer(phase, done, total);
        QMetaObject::invokeMethod(
            this, [this, phase, done, total] { emit progressed(phase, done, total); }, Qt::QueuedConnection);
    };
    // No exception leaves the thread: Stopped is matched first and sets m_stopped, anything else
    // becomes m_error, and ended reports both.
    try {
        m_result = BuildSite(m_settings, m_startWordProcessor, progress, &m_stop);
    } catch (const Stopped&) {
        m_stopped = true;
    } catch (const std::exception& error) {
        m_error = error.what();
    } catch (...) {
        m_error = "The build failed";
    }
}

// finished can arrive while the QThread is still returning, so wait comes before delete; m_thread
// is reset before ended so a handler may delete the job.
void BuildJob::OnThreadFinished() {
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    emit ended(QString::fromStdString(m_error), m_stopped);
}

} // namespace leafsmith
