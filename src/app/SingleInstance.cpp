#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

SingleInstance::SingleInstance(const QString &lockFile)
    : m_lock(lockFile)
    , m_file(lockFile)
{
    // A running copy's lock never ages out; only a lock whose process is gone counts as stale.
    m_lock.setStaleLockTime(0);
}

QString SingleInstance::defaultLockFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("ZIZOZU.EXE.lock"));
}

bool SingleInstance::acquire()
{
    // A copy that ends cleanly removes its lock file; one still there was left by a crash.
    const bool leftBehind = QFile::exists(m_file);
    if (!m_lock.tryLock(0))
        return false;
    m_followsUncleanStop = leftBehind;
    return true;
}
