#include "Migrations.h"

#include "core/Log.h"
#include "db/DailyTotals.h"
#include "db/Database.h"
#include "db/PostgresDialect.h"
#include "db/StarterData.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace Migrations {

namespace {

QString quoted(const QString &identifier)
{
    return u'"' + QString(identifier).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Version 2: a doctor's findings and a patient's histories are kept whole. The multi-line
// memos of the examination and registry screens (and the examination's copies of the patient's
// histories) lose the 255-character limit that came from the old storage engine.
void memosKeptWhole(Database &db)
{
    retypeColumns(db, QStringLiteral("MUAYENE_TAKIP"),
                  {QStringLiteral("SIKAYET_HIKAYESI"), QStringLiteral("MUAYENE_NOT"),
                   QStringLiteral("GEBELIK_RUTINLERI"), QStringLiteral("HASTA_USG"),
                   QStringLiteral("HASTA_ANNEDERISKFAKTORU"), QStringLiteral("JMUAYENE"),
                   QStringLiteral("JUSG"), QStringLiteral("JSONUC"),
                   QStringLiteral("HASTA_AILEVIHASTALIKLAR"),
                   QStringLiteral("HASTA_GECIRDIGIHASTALIKLAR"),
                   QStringLiteral("HASTA_OPERASYONLAR"), QStringLiteral("HASTA_KULLANDIGIILACLAR")},
                  QStringLiteral("TEXT"));
    retypeColumns(db, QStringLiteral("Hastalar"),
                  {QStringLiteral("Adres"), QStringLiteral("Alerji"),
                   QStringLiteral("KullandigiIlaclar"), QStringLiteral("GecirmisOlduguHastaliklar"),
                   QStringLiteral("AileviHastaliklar"), QStringLiteral("GecirmisOlduguAmeliyatlar"),
                   QStringLiteral("NOT")},
                  QStringLiteral("TEXT"));
    retypeColumns(db, QStringLiteral("Randevu"), {QStringLiteral("NOT")}, QStringLiteral("TEXT"));
}

// The search index of one table as version 3 has it: a trigram table of the columns
// lower-cased by Turkish rules, keyed by the table's key, the triggers that keep it in step,
// and last the statement that fills it from the rows the table has.
QStringList searchIndexStatements(const QString &table, const QString &key,
                                  const QStringList &columns)
{
    const QString index = quoted(table + QStringLiteral("_arama"));
    const QString keyName = quoted(key);
    QStringList names;
    QStringList lowered;
    QStringList newLowered;
    QStringList assignments;
    QStringList changes{QStringLiteral("old.%1 IS NOT new.%1").arg(keyName)};
    for (const QString &column : columns) {
        const QString name = quoted(column);
        names << name;
        lowered << QStringLiteral("trlower(%1)").arg(name);
        newLowered << QStringLiteral("trlower(new.%1)").arg(name);
        assignments << QStringLiteral("%1 = trlower(new.%1)").arg(name);
        changes << QStringLiteral("old.%1 IS NOT new.%1").arg(name);
    }
    const QString separator = QStringLiteral(", ");
    return {
        QStringLiteral(
            "CREATE VIRTUAL TABLE %1 USING fts5(%2, tokenize = 'trigram case_sensitive 1')")
            .arg(index, names.join(separator)),
        QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN INSERT INTO %3 (rowid, %4) "
                       "VALUES (new.%5, %6); END")
            .arg(quoted(table + QStringLiteral("_arama_ekle")), quoted(table), index,
                 names.join(separator), keyName, newLowered.join(separator)),
        QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2, %3 ON %4 WHEN %5 BEGIN UPDATE %6 SET "
                       "rowid = new.%2, %7 WHERE rowid = old.%2; END")
            .arg(quoted(table + QStringLiteral("_arama_guncelle")), keyName, names.join(separator),
                 quoted(table), changes.join(QStringLiteral(" OR ")), index,
                 assignments.join(separator)),
        QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN DELETE FROM %3 WHERE rowid = "
                       "old.%4; END")
            .arg(quoted(table + QStringLiteral("_arama_sil")), quoted(table), index, keyName),
        QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT %3, %4 FROM %5")
            .arg(index, names.join(separator), keyName, lowered.join(separator), quoted(table)),
    };
}

