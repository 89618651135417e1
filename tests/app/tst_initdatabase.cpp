/*
 * Checks the program's --init-database mode from outside: started as a separate process with no
 * display, it creates the clinic database in a new folder and exits 0, while a second run on the
 * same folder exits non-zero with its message that a database is already there and leaves the file
 * byte for byte unchanged.
 */
#include "core/ClinicPaths.h"
#include "db/Database.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestInitDatabase : public QObject
{
    Q_OBJECT

    static int run(const QString &folder, QString *errorText = nullptr)
    {
        // Administrators run it over SSH: no display at all.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(KORVELAKLINIK_EXE),
                      {QStringLiteral("--init-database"), folder});
        // A run that takes over 30 seconds or crashes gives -1, so it can never pass as exit code
        // 0.
        if (!process.waitForFinished(30000))
            return -1;
        if (errorText)
            *errorText = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

private slots:
    void createsOnceAndLeavesAnExistingDatabaseAlone()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("PAYLASIM/KORVELAKLINIK"));
        QCOMPARE(run(folder), 0);
        const QString file = ClinicPaths::databaseFile(folder);
        {
            Database db;
            db.open(folder, false);
            // The added row makes the file differ from a freshly created one; the block closes the
            // database before the file is read.
            db.insert(QStringLiteral("Hastalar"), {{QStringLiteral("Adi"), "AYŞE"}});
        }
        QFile before(file);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray content = before.readAll();
        before.close();

        QString errorText;
        QVERIFY(run(folder, &errorText) != 0);
        QVERIFY2(errorText.contains(QStringLiteral("zaten bir veritabanı var")),
                 qPrintable(errorText));
        QFile after(file);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), content);
    }
};

QTEST_GUILESS_MAIN(TestInitDatabase)
#include "tst_initdatabase.moc"
