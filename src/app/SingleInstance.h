#pragma once

#include <QLockFile>
#include <QString>

// Only one copy of the program runs per user. The lock is a file in the user's runtime (or
// temporary) folder; a lock left behind by a copy that crashed is taken over, so a crash never
// locks the clinic out.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &lockFile = defaultLockFile());

    static QString defaultLockFile();

    // True when no other running copy holds the lock; this copy holds it from then on.
    bool acquire();
    // True when the lock acquire() took had been left behind by a copy that did not end cleanly.
    bool followsUncleanStop() const { return m_followsUncleanStop; }

private:
    QLockFile m_lock;
    const QString m_file;
    bool m_followsUncleanStop = false;
};