// Version 3: the patient and examination lists' searches by name, T.C. number, file and
// protocol number look their rows up in an index instead of reading every row.
void searchIndex(Database &db)
{
    const QStringList statements =
        searchIndexStatements(QStringLiteral("Hastalar"), QStringLiteral("no"),
                              {QStringLiteral("Adi"), QStringLiteral("Soyadi"),
                               QStringLiteral("TCNo"), QStringLiteral("DosyaNo")}) +
        searchIndexStatements(QStringLiteral("MUAYENE_TAKIP"), QStringLiteral("MUAYENE_NO"),
                              {QStringLiteral("HASTA_ADI"), QStringLiteral("HASTA_SOYADI"),
                               QStringLiteral("HASTA_TC"), QStringLiteral("PROTOKOL_NO")});
    for (const QString &statement : statements)
        db.exec(statement);
}

// Version 4: the diagnosis catalogue is listed by description in the Turkish alphabet's order
// straight from an index, without sorting the catalogue on every keystroke.
void diagnosesInTurkishOrder(Database &db)
{
    db.exec(QStringLiteral("CREATE INDEX \"ix_ICDtaniListesi_tanim\" ON \"ICDtaniListesi\" "
                           "(\"tanim\" COLLATE TURKCE)"));
}

// Version 5: a clinic without drugs in its catalogue gets the starter list a new database has,
// and the catalogue is searched and listed by name and by active ingredient in the Turkish
// alphabet's order.
void starterDrugList(Database &db)
{
    if (!db.scalar(QStringLiteral("SELECT 1 FROM \"ilacListesi\" LIMIT 1")).isValid())
        StarterData::loadDrugs(db);
    db.exec(QStringLiteral("CREATE INDEX \"ix_ilacListesi_ilacAdi\" ON \"ilacListesi\" "
                           "(\"ilacAdi\" COLLATE TURKCE)"));
    db.exec(QStringLiteral("CREATE INDEX \"ix_ilacListesi_etkenMadde\" ON \"ilacListesi\" "
                           "(\"etkenMadde\" COLLATE TURKCE)"));
}

// Version 6: a clinic whose dose or usage wordings are empty gets the starter wordings a new
// database has, so that the prescription's pick lists offer something from the first day.
void starterPrescriptionWordings(Database &db)
{
    StarterData::loadPrescriptionWordings(db);
}

// Version 7: every SMS the program tries to send is logged with what the user was told, so
// that the clinic can see which patients were texted and why a message did not go out.
void smsLog(Database &db)
{
    db.exec(QStringLiteral("CREATE TABLE \"SMS_GECMISI\" (\"ID\" INTEGER PRIMARY KEY "
                           "AUTOINCREMENT, \"ZAMAN\" STAMP_TEXT, \"TUR\" VARCHAR(255), "
                           "\"TELEFON\" VARCHAR(255), \"MESAJ\" VARCHAR(255), \"SONUC\" "
                           "VARCHAR(255), \"HTTP_DURUM\" INTEGER)"));
    db.exec(QStringLiteral("CREATE INDEX \"ix_SMS_GECMISI_ZAMAN\" ON \"SMS_GECMISI\" (\"ZAMAN\")"));
}

// Version 8: the epicrisis's clinical follow-up and the ultrasound report's findings and notes
// are kept whole, as the examination's memos are since version 2; a patient's ultrasound
// reports (the growth chart's points) are found by an index.
void reportMemosKeptWhole(Database &db)
{
    retypeColumns(db, QStringLiteral("EPIKRIZ"), {QStringLiteral("KLINIK_IZLEM")},
                  QStringLiteral("TEXT"));
    retypeColumns(db, QStringLiteral("DETAYLI_USG"),
                  {QStringLiteral("NORMAL_BULGULAR"), QStringLiteral("ANORMAL_BULGULAR"),
                   QStringLiteral("GENEL_DEGERLENDIRME"), QStringLiteral("TAKIP_PLANI"),
                   QStringLiteral("HASTA_BILGILENDIRME"), QStringLiteral("ACIKLAMA")},
                  QStringLiteral("TEXT"));
    db.exec(QStringLiteral(
        "CREATE INDEX \"ix_DETAYLI_USG_HASTA_NO\" ON \"DETAYLI_USG\" (\"HASTA_NO\")"));
}

