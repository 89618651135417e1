#include "ClinicFixture.h"
#include "SummaryRecount.h"
#include "db/ExaminationRepository.h"
#include "db/GeneralSummaryRepository.h"
#include "db/LedgerRepository.h"
#include "db/Migrations.h"
#include "db/PatientRepository.h"
#include "db/SmsLogRepository.h"
#include "db/SqlFunctions.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString fixture = QStringLiteral(KORVELA_FIXTURES "/klinik-surum1.db");
const QStringList tables{QStringLiteral("Hastalar"),       QStringLiteral("Randevu"),
                         QStringLiteral("MUAYENE_TAKIP"),  QStringLiteral("ICD_MUAYENE"),
                         QStringLiteral("ICDtaniListesi"), QStringLiteral("EPIKRIZ"),
                         QStringLiteral("DETAYLI_USG"),    QStringLiteral("CHAT")};

// What a table is: its columns with their declared types, its indexes, its rows.
struct TableShape
{
    QStringList columns;
    QStringList indexes;
    QStringList rows;
};

// Runs one statement on a clinic file as an older program would have, outside the migrations.
bool writeRaw(const QString &file, const QString &sql)
{
    const QString name = QStringLiteral("ham-yazma");
    bool done = false;
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        raw.setDatabaseName(file);
        done = raw.open() && QSqlQuery(raw).exec(sql);
    }
    QSqlDatabase::removeDatabase(name);
    return done;
}

// Reads a clinic file as it is, without the program opening (and so migrating) it.
class RawFile
{
public:
    explicit RawFile(const QString &file)
        : m_name(QStringLiteral("ham-%1").arg(quintptr(this)))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            qFatal("fixture not readable");
        // The Turkish collation of the diagnosis index, so that the file can be checked whole.
        registerSqlFunctions(db);
    }
    ~RawFile() { QSqlDatabase::removeDatabase(m_name); }

    QStringList column(const QString &sql) const
    {
        QSqlQuery query(QSqlDatabase::database(m_name));
        if (!query.exec(sql))
            qFatal("%s", qPrintable(sql));
        QStringList values;
        while (query.next()) {
            QStringList cells;
            for (int i = 0; i < query.record().count(); ++i)
                cells << query.value(i).toString();
            values << cells.join(u'|');
        }
        return values;
    }
    TableShape shape(const QString &table) const
    {
        return {
            column(QStringLiteral("SELECT name, type, pk FROM pragma_table_info('%1')").arg(table)),
            column(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                  "tbl_name = '%1' ORDER BY name")
                       .arg(table)),
            column(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(table))};
    }
    int version() const { return column(QStringLiteral("PRAGMA user_version")).value(0).toInt(); }

private:
    QString m_name;
};

// The first column of every row, as numbers.
QList<qint64> keys(QSqlQuery query)
{
    QList<qint64> result;
    while (query.next())
        result << query.value(0).toLongLong();
    return result;
}

// The searches the first version's rows answer: the patients 1 to 4, all YILMAZ, and the
// examinations 1 to 3 of one day, with protocol numbers 7000000001 to 7000000003.
void verifySearches(Database &db)
{
    using Column = PatientRepository::SearchColumn;
    using Search = ExaminationRepository::Search;
    const PatientRepository patients(db);
    const ExaminationRepository examinations(db);
    QCOMPARE(keys(db.exec(patients.listQuery(Column::Soyadi, QStringLiteral("yılmaz")))),
             (QList<qint64>{1, 2, 3, 4}));
    QCOMPARE(keys(db.exec(patients.listQuery(Column::TCNo, QStringLiteral("0000000003")))),
             QList<qint64>{3});
    QCOMPARE(keys(db.exec(patients.listQuery(Column::DosyaNo, QStringLiteral("00002")))),
             QList<qint64>{2});
    QCOMPARE(keys(db.exec(examinations.allQuery(Search::Adi, QStringLiteral("hasta"), false))),
             (QList<qint64>{3, 2, 1}));
    QCOMPARE(
        keys(db.exec(examinations.allQuery(Search::ProtocolNo, QStringLiteral("0000002"), false))),
        QList<qint64>{2});
}

