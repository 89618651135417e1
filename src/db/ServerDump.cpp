/*
 * Backs up a server database with pg_dump and checks the dump by having pg_restore list its
 * contents. Both tools go through run(), which starts the tool with the given environment and
 * waits for it to end. It kills a tool that overruns and throws DatabaseError when the tool cannot
 * start, overruns or fails; otherwise it returns what the tool printed. write() adds the password
 * and a connect timeout to the environment and passes the address as a single quoted connection
 * string.
 */
#include "ServerDump.h"

#include "core/Log.h"
#include "db/DatabaseError.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

namespace ServerDump {

namespace {

// 60 × 60 × 1000 = 3,600,000 ms, one hour, the longest a tool may run before it is killed.
constexpr int MostMs = 60 * 60 * 1000;

// Runs one of the PostgreSQL client tools to its end; its output when it succeeded.
QByteArray run(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted())
        throw DatabaseError(QStringLiteral("%1 çalıştırılamadı; PostgreSQL istemci araçları "
                                           "(postgresql-client) kurulu olmalı.")
                                .arg(program));
    if (!process.waitForFinished(MostMs)) {
        // The killed process is waited for again so that it has ended before the error is thrown.
        process.kill();
        process.waitForFinished();
        throw DatabaseError(QStringLiteral("%1 zamanında bitmedi.").arg(program));
    }
    // A crash counts as a failure just as a non-zero exit code does; the tool's standard error,
    // trimmed, becomes the message and the log line.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        qCWarning(lcDb).noquote() << program << "failed:" << said;
        throw DatabaseError(QStringLiteral("%1 başarısız oldu: %2").arg(program, said));
    }
    return process.readAllStandardOutput();
}

} // namespace

void write(const DatabaseLocation &location, const QString &file)
{
    const ServerAddress &server = *location.server;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!location.password.isEmpty())
        environment.insert(QStringLiteral("PGPASSWORD"), location.password);
    // Ten seconds is how long the tool tries to reach the server before giving up.
    environment.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    // The address goes as one connection string with every value quoted, so no name the
    // settings hold can add an option of its own.
    const auto quotedValue = [](QString value) {
        // Backslashes are doubled before quotes are escaped, so the backslash added for a quote is
        // not doubled again: O'Neil becomes 'O\'Neil'.
        value.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
        return u'\'' + value + u'\'';
    };
    QString connection = QStringLiteral("dbname=%1 user=%2 port=%3")
                             .arg(quotedValue(server.database), quotedValue(server.user))
                             .arg(server.port);
    // With no host, the host option is left out of the string altogether.
    if (!server.host.isEmpty())
        connection += QStringLiteral(" host=") + quotedValue(server.host);
    // --no-password makes pg_dump fail instead of waiting at a prompt when the environment gives
    // no usable password.
    const QStringList arguments{QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                                QStringLiteral("--file=") + QDir::toNativeSeparators(file),
                                QStringLiteral("--dbname=") + connection};
    // The dump goes into the file, so the tool's printed output is dropped.
    run(QStringLiteral("pg_dump"), arguments, environment);
}

void check(const QString &file)
{
    const QByteArray contents = run(QStringLiteral("pg_restore"), {QStringLiteral("--list"), file},
                                    QProcessEnvironment::systemEnvironment());
    // A listing with no "TABLE DATA" entry holds no table contents, so the dump is refused.
    if (!contents.contains("TABLE DATA"))
        throw DatabaseError(QStringLiteral("Yedek dosyasında tablo verisi yok."));
}

} // namespace ServerDump
