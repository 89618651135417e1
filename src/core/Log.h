#pragma once

#include <QLoggingCategory>
#include <QString>

// One logging category per layer; their messages go to this workstation's log file.
Q_DECLARE_LOGGING_CATEGORY(lcDb)
Q_DECLARE_LOGGING_CATEGORY(lcUi)
Q_DECLARE_LOGGING_CATEGORY(lcApp)

// The support log: every message of the program goes to one file per workstation in the
// clinic folder's GUNLUK folder, so that support sees what each workstation met. Only
// statement heads and error texts are logged, never the values bound into a statement.
namespace Log {

constexpr qint64 DefaultMaxBytes = qint64(2) * 1024 * 1024;

// The log file of workstation in folder.
QString fileFor(const QString &clinicFolder, const QString &workstation);
// From now on messages are also written to that file. When it passes maxBytes it is kept as
// "<name>.1" (replacing the older one) and a new file is begun.
void writeTo(const QString &clinicFolder, const QString &workstation,
             qint64 maxBytes = DefaultMaxBytes);
// Messages go to standard error only again.
void stop();

} // namespace Log
