#include "SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

SingleInstance::SingleInstance(const QString &lockFile)
    : m_lock(lockFile)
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
    return m_lock.tryLock(0);
}