// Version 9: one examination record per visit. A second record under a protocol number that
// has one is refused by the database itself. Visits that already have more than one (written
// before this version) keep them; they are counted in the log.
void oneExaminationPerVisit(Database &db)
{
    const int doubled =
        db.scalar(
              QStringLiteral("SELECT count(*) FROM (SELECT PROTOKOL_NO FROM MUAYENE_TAKIP "
                             "WHERE PROTOKOL_NO <> '' GROUP BY PROTOKOL_NO HAVING count(*) > 1)"))
            .toInt();
    if (doubled > 0)
        qCWarning(lcDb) << doubled
                        << "visits already have more than one examination record; they are kept";
    const QString refusal = QStringLiteral(
        "BEGIN SELECT RAISE(ABORT, 'Bu protokol numarasıyla kayıtlı bir muayene zaten var.'); END");
    const QString exists = QStringLiteral(
        "NEW.\"PROTOKOL_NO\" <> '' AND EXISTS (SELECT 1 FROM \"MUAYENE_TAKIP\" WHERE "
        "\"PROTOKOL_NO\" = NEW.\"PROTOKOL_NO\")");
    db.exec(QStringLiteral("CREATE TRIGGER \"MUAYENE_TAKIP_tek_kayit_ekle\" BEFORE INSERT ON "
                           "\"MUAYENE_TAKIP\" WHEN %1 %2")
                .arg(exists, refusal));
    db.exec(QStringLiteral("CREATE TRIGGER \"MUAYENE_TAKIP_tek_kayit_degistir\" BEFORE UPDATE OF "
                           "\"PROTOKOL_NO\" ON \"MUAYENE_TAKIP\" WHEN NEW.\"PROTOKOL_NO\" IS NOT "
                           "OLD.\"PROTOKOL_NO\" AND %1 %2")
                .arg(exists, refusal));
}

// Version 10: a chat message records the workstation that wrote it, so that two workstations
// that use the same chat id can be told so.
void chatStation(Database &db)
{
    db.exec(QStringLiteral("ALTER TABLE \"CHAT\" ADD COLUMN \"ISTASYON\" VARCHAR(255)"));
}

// Version 11: the general summary reads its figures from totals per day, which triggers keep in
// step with every admission, examination and prescription written; filled from the rows there
// are. On both engines: a clinic on a server was made at version 10 at the earliest.
void dailyTotals(Database &db)
{
    for (const QString &statement : DailyTotals::statements(db.dialect().engine()))
        db.exec(statement);
}

// Version 12: a wrong charge or payment is cancelled by a counter-entry that names the row it
// cancels and why, at most one per row. A charge's note row names its charge; for the notes
// written before, it is the charge of the same patient, moment and description written last
// before the note (a charge writes its note right after itself). A note without such a charge
// stays unlinked and keeps being listed as it was.
void ledgerCancellations(Database &db)
{
    const bool postgres = db.dialect().engine() == SqlDialect::Engine::Postgres;
    for (const QString &column :
         {QStringLiteral("\"ISLEM_ID\" INTEGER"), QStringLiteral("\"IPTAL_EDILEN_ID\" INTEGER"),
          QStringLiteral("\"IPTAL_NEDENI\" VARCHAR(255)")}) {
        const QString statement =
            QStringLiteral("ALTER TABLE \"ODEME_CIZELGESI\" ADD COLUMN ") + column;
        db.exec(postgres ? PostgresDialect::translated(statement) : statement);
    }
    db.exec(QStringLiteral("CREATE UNIQUE INDEX \"ix_ODEME_CIZELGESI_IPTAL_EDILEN_ID\" ON "
                           "\"ODEME_CIZELGESI\" (\"IPTAL_EDILEN_ID\")"));
    db.exec(QStringLiteral(
        "UPDATE \"ODEME_CIZELGESI\" SET \"ISLEM_ID\" = (SELECT max(c.\"ID\") FROM "
        "\"ODEME_CIZELGESI\" c WHERE c.\"ISLEM_ADI\" <> '' AND c.\"HASTA_NO\" = "
        "\"ODEME_CIZELGESI\".\"HASTA_NO\" AND c.\"TARIH\" = \"ODEME_CIZELGESI\".\"TARIH\" AND "
        "c.\"ACIKLAMA\" = \"ODEME_CIZELGESI\".\"ACIKLAMA\" AND c.\"ID\" < "
        "\"ODEME_CIZELGESI\".\"ID\") "
        "WHERE (\"ISLEM_ADI\" IS NULL OR \"ISLEM_ADI\" = '') AND \"TUTAR\" IS NULL"));
}

