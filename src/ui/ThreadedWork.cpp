/*
 * Runs a job's work on its own QThread while a modal progress box, refreshed every 200 ms from the
 * job's percent and stage callbacks, is kept painted by a local event loop that the thread's
 * finished signal quits. User input is excluded until then, and an exception thrown by the work is
 * carried back and rethrown on the calling thread.
 */
#include "ThreadedWork.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <exception>

void ThreadedWork::run(const Job &job)
{
    std::exception_ptr failure;
    // The lambda holds job and failure by reference; run does not return before wait(), so both
    // outlive the thread.
    QThread *thread = QThread::create([&job, &failure] {
        try {
            job.work();
        } catch (...) {
            failure = std::current_exception();
        }
    });

    QProgressDialog progress(job.label, QString(), 0, job.percent ? 100 : 0);
    progress.setWindowTitle(QStringLiteral("KORVELA"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setCancelButton(nullptr);
    progress.setMinimumDuration(300);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    QTimer ticker;
    ticker.setInterval(200);
    QObject::connect(&ticker, &QTimer::timeout, &progress, [&job, &progress] {
        // The box stays below 100 until the work has really ended.
        progress.setValue(job.percent ? qBound(0, job.percent(), 99) : 0);
        if (job.stage)
            progress.setLabelText(job.stage());
    });

    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    ticker.start();
    progress.setValue(0);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    delete thread;
    if (failure)
        std::rethrow_exception(failure);
}
