/*
 * Checks the Database class against a clinic folder: the seed rows and settings of a new file,
 * waiting on another connection's write lock, the Turkish texts of failures, refusal of files that
 * are not clinic databases, all-or-nothing transactions, backups, and recovery after the folder
 * disappears. Each slot builds its own ClinicFixture or temporary folder, so no state passes
 * between slots. Slots that inspect the file itself are marked FILE_CLINIC_ONLY.
 */
#include "ClinicFixture.h"
#include "core/ClinicPaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <future>
#include <thread>

namespace {

// SHA-256 of the whole file, or an empty array if it cannot be opened. It proves that a refused
// operation left the file byte for byte unchanged.
QByteArray fileDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The table name is double-quoted, so its case must match the schema as written.
int count(Database &db, const QString &table)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toInt();
}

} // namespace

class TestDatabase : public QObject
{
    Q_OBJECT

private slots:
    // A new file is seeded with services 1 and 2 in this order, and the second is priced at 0.
    void newDatabaseHoldsTheTwoServices()
    {
        ClinicFixture clinic;
        QSqlQuery query = clinic.db().exec(QStringLiteral(
            "SELECT HIZMET_NO, HIZMETIN_TANIMI, HIZMETIN_FIYATI FROM MUAYENE_ISLEM_TANIMLARI "
            "ORDER BY HIZMET_NO"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 1);
        QCOMPARE(query.value(1).toString(), QStringLiteral("Poliklinik Muayene"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 2);
        QCOMPARE(query.value(1).toString(), QStringLiteral("Poliklinik Kontrol"));
        QCOMPARE(query.value(2).toLongLong(), 0);
        QVERIFY(!query.next());
    }

    void connectionSettings()
    {
        FILE_CLINIC_ONLY();
        ClinicFixture clinic;
        Database &db = clinic.db();
        // The connection uses the rollback journal in delete mode and stamps user_version with the
        // current SchemaVersion.
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA journal_mode")).toString(),
                 QStringLiteral("delete"));
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA user_version")).toInt(), Database::SchemaVersion);
        QCOMPARE(db.filePath(), QDir(clinic.folder()).filePath(QStringLiteral("veritabani.db")));
    }

    // Another workstation's write lock is waited for: a write that finds the file locked goes
    // through once the other transaction ends, within the connection's timeout.
    void waitsForAnotherWorkstationsLock()
    {
        FILE_CLINIC_ONLY();
        // A 2000 ms lock timeout, well above the 100 ms the other thread holds the lock.
        ClinicFixture clinic(2000);
        std::promise<void> locked;
        // The other workstation gets its own named QSqlDatabase inside its thread, because a Qt
        // SQL connection is used only from the thread that made it.
        std::thread other([&, file = clinic.db().filePath()] {
            const QString name = QStringLiteral("diger-istasyon");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                db.setDatabaseName(file);
                QSqlQuery query(db);
                // BEGIN IMMEDIATE takes the write lock at once rather than at the first write.
                const bool holding = db.open() && query.exec(QStringLiteral("BEGIN IMMEDIATE"));
                // Signalled even if locking failed, so the main thread never waits forever; in
                // that case the elapsed check fails instead.
                locked.set_value();
                if (holding) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    query.exec(QStringLiteral("COMMIT"));
                }
            }
            // Called after the inner scope, once no QSqlDatabase copy of the connection is alive.
            QSqlDatabase::removeDatabase(name);
        });
        locked.get_future().wait();
        QElapsedTimer waited;
        waited.start();
        clinic.db().insert(QStringLiteral("Hastalar"), {{QStringLiteral("Adi"), "AYŞE"}});
        const qint64 elapsed = waited.elapsed();
        other.join();
        // At least 50 ms shows that the insert waited for the 100 ms hold rather than slipping in,
        // with slack for scheduling.
        QVERIFY2(elapsed >= 50, qPrintable(QString::number(elapsed)));
        QCOMPARE(TestSql::joined(clinic.db(), QStringLiteral("SELECT Adi FROM Hastalar")),
                 QStringLiteral("AYŞE"));
    }

    // A failed statement tells the user what happened in Turkish, on either engine: the
    // clinic's own refusals in their words, the engine's as a sentence; the engine's and the
    // driver's English stays in the log.
    void failuresSpeakTurkish_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("a trigger of the clinic refuses")
            << "trigger"
            << "Bu protokol numarasıyla kayıtlı bir muayene zaten var.";
        // The refusal text installed by failWrites reaches the user unchanged.
        QTest::newRow("a test's refusal") << "refusal"
                                          << "kayıt kilitli";
        QTest::newRow("a key taken") << "key"
                                     << "Kayıt, veritabanındaki başka bir kayıtla çakıştığı ya da "
                                        "bir kurala uymadığı için yapılamadı; değişiklik "
                                        "kaydedilmedi.";
        QTest::newRow("another workstation holds the lock")
            << "lock"
            << "Veritabanı şu anda başka bir iş istasyonunun kaydıyla meşgul; lütfen biraz sonra "
               "tekrar deneyiniz.";
        QTest::newRow("a fault of the statement")
            << "statement"
            << "Veritabanı işlemi tamamlanamadı; ayrıntısı bu iş istasyonunun günlüğüne yazıldı.";
    }
    void failuresSpeakTurkish()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        // A 200 ms timeout keeps the lock row short.
        ClinicFixture clinic(200);
        Database &db = clinic.db();
        // The patient and the protocol number 7000000001 set up the duplicate that the key and
        // trigger rows need.
        const qint64 patient = db.insert(QStringLiteral("Hastalar"), {{"Adi", "AYŞE"}});
        db.insert(QStringLiteral("MUAYENE_TAKIP"), {{"PROTOKOL_NO", "7000000001"}});
        // The second connection is used only by the lock row.
        std::unique_ptr<Database> other = clinic.openSecondConnection();
        if (failure == "refusal")
            TestSql::failWrites(db, QStringLiteral("BEFORE INSERT"), QStringLiteral("Hastalar"),
                                QStringLiteral("kayıt kilitli"));
        if (failure == "lock")
            TestSql::holdWriteLock(*other);
        try {
            if (failure == "trigger")
                db.insert(QStringLiteral("MUAYENE_TAKIP"), {{"PROTOKOL_NO", "7000000001"}});
            else if (failure == "key")
                db.insert(QStringLiteral("Hastalar"), {{"no", patient}, {"Adi", "FATMA"}});
            else if (failure == "statement")
                db.exec(QStringLiteral("SELECT OLMAYAN FROM Hastalar"));
            else
                db.transaction([&] { db.insert(QStringLiteral("Hastalar"), {{"Adi", "FATMA"}}); });
            QFAIL("the statement went through");
        } catch (const DatabaseError &error) {
            QCOMPARE(error.message(), message);
            // Only the lock failure counts as busy.
            QCOMPARE(error.isBusy(), failure == "lock");
        }
    }

    void reopeningKeepsTheData()
    {
        FILE_CLINIC_ONLY();
        ClinicFixture clinic;
        clinic.db().insert(QStringLiteral("Hastalar"), {{QStringLiteral("Adi"), "AYŞE"}});
        Database again;
        // false opens without creating, so this reads the file the fixture wrote.
        again.open(clinic.folder(), false);
        QCOMPARE(count(again, QStringLiteral("Hastalar")), 1);
        QCOMPARE(count(again, QStringLiteral("MUAYENE_ISLEM_TANIMLARI")), 2);
    }

    void foreignFilesAreRefusedAndLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // Bytes that are not a SQLite header.
        QTest::newRow("not sqlite") << QByteArrayLiteral("Standard Jet DB\0\0\0 garbage")
                                    << "bir KORVELA klinik veritabanı değil";
        QTest::newRow("empty file") << QByteArray() << "bir KORVELA klinik veritabanı değil";
        // A real SQLite file without the clinic's application id.
        QTest::newRow("other sqlite")
            << QByteArray("sqlite") << "bir KORVELA klinik veritabanı değil";
        // The clinic's application id with a schema one above SchemaVersion, so the message speaks
        // of a newer version.
        QTest::newRow("newer clinic") << QByteArray("newer") << "daha yeni bir sürümüyle";
    }
    void foreignFilesAreRefusedAndLeftAlone()
    {
        FILE_CLINIC_ONLY();
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString file = ClinicPaths::databaseFile(dir.path());
        // The two marker values build real SQLite files with Qt; the others are written as raw
        // bytes.
        if (content == "sqlite" || content == "newer") {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
            other.setDatabaseName(file);
            QVERIFY(other.open());
            QSqlQuery(QStringLiteral("CREATE TABLE t (x)"), other);
            if (content == "newer") {
                QSqlQuery(QStringLiteral("PRAGMA application_id=%1").arg(Database::ApplicationId),
                          other);
                QSqlQuery(QStringLiteral("PRAGMA user_version=%1").arg(Database::SchemaVersion + 1),
                          other);
            }
            other.close();
            // The handle is dropped before removeDatabase so that no copy of the connection is
            // still in use.
            other = QSqlDatabase();
            QSqlDatabase::removeDatabase("other");
        } else {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        const QByteArray before = fileDigest(file);

        Database db;
        try {
            db.open(dir.path());
            QFAIL("a foreign file was opened");
        } catch (const DatabaseError &error) {
            QVERIFY2(error.message().contains(message), qPrintable(error.message()));
        }
        // A refused open leaves the database closed, the file unchanged and no extra file, hidden
        // or not, in the folder.
        QVERIFY(!db.isOpen());
        QCOMPARE(fileDigest(file), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void createRefusesAnExistingDatabase()
    {
        FILE_CLINIC_ONLY();
        ClinicFixture clinic;
        clinic.db().insert(QStringLiteral("Hastalar"), {{QStringLiteral("Adi"), "AYŞE"}});
        const QByteArray before = fileDigest(clinic.db().filePath());
        // create on a folder that already holds a database throws and does not touch the file.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, Database::create(clinic.folder()));
        QCOMPARE(fileDigest(clinic.db().filePath()), before);
    }

    void createMakesTheFolder()
    {
        FILE_CLINIC_ONLY();
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("a/b/KLINIK"));
        // Missing parent folders a/b are made too.
        Database::create(folder);
        Database db;
        db.open(folder, false);
        QCOMPARE(count(db, QStringLiteral("MUAYENE_ISLEM_TANIMLARI")), 2);
    }

    void missingFileIsNotCreatedWhenNotAsked()
    {
        FILE_CLINIC_ONLY();
        QTemporaryDir dir;
        Database db;
        // Opening with false on an empty folder throws and creates no file.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.open(dir.path(), false));
        QVERIFY(!QFile::exists(ClinicPaths::databaseFile(dir.path())));
    }

    void transactionKeepsAllOrNothing()
    {
        ClinicFixture clinic;
        Database &db = clinic.db();
        // The last write of the action fails: a text longer than its column allows.
        try {
            db.transaction([&db] {
                db.insert(QStringLiteral("Randevu"), {{QStringLiteral("AdiSoyadi"), "AYŞE"}});
                db.update(QStringLiteral("MUAYENE_ISLEM_TANIMLARI"),
                          {{QStringLiteral("RENK"), QStringLiteral("#FF0000")}},
                          QStringLiteral("HIZMET_NO = ?"), {1});
                // 256 characters, one over the 255 the error names, so the third write fails after
                // two have gone through.
                db.insert(QStringLiteral("Randevu"),
                          {{QStringLiteral("AdiSoyadi"), QString(256, u'A')}});
            });
            QFAIL("the failing write did not throw");
        } catch (const DatabaseError &error) {
            QVERIFY2(error.message().contains(QStringLiteral("en fazla 255 karakter")),
                     qPrintable(error.message()));
        }
        // Both the first insert and the update are undone.
        QCOMPARE(count(db, QStringLiteral("Randevu")), 0);
        QVERIFY(db.scalar(QStringLiteral("SELECT RENK FROM MUAYENE_ISLEM_TANIMLARI WHERE "
                                         "HIZMET_NO = 1"))
                    .isNull());

        // A failing statement inside a nested step undoes the outer steps as well.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.transaction([&db] {
            db.insert(QStringLiteral("Randevu"), {{QStringLiteral("AdiSoyadi"), "AYŞE"}});
            // The inner failure propagates out and also undoes the outer insert.
            db.transaction([&db] { db.exec(QStringLiteral("INSERT INTO Yok VALUES (1)")); });
        }));
        QCOMPARE(count(db, QStringLiteral("Randevu")), 0);

        // transaction passes back the lambda's value, here the new row's no.
        const qint64 id = db.transaction([&db] {
            return db.insert(QStringLiteral("Randevu"), {{QStringLiteral("AdiSoyadi"), "AYŞE"}});
        });
        QCOMPARE(db.scalar(QStringLiteral("SELECT no FROM Randevu")).toLongLong(), id);
    }

    void memoFieldsTakeLongTexts()
    {
        ClinicFixture clinic;
        // 5000 characters fit in this column, unlike the 255 limit above.
        const QString text(5000, u'x');
        clinic.db().insert(QStringLiteral("MUAYENE_TAKIP"),
                           {{QStringLiteral("HASTA_TEDAVI"), text}});
        QCOMPARE(
            clinic.db().scalar(QStringLiteral("SELECT HASTA_TEDAVI FROM MUAYENE_TAKIP")).toString(),
            text);
    }

    void secondWorkstationWaitsForTheFirst()
    {
        ClinicFixture clinic;
        auto second = clinic.openSecondConnection();
        clinic.db().transaction([&] {
            clinic.db().insert(QStringLiteral("Randevu"), {{QStringLiteral("sira"), 1}});
            // The other workstation still sees the old state while this write is open.
            QCOMPARE(count(*second, QStringLiteral("Randevu")), 0);
        });
        QCOMPARE(count(*second, QStringLiteral("Randevu")), 1);
    }

    void backupIsAClinicDatabaseWithTheRows()
    {
        FILE_CLINIC_ONLY();
        ClinicFixture clinic;
        clinic.db().insert(QStringLiteral("Hastalar"), {{QStringLiteral("Adi"), "AYŞE"}});
        QTemporaryDir target;
        const QString copy = target.filePath(QStringLiteral("veritabani(YEDEK).db"));
        // A stale file at the target is replaced by the backup.
        QFile stale(copy);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("eski yedek");
        stale.close();

        clinic.db().backupTo(copy);

        // Renamed to the name open looks for, so the copy opens as a clinic folder.
        QFile::rename(copy, target.filePath(QStringLiteral("veritabani.db")));
        Database restored;
        restored.open(target.path(), false);
        QCOMPARE(restored.scalar(QStringLiteral("SELECT Adi FROM Hastalar")).toString(),
                 QStringLiteral("AYŞE"));
        QCOMPARE(count(restored, QStringLiteral("MUAYENE_ISLEM_TANIMLARI")), 2);
    }

    void backupNeverReplacesTheDatabaseInUse()
    {
        FILE_CLINIC_ONLY();
        ClinicFixture clinic;
        clinic.db().insert(QStringLiteral("Hastalar"), {{QStringLiteral("Adi"), "AYŞE"}});
        // The live file named by a different string is still refused, and the connection stays
        // usable with its row.
        const QString sameFile = clinic.folder() + QStringLiteral("/./veritabani.db");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, clinic.db().backupTo(sameFile));
        QVERIFY(clinic.db().probe());
        QCOMPARE(count(clinic.db(), QStringLiteral("Hastalar")), 1);
    }

    void probeNoticesAVanishedFolderAndReopenRecovers()
    {
        FILE_CLINIC_ONLY();
        ClinicFixture clinic;
        Database &db = clinic.db();
        QVERIFY(db.probe());
        const QString moved = clinic.folder() + QStringLiteral("-tasindi");
        // After the folder is moved, probe fails and reopen throws; once it is moved back, reopen
        // recovers the same data.
        QVERIFY(QDir().rename(clinic.folder(), moved));
        QVERIFY(!db.probe());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.reopen());
        QVERIFY(QDir().rename(moved, clinic.folder()));
        db.reopen();
        QVERIFY(db.probe());
        QCOMPARE(count(db, QStringLiteral("MUAYENE_ISLEM_TANIMLARI")), 2);
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