// Version 13: prescribing warnings. A drug carries its class and what its label says of
// pregnancy; the starter list's drugs (and any of the clinic's with the same active ingredient)
// get theirs. The warnings shown while a prescription was written are kept with the doctor's
// answers.
void prescribingWarnings(Database &db)
{
    const bool postgres = db.dialect().engine() == SqlDialect::Engine::Postgres;
    const auto run = [&](const QString &statement) {
        db.exec(postgres ? PostgresDialect::translated(statement) : statement);
    };
    run(QStringLiteral("ALTER TABLE \"ilacListesi\" ADD COLUMN \"ilacSinifi\" VARCHAR(255)"));
    run(QStringLiteral("ALTER TABLE \"ilacListesi\" ADD COLUMN \"gebelikUyarisi\" INTEGER"));
    run(QStringLiteral("CREATE TABLE \"RECETE_UYARILARI\" (\"no\" INTEGER PRIMARY KEY "
                       "AUTOINCREMENT, \"ReceteKodu\" VARCHAR(255), \"ILAC_ADI\" VARCHAR(255), "
                       "\"UYARI\" TEXT, \"CEVAP\" VARCHAR(255), \"Kayit\" STAMP_TEXT)"));
    run(QStringLiteral("CREATE INDEX \"ix_RECETE_UYARILARI_ReceteKodu\" ON \"RECETE_UYARILARI\" "
                       "(\"ReceteKodu\")"));
    StarterData::classifyDrugs(db);
}

} // namespace

const QList<Step> &steps()
{
    static const QList<Step> list{
        {2, QStringLiteral("çok satırlı notlar sınırsız"), memosKeptWhole},
        {3, QStringLiteral("hasta ve muayene aramalarına dizin"), searchIndex},
        {4, QStringLiteral("tanılar Türk alfabesi sırasıyla"), diagnosesInTurkishOrder},
        {5, QStringLiteral("başlangıç ilaç listesi"), starterDrugList},
        {6, QStringLiteral("başlangıç reçete ifadeleri"), starterPrescriptionWordings},
        {7, QStringLiteral("SMS gönderim geçmişi"), smsLog},
        {8, QStringLiteral("epikriz ve USG notları sınırsız"), reportMemosKeptWhole},
        {9, QStringLiteral("her vizite tek muayene kaydı"), oneExaminationPerVisit},
        {10, QStringLiteral("mesajı yazan iş istasyonu"), chatStation},
        {11, QStringLiteral("genel özet için günlük toplamlar"), dailyTotals},
        {12, QStringLiteral("hasta çizelgesinde iptal kayıtları"), ledgerCancellations},
        {13, QStringLiteral("reçetede alerji ve gebelik uyarıları"), prescribingWarnings},
    };
    return list;
}

int latestVersion()
{
    return steps().isEmpty() ? 1 : steps().last().version;
}

void migrate(Database &db, const QList<Step> &steps)
{
    db.transaction([&] {
        // Read inside the write lock: another workstation may have migrated meanwhile.
        int version = db.dialect().schemaVersion(db).value_or(0);
        for (const Step &step : steps) {
            if (step.version <= version)
                continue;
            qCInfo(lcDb).noquote() << "migrating the database from version" << version << "to"
                                   << step.version << "(" + step.name + ")";
            step.run(db);
            db.dialect().setSchemaVersion(db, step.version);
            version = step.version;
        }
    });
}

void retypeColumns(Database &db, const QString &table, const QStringList &columns,
                   const QString &type)
{
    const QString tableSql =
        db.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"),
                  {table})
            .toString();
    if (tableSql.isEmpty())
        throw DatabaseError(QStringLiteral("Tablo bulunamadı: %1").arg(table));
    const QString rebuilt = table + QStringLiteral("_yeni");
    QString newSql = tableSql;
    for (const QString &column : columns) {
        const QRegularExpression declaration(QStringLiteral("(%1\\s+)[A-Za-z_]+(\\(\\d+\\))?")
                                                 .arg(QRegularExpression::escape(quoted(column))));
        if (!declaration.match(newSql).hasMatch())
            throw DatabaseError(
                QStringLiteral("%1 tablosunda %2 sütunu bulunamadı.").arg(table, column));
        newSql.replace(declaration, QStringLiteral("\\1") + type);
    }
    newSql.replace(
        QRegularExpression(
            QStringLiteral("^CREATE TABLE\\s+%1").arg(QRegularExpression::escape(quoted(table)))),
        QStringLiteral("CREATE TABLE ") + quoted(rebuilt));

    // Dropping the table drops its indexes and triggers (those of the search index among
    // them): they are made again for the rebuilt table.
    QStringList dependents;
    for (const QSqlRecord &dependent : db.records(
             QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') AND "
                            "tbl_name = ? AND sql IS NOT NULL"),
             {table}))
        dependents << dependent.value(0).toString();
    const QVariant counter =
        db.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {table});

    db.exec(newSql);
    db.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(quoted(rebuilt), quoted(table)));
    db.exec(QStringLiteral("DROP TABLE %1").arg(quoted(table)));
    db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(rebuilt), quoted(table)));
    for (const QString &dependent : dependents)
        db.exec(dependent);
    // Row numbers once given are never given again.
    if (counter.isValid()) {
        db.exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {table});
        db.exec(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"),
                {table, counter});
    }
}

} // namespace Migrations
