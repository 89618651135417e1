/*
 * Once writeTo has run, every Qt message passes through a handler. The handler appends a
 * timestamped line to the workstation's file, then passes the message on to the handler it
 * replaced. All state sits in one function-local LogFile, whose mutex serialises writing,
 * roll-over, reopening and stop. stop only closes the file; the handler stays installed and from
 * then on only forwards messages.
 */
#include "Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcDb, "korvela.db")
Q_LOGGING_CATEGORY(lcUi, "korvela.ui")
Q_LOGGING_CATEGORY(lcApp, "korvela.app")

namespace {

struct LogFile
{
    QMutex mutex;
    QFile file;
    qint64 maxBytes = Log::DefaultMaxBytes;
    QtMessageHandler previous = nullptr;
};

LogFile &logFile()
{
    static LogFile instance;
    return instance;
}

const char *levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "?";
}

void rollOver(LogFile &log)
{
    const QString name = log.file.fileName();
    log.file.close();
    // The older copy is removed first because a rename onto an existing file fails; if the reopen
    // fails, later messages skip the file.
    QFile::remove(name + QStringLiteral(".1"));
    QFile::rename(name, name + QStringLiteral(".1"));
    log.file.setFileName(name);
    log.file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    LogFile &log = logFile();
    {
        QMutexLocker lock(&log.mutex);
        if (log.file.isOpen()) {
            const QString line =
                QStringLiteral("%1 %2 %3: %4\n")
                    .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs),
                         QLatin1String(levelName(type)),
                         QLatin1String(context.category ? context.category : "default"), message);
            // Each line is flushed at once, and the size is checked only after the write, so a
            // file can pass maxBytes by one line before it rolls over.
            log.file.write(line.toUtf8());
            log.file.flush();
            if (log.file.size() > log.maxBytes)
                rollOver(log);
        }
    }
    // The previous handler is called after the lock is released, so it runs outside the mutex.
    if (log.previous)
        log.previous(type, context, message);
}

} // namespace

namespace Log {

QString fileFor(const QString &clinicFolder, const QString &workstation)
{
    // Example: "PC 1/ön" becomes "PC_1__n", so the workstation's name always stays one file name
    // inside GUNLUK.
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    QString name = workstation;
    name.replace(unsafe, QStringLiteral("_"));
    return QDir(clinicFolder).filePath(QStringLiteral("GUNLUK/%1.log").arg(name));
}

void writeTo(const QString &clinicFolder, const QString &workstation, qint64 maxBytes)
{
    LogFile &log = logFile();
    const QString path = fileFor(clinicFolder, workstation);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QMutexLocker lock(&log.mutex);
    log.file.close();
    log.file.setFileName(path);
    log.maxBytes = maxBytes;
    // If the file cannot be opened, no handler is installed now; a handler installed earlier then
    // only forwards messages.
    if (!log.file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    // Installs the handler once. If it was already installed, the returned pointer is the handler
    // itself, and chaining to it would recurse without end.
    if (!log.previous) {
        log.previous = qInstallMessageHandler(handler);
        if (log.previous == handler)
            log.previous = nullptr;
    }
}

void stop()
{
    LogFile &log = logFile();
    QMutexLocker lock(&log.mutex);
    log.file.close();
}

} // namespace Log
