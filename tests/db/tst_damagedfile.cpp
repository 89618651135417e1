#include "ClinicFixture.h"
#include "core/Log.h"
#include "db/PagedQueryModel.h"
#include "db/PatientRepository.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

// A clinic of many patients whose long texts fill the file with table pages.
void addPatients(Database &db, int count)
{
    db.transaction([&] {
        for (int i = 1; i <= count; ++i) {
            Database::Fields fields{{QStringLiteral("Adi"), QStringLiteral("HASTA %1").arg(i)}};
            for (const char *column : {"Adres", "AnneAdi", "BabaAdi", "Meslek", "Alerji", "NOT"})
                fields.append({QLatin1String(column), QString(250, QChar(u'A' + i % 26))});
            db.insert(QStringLiteral("Hastalar"), fields);
        }
    });
}

// Writes zeros over one page of the file, as a failing disk or network copy may.
void zeroPage(const QString &file, qint64 page, int pageSize)
{
    QFile data(file);
    QVERIFY(data.open(QIODevice::ReadWrite));
    QVERIFY(data.seek((page - 1) * pageSize));
    QCOMPARE(data.write(QByteArray(pageSize, '\0')), qint64(pageSize));
}

// Closes the clinic's file and zeroes a page amid the patients' rows, wherever the schema's other
// tables put them.
void damagePatientRows(Database &db)
{
    const int pageSize = db.scalar(QStringLiteral("PRAGMA page_size")).toInt();
    const qint64 page =
        db.scalar(QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'Hastalar' AND pagetype = "
                                 "'leaf' ORDER BY pageno LIMIT 1 OFFSET (SELECT count(*) / 2 FROM "
                                 "dbstat WHERE name = 'Hastalar' AND pagetype = 'leaf')"))
            .toLongLong();
    db.close();
    zeroPage(db.filePath(), page, pageSize);
}

SqlStatement everyPatient(Database &db)
{
    return PatientRepository(db).listQuery(PatientRepository::SearchColumn::Adi, QString(),
                                           PatientRepository::ListOrder::NewestFirst);
}

} // namespace

class TestDamagedFile : public QObject
{
    Q_OBJECT

private slots:
    // A page read into memory leaves no read open: another workstation commits at once, with
    // the list still on screen.
    void listsLeaveNoReadOpen()
    {
        ClinicFixture clinic;
        addPatients(clinic.db(), 1000);
        PagedQueryModel model;
        model.setStatement(clinic.db(), everyPatient(clinic.db()));
        QCOMPARE(model.rowCount(), PagedQueryModel::PageSize);
        QVERIFY(model.canFetchMore());

        Database other(100); // a lock held would fail this write within 100 ms
        other.open(clinic.folder(), false);
        other.insert(QStringLiteral("Hastalar"), {{QStringLiteral("Adi"), "YENİ"}});

        while (model.canFetchMore())
            model.fetchMore();
        QCOMPARE(model.rowCount(), 1001);
        QCOMPARE(model.value(1000, 1).toString(), QStringLiteral("HASTA 1"));
        other.insert(QStringLiteral("Hastalar"), {{QStringLiteral("Adi"), "BİR DAHA"}});
    }

    void zeroedPageIsReported()
    {
        ClinicFixture clinic;
        addPatients(clinic.db(), 3000);
        QVERIFY(clinic.db().quickCheck().isEmpty());
        damagePatientRows(clinic.db());
        clinic.db().reopen(); // the file still opens: only the check tells

        QVERIFY(!clinic.db().quickCheck().isEmpty());

        // Reading the list to its end stops on the damaged page with an error, not a short list.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, clinic.db().readRows(everyPatient(clinic.db())));

        PagedQueryModel model;
        QSignalSpy failed(&model, &PagedQueryModel::readFailed);
        model.setStatement(clinic.db(), everyPatient(clinic.db()));
        while (model.canFetchMore())
            model.fetchMore();
        QCOMPARE(failed.count(), 1);
        QVERIFY(model.rowCount() < 3000);
    }

    void readOnlyRefusesWritesInTurkish()
    {
        ClinicFixture clinic;
        clinic.db().setReadOnly(true);
        QCOMPARE(clinic.db().scalar(QStringLiteral("SELECT count(*) FROM Hastalar")).toInt(), 0);
        try {
            clinic.db().insert(QStringLiteral("Hastalar"), {{QStringLiteral("Adi"), "AYŞE"}});
            QFAIL("a read-only database took a write");
        } catch (const DatabaseError &error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("Veritabanı salt okunur açık")),
                     qPrintable(error.message()));
        }
        clinic.db().setReadOnly(false);
        clinic.db().insert(QStringLiteral("Hastalar"), {{QStringLiteral("Adi"), "AYŞE"}});
    }

    // A closed connection says so instead of failing with an empty text.
    void closedConnectionSaysSo()
    {
        ClinicFixture clinic;
        clinic.db().close();
        try {
            clinic.db().scalar(QStringLiteral("SELECT 1"));
            QFAIL("a closed connection answered");
        } catch (const DatabaseError &error) {
            QCOMPARE(error.message(), Database::ClosedText);
        }
    }

    void backupOfADamagedFileIsRefused()
    {
        ClinicFixture clinic;
        addPatients(clinic.db(), 3000);
        damagePatientRows(clinic.db());
        clinic.db().reopen();
        QTemporaryDir target;
        const QString copy = target.filePath(QStringLiteral("yedek.db"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, clinic.db().backupTo(copy));
        QVERIFY(!QFile::exists(copy));
        QVERIFY(!QFile::exists(Database::backupWorkFile(copy)));
    }

    // Support reads what failed where; the values bound into the statement never get there.
    void failuresAreLoggedWithoutTheirValues()
    {
        ClinicFixture clinic;
        Log::writeTo(clinic.folder(), QStringLiteral("istasyon/1"), 400);
        const QString secret = QStringLiteral("GIZLI-SIFRE-1234");
        for (int i = 0; i < 3; ++i)
            QVERIFY_THROWS_EXCEPTION(
                DatabaseError,
                clinic.db().exec(QStringLiteral("SELECT * FROM OlmayanTablo WHERE x = ?"),
                                 {secret}));
        Log::stop();
        const QString file = Log::fileFor(clinic.folder(), QStringLiteral("istasyon/1"));
        QVERIFY(file.endsWith(QStringLiteral("GUNLUK/istasyon_1.log")));
        QFile current(file);
        QFile older(file + QStringLiteral(".1"));
        QVERIFY(current.open(QIODevice::ReadOnly));
        QVERIFY(older.open(QIODevice::ReadOnly)); // the small limit made it roll over
        const QString text = QString::fromUtf8(older.readAll() + current.readAll());
        QVERIFY(text.contains(QStringLiteral("SELECT * FROM OlmayanTablo")));
        QVERIFY(text.contains(QStringLiteral("korvela.db")));
        QVERIFY(!text.contains(secret));
    }
};

QTEST_GUILESS_MAIN(TestDamagedFile)
#include "tst_damagedfile.moc"