// The schema's objects that where picks, their statements without white space.
QStringList schemaObjects(const RawFile &file, const QString &where)
{
    QStringList objects = file.column(
        QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE %1 ORDER BY name")
            .arg(where));
    for (QString &object : objects)
        object.remove(QRegularExpression(QStringLiteral("\\s+")));
    return objects;
}

// The search index's tables and triggers.
QStringList searchIndexOf(const RawFile &file)
{
    return schemaObjects(file, QStringLiteral("name LIKE '%arama%'"));
}

QString copyOfFixture(const QTemporaryDir &dir)
{
    const QString file = QDir(dir.path()).filePath(QStringLiteral("veritabani.db"));
    QFile::copy(fixture, file);
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return file;
}

// Opens a clinic folder as the program does, which brings its file up to date.
void openAndClose(const QString &folder)
{
    Database db;
    db.open(folder, false);
}

} // namespace

class TestMigrations : public QObject
{
    Q_OBJECT

private slots:
    void latestStepIsTheProgramsVersion()
    {
        QCOMPARE(Migrations::latestVersion(), Database::SchemaVersion);
    }

    // A clinic file of the first version opens in this program, brought up to date in place:
    // every row, row number, index and counter kept, the memos and indexes as a new database has
    // them.
    void firstVersionFileIsMigrated()
    {
        QTemporaryDir dir;
        const QString file = copyOfFixture(dir);
        QMap<QString, TableShape> before;
        {
            RawFile raw(file);
            QCOMPARE(raw.version(), 1);
            for (const QString &table : tables)
                before[table] = raw.shape(table);
        }

        openAndClose(dir.path());

        ClinicFixture fresh;
        RawFile freshFile(fresh.db().filePath());
        RawFile raw(file);
        QCOMPARE(raw.version(), Database::SchemaVersion);
        for (const QString &table : tables) {
            const TableShape after = raw.shape(table);
            QCOMPARE(after.rows, before[table].rows);
            for (const QString &index : before[table].indexes)
                QVERIFY2(after.indexes.contains(index), qPrintable(index));
            QCOMPARE(after.indexes, freshFile.shape(table).indexes);
            QCOMPARE(after.columns, freshFile.shape(table).columns);
        }
        QCOMPARE(raw.column(QStringLiteral("PRAGMA integrity_check")), QStringList("ok"));
        // The search index is the one a new database has, filled with the rows there were.
        QCOMPARE(searchIndexOf(raw), searchIndexOf(freshFile));
        // Two full-text tables, each with its five tables of storage and its three triggers.
        QCOMPARE(searchIndexOf(raw).size(), 18);
        // The summary's totals per day: the tables and triggers of a new database, filled with
        // what the rows count.
        const QString totals = QStringLiteral("name LIKE '%ozet%'");
        QCOMPARE(schemaObjects(raw, totals), schemaObjects(freshFile, totals));
        QCOMPARE(schemaObjects(raw, totals).size(), 16);
        QCOMPARE(raw.column(QStringLiteral("SELECT rowid FROM Hastalar_arama WHERE Soyadi MATCH "
                                           "'yılmaz' ORDER BY rowid")),
                 (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(raw.column(QStringLiteral("SELECT rowid FROM MUAYENE_TAKIP_arama WHERE "
                                           "PROTOKOL_NO MATCH '0000003'")),
                 QStringList{"3"});

        // Patient 5 was deleted before: its number is not given again. A long memo fits now.
        Database db;
        db.open(dir.path(), false);
        verifySearches(db);
        const QString findings(1000, QChar(u'ş'));
        const qint64 no =
            db.insert(QStringLiteral("Hastalar"), {{QStringLiteral("Adres"), findings}});
        QCOMPARE(no, 6);
        db.exec(QStringLiteral("UPDATE MUAYENE_TAKIP SET MUAYENE_NOT = ? WHERE MUAYENE_NO = 1"),
                {findings});
        QCOMPARE(db.scalar(QStringLiteral("SELECT MUAYENE_NOT FROM MUAYENE_TAKIP WHERE "
                                          "MUAYENE_NO = 1"))
                     .toString(),
                 findings);
        db.insert(QStringLiteral("EPIKRIZ"), {{QStringLiteral("KLINIK_IZLEM"), findings}});
        db.insert(QStringLiteral("DETAYLI_USG"), {{QStringLiteral("NORMAL_BULGULAR"), findings}});
        QVERIFY(db.scalar(QStringLiteral("SELECT count(*) FROM Randevu")).toInt() > 0);
        QCOMPARE(SummaryRecount::described(GeneralSummaryRepository(db).figures({})),
                 SummaryRecount::recounted(db, {}));
    }

    // A clinic whose drug catalogue is empty gets the starter list of a new database; one that
    // has drugs of its own keeps exactly those.
    void starterDrugListOnlyIntoAnEmptyCatalogue()
    {
        ClinicFixture fresh;
        const auto drugs = [](const QString &file) {
            return RawFile(file).column(
                QStringLiteral("SELECT ilacAdi, etkenMadde, favori FROM ilacListesi ORDER BY no"));
        };
        const QStringList starter = drugs(fresh.db().filePath());
        QVERIFY2(starter.size() >= 200, qPrintable(QString::number(starter.size())));
        QVERIFY(starter.contains(QStringLiteral("Folik Asit 5 mg Tablet|Folik asit|1")));
        QVERIFY(starter.filter(QRegularExpression(QStringLiteral("\\|1$"))).size() >= 20);

        QTemporaryDir emptyDir;
        const QString empty = copyOfFixture(emptyDir);
        openAndClose(emptyDir.path());
        QCOMPARE(drugs(empty), starter);

        QTemporaryDir ownDir;
        const QString own = copyOfFixture(ownDir);
        QVERIFY(writeRaw(own, QStringLiteral("INSERT INTO ilacListesi (ilacAdi, etkenMadde) "
                                             "VALUES ('KLİNİĞİN İLACI', 'Etken')")));
        openAndClose(ownDir.path());
        QCOMPARE(drugs(own), QStringList{"KLİNİĞİN İLACI|Etken|"});
    }

    // An older clinic's drugs get their class and pregnancy warning by their active ingredient,
    // as a new clinic's starter list has them; the prescriptions' warnings get their table.
    void drugWarningsInAnOlderClinic()
    {
        ClinicFixture fresh;
        const auto classified = [](const QString &file) {
            return RawFile(file).column(QStringLiteral(
                "SELECT ilacAdi, ilacSinifi, gebelikUyarisi FROM ilacListesi ORDER BY no"));
        };
        const QStringList starter = classified(fresh.db().filePath());
        QVERIFY(starter.contains(QStringLiteral("Misoprostol 200 mcg Tablet|PROSTAGLANDIN|2")));
        QVERIFY(starter.contains(
            QStringLiteral("Amoksisilin + Klavulanik Asit 1000 mg Film Tablet|PENISILIN|0")));
        QVERIFY(starter.contains(QStringLiteral("İbuprofen 400 mg Film Tablet|NSAII|1")));
        QVERIFY(starter.contains(QStringLiteral("Folik Asit 5 mg Tablet||")));

        QTemporaryDir emptyDir;
        const QString empty = copyOfFixture(emptyDir);
        openAndClose(emptyDir.path());
        QCOMPARE(classified(empty), starter);
        for (const QString &table :
             {QStringLiteral("ilacListesi"), QStringLiteral("RECETE_UYARILARI")}) {
            QCOMPARE(RawFile(empty).shape(table).columns,
                     RawFile(fresh.db().filePath()).shape(table).columns);
            QCOMPARE(RawFile(empty).shape(table).indexes,
                     RawFile(fresh.db().filePath()).shape(table).indexes);
        }

        QTemporaryDir ownDir;
        const QString own = copyOfFixture(ownDir);
        QVERIFY(writeRaw(own, QStringLiteral("INSERT INTO ilacListesi (ilacAdi, etkenMadde) "
                                             "VALUES ('CYTOTEC', 'Misoprostol'), "
                                             "('KLİNİĞİN İLACI', 'Etken')")));
        openAndClose(ownDir.path());
        QCOMPARE(classified(own), (QStringList{"CYTOTEC|PROSTAGLANDIN|2", "KLİNİĞİN İLACI||"}));
    }

    // The dose and usage wordings of a new clinic; an older clinic gets them in each
    // vocabulary it left empty, and keeps its own.
    void starterWordingsOnlyIntoEmptyVocabularies()
    {
        const auto wordings = [](const QString &file, const QString &table) {
            return RawFile(file).column(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
        };
        ClinicFixture fresh;
        const QStringList doses =
            wordings(fresh.db().filePath(), QStringLiteral("RECETEADETISIMLERI"));
        const QStringList usages =
            wordings(fresh.db().filePath(), QStringLiteral("RECETEKULLANIMSEKLIISIMLERI"));
        QVERIFY(doses.contains(QStringLiteral("6|1x1")));
        QVERIFY(usages.contains(QStringLiteral("1|Tok karnına")));

        QTemporaryDir dir;
        const QString file = copyOfFixture(dir);
        QVERIFY(writeRaw(file, QStringLiteral("INSERT INTO RECETEADETISIMLERI (AdetAdı) VALUES "
                                              "('KLİNİĞİN DOZU')")));
        openAndClose(dir.path());
        QCOMPARE(wordings(file, QStringLiteral("RECETEADETISIMLERI")),
                 QStringList{"1|KLİNİĞİN DOZU"});
        QCOMPARE(wordings(file, QStringLiteral("RECETEKULLANIMSEKLIISIMLERI")), usages);
    }

    // A clinic of an older version gets the SMS log of a new database, empty, and logs its
    // first attempt in it.
    void smsLogAddedToAnOlderClinic()
    {
        const QString smsLog = QStringLiteral("tbl_name = 'SMS_GECMISI'");
        QTemporaryDir dir;
        const QString file = copyOfFixture(dir);
        QVERIFY(schemaObjects(RawFile(file), smsLog).isEmpty());

        openAndClose(dir.path());

        ClinicFixture fresh;
        const QStringList created = schemaObjects(RawFile(fresh.db().filePath()), smsLog);
        QCOMPARE(created.size(), 2); // the table and its index by moment
        QCOMPARE(schemaObjects(RawFile(file), smsLog), created);
        QCOMPARE(RawFile(file).column(QStringLiteral("SELECT count(*) FROM SMS_GECMISI")),
                 QStringList{"0"});

        Database db;
        db.open(dir.path(), false);
        SmsLogRepository log(db);
        log.add({QDateTime(QDate(2026, 3, 10), QTime(9, 30)), QStringLiteral("İPTAL"),
                 QStringLiteral("05321234567"), QStringLiteral("AYŞE, X"),
                 QStringLiteral("SMS : OK 200"), 200});
        const Database::Rows rows = db.readRows(log.recentQuery());
        QCOMPARE(rows.values.size(), 1);
        QCOMPARE(rows.values.first(), (QVariantList{"10.03.2026 09:30", "İPTAL", "05321234567",
                                                    "AYŞE, X", "SMS : OK 200"}));
    }

    // An older clinic gets the guard of a new database: a visit's second examination record is
    // refused, whether written anew or by moving another record to the visit's number.
    void oneExaminationPerVisitGuardedInAnOlderClinic()
    {
        const QString guard = QStringLiteral("type = 'trigger' AND name LIKE '%tek_kayit%'");
        QTemporaryDir dir;
        const QString file = copyOfFixture(dir);
        openAndClose(dir.path());
        ClinicFixture fresh;
        const QStringList created = schemaObjects(RawFile(fresh.db().filePath()), guard);
        QCOMPARE(created.size(), 2);
        QCOMPARE(schemaObjects(RawFile(file), guard), created);

        Database db;
        db.open(dir.path(), false);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.insert(QStringLiteral("MUAYENE_TAKIP"),
                                                          {{QStringLiteral("PROTOKOL_NO"),
                                                            QStringLiteral("7000000001")}}));
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 db.exec(QStringLiteral("UPDATE MUAYENE_TAKIP SET PROTOKOL_NO = "
                                                        "'7000000001' WHERE MUAYENE_NO = 2")));
        // A record without a visit number, and a change that keeps the number, still go.
        db.insert(QStringLiteral("MUAYENE_TAKIP"), {{QStringLiteral("PROTOKOL_NO"), QString()}});
        db.exec(QStringLiteral("UPDATE MUAYENE_TAKIP SET MUAYENE_NOT = 'x' WHERE MUAYENE_NO = 1"));
    }

    // A ledger written before cancellations: its rows are kept as they were, each charge's
    // note row is linked to its charge (not to another patient's charge of the same moment
    // and description, nor to one written after it), the table is the one a new database
    // has, and the old rows can be cancelled, each once.
    void olderLedgerIsLinkedAndCancellable()
    {
        QTemporaryDir dir;
        const QString file = copyOfFixture(dir);
        {
            QSqlDatabase raw =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cizelge"));
            raw.setDatabaseName(file);
            QVERIFY(raw.open());
            QSqlQuery insert(raw);
            for (const char *row :
                 {// AYŞE's charge and note, with HASTA2's charge of the same moment between
                  "(1, 'HASTA1 YILMAZ', 'USG', 8000000, NULL, 'İşlem Adı:USG', "
                  "'2026-03-02T09:00:00')",
                  "(2, 'HASTA2 YILMAZ', 'USG', 8000000, NULL, 'İşlem Adı:USG', "
                  "'2026-03-02T09:00:00')",
                  "(1, 'HASTA1 YILMAZ', NULL, NULL, NULL, 'İşlem Adı:USG', "
                  "'2026-03-02T09:00:00')",
                  "(1, 'HASTA1 YILMAZ', NULL, 3000000, 'NAKİT', 'ödeme', "
                  "'2026-03-02T09:10:00')",
                  // A note before any charge of its kind, then that charge.
                  "(1, 'HASTA1 YILMAZ', '', NULL, NULL, 'İşlem Adı:Muayene', "
                  "'2026-03-03T10:00:00')",
                  "(1, 'HASTA1 YILMAZ', 'Muayene', 5000000, NULL, 'İşlem Adı:Muayene', "
                  "'2026-03-03T10:00:00')"})
                QVERIFY2(insert.exec(QStringLiteral("INSERT INTO ODEME_CIZELGESI (HASTA_NO, "
                                                    "HASTA_ADI, ISLEM_ADI, TUTAR, ODEME_TURU, "
                                                    "ACIKLAMA, TARIH) VALUES ") +
                                     QString::fromUtf8(row)),
                         qPrintable(insert.lastError().text()));
            QVERIFY(insert.exec(QStringLiteral("UPDATE Hastalar SET BEKLEYENODEME = 10000000 "
                                               "WHERE no = 1")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("cizelge"));
        const QStringList before = RawFile(file).column(
            QStringLiteral("SELECT ID, HASTA_NO, HASTA_ADI, ISLEM_ADI, TUTAR, ODEME_TURU, "
                           "ACIKLAMA, TARIH FROM ODEME_CIZELGESI ORDER BY ID"));

        openAndClose(dir.path());

        ClinicFixture fresh;
        const QString ledger = QStringLiteral("ODEME_CIZELGESI");
        {
            RawFile raw(file);
            QCOMPARE(raw.column(QStringLiteral("SELECT ID, HASTA_NO, HASTA_ADI, ISLEM_ADI, "
                                               "TUTAR, ODEME_TURU, ACIKLAMA, TARIH FROM "
                                               "ODEME_CIZELGESI ORDER BY ID")),
                     before);
            QCOMPARE(raw.shape(ledger).columns,
                     RawFile(fresh.db().filePath()).shape(ledger).columns);
            QCOMPARE(raw.shape(ledger).indexes,
                     RawFile(fresh.db().filePath()).shape(ledger).indexes);
            QCOMPARE(raw.column(QStringLiteral("SELECT ID, ISLEM_ID FROM ODEME_CIZELGESI ORDER "
                                               "BY ID")),
                     (QStringList{"1|", "2|", "3|1", "4|", "5|", "6|"}));
        }

        Database db;
        db.open(dir.path(), false);
        LedgerRepository repository(db);
        const QDateTime now(QDate(2026, 3, 10), QTime(10, 0));
        QCOMPARE(repository.figures(1).paid, Money::fromLira(300));
        QCOMPARE(repository.cancel({5, QStringLiteral("eski not"), now}),
                 LedgerRepository::CancelOutcome::NoCharge);
        QCOMPARE(repository.cancel({3, QStringLiteral("yanlış hasta"), now}),
                 LedgerRepository::CancelOutcome::Cancellable);
        QCOMPARE(repository.cancel({1, QStringLiteral("yanlış hasta"), now}),
                 LedgerRepository::CancelOutcome::AlreadyCancelled);
        QCOMPARE(repository.cancel({4, QStringLiteral("yanlış tutar"), now}),
                 LedgerRepository::CancelOutcome::Cancellable);
        QCOMPARE(repository.balance(1), Money::fromLira(1000 - 800 + 300));
        QCOMPARE(repository.figures(1).paid, Money());
        QCOMPARE(repository.balance(2), Money());
    }

    // A connection that only reads leaves a first-version file as it is, without the search
    // index: its searches test every row.
    void readOnlyConnectionSearchesWithoutTheIndex()
    {
        QTemporaryDir dir;
        const QString file = copyOfFixture(dir);
        Database db;
        db.setReadOnly(true);
        db.open(dir.path(), false);
        QCOMPARE(db.schemaVersion(), 1);
        verifySearches(db);
        db.close();
        QCOMPARE(RawFile(file).version(), 1);
    }

    // A table rebuilt for a new column type keeps the triggers that keep its search index in
    // step.
    void retypedTableKeepsItsSearchIndexInStep()
    {
        ClinicFixture clinic;
        Database &db = clinic.db();
        db.transaction([&db] {
            Migrations::retypeColumns(db, QStringLiteral("MUAYENE_TAKIP"),
                                      {QStringLiteral("HASTA_TC")}, QStringLiteral("TEXT"));
        });
        const qint64 no = db.insert(QStringLiteral("MUAYENE_TAKIP"),
                                    {{QStringLiteral("HASTA_TC"), QStringLiteral("12345678901")}});
        QCOMPARE(db.scalar(QStringLiteral("SELECT rowid FROM MUAYENE_TAKIP_arama WHERE HASTA_TC "
                                          "MATCH '45678'"))
                     .toLongLong(),
                 no);
    }

    // A step that fails half-way leaves the file exactly at the first version.
    void failedMigrationLeavesTheFileAsItWas()
    {
        QTemporaryDir dir;
        const QString file = copyOfFixture(dir);
        // The third table's rebuild finds its way blocked, after two were rebuilt.
        QVERIFY(writeRaw(file, QStringLiteral("CREATE TABLE Randevu_yeni (x)")));
        QMap<QString, TableShape> before;
        {
            RawFile raw(file);
            for (const QString &table : tables)
                before[table] = raw.shape(table);
        }

        Database db;
        try {
            db.open(dir.path(), false);
            QFAIL("a failing migration opened the file");
        } catch (const DatabaseError &error) {
            QVERIFY2(error.message().contains(QStringLiteral("dosya olduğu gibi bırakıldı")),
                     qPrintable(error.message()));
        }
        QVERIFY(!db.isOpen());
        RawFile raw(file);
        QCOMPARE(raw.version(), 1);
        for (const QString &table : tables) {
            const TableShape after = raw.shape(table);
            QCOMPARE(after.columns, before[table].columns);
            QCOMPARE(after.rows, before[table].rows);
            QCOMPARE(after.indexes, before[table].indexes);
        }
    }
};

QTEST_GUILESS_MAIN(TestMigrations)
#include "tst_migrations.moc"
