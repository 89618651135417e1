#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

// Run as "tst_singleinstance --hold LOCKFILE", the test plays a running copy of the program.
namespace {
int holdLock(const QString &lockFile)
{
    SingleInstance instance(lockFile);
    if (!instance.acquire())
        return 1;
    std::puts("held");
    std::fflush(stdout);
    std::getchar(); // until the test ends this copy
    return 0;
}
} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void secondCopyRefusedAndCrashedLockTakenOver()
    {
        QTemporaryDir dir;
        const QString lockFile = dir.filePath(QStringLiteral("ZIZOZU.EXE.lock"));
        QProcess running;
        running.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--hold"), lockFile});
        QVERIFY(running.waitForReadyRead(10000));
        QCOMPARE(running.readAllStandardOutput().trimmed(), QByteArray("held"));

        {
            SingleInstance second(lockFile);
            QVERIFY(!second.acquire());
        }
        // The refused copy leaves the running copy's lock alone.
        QLockFile probe(lockFile);
        qint64 pid = 0;
        QVERIFY(probe.getLockInfo(&pid, nullptr, nullptr));
        QCOMPARE(pid, running.processId());

        running.kill(); // a crash: the lock file stays behind
        QVERIFY(running.waitForFinished(10000));
        QVERIFY(QFile::exists(lockFile));
        SingleInstance afterCrash(lockFile);
        QVERIFY(afterCrash.acquire());
        QVERIFY(afterCrash.followsUncleanStop());
    }

    // A copy that ended cleanly leaves no lock behind: the next start follows a clean stop.
    void cleanEndIsNoUncleanStop()
    {
        QTemporaryDir dir;
        const QString lockFile = dir.filePath(QStringLiteral("ZIZOZU.EXE.lock"));
        {
            SingleInstance first(lockFile);
            QVERIFY(first.acquire());
            QVERIFY(!first.followsUncleanStop());
        }
        SingleInstance next(lockFile);
        QVERIFY(next.acquire());
        QVERIFY(!next.followsUncleanStop());
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--hold") == 0)
        return holdLock(QString::fromLocal8Bit(argv[2]));
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
