/*
 * Tests the diagnosis catalogue and the search workflow, each test against its own freshly built
 * ClinicFixture, so no test sees another's rows. The checks cover the starter ICD list a new
 * clinic gets and the searches CatalogRepository builds for each Listing. They also cover Turkish
 * ordering read from an index, and adding or favouriting codes through DiagnosisSearchWorkflow
 * with the prompter texts it shows. The last test checks the draft rows that attaching writes,
 * kept apart per workstation.
 */
#include "ClinicFixture.h"
#include "db/CatalogRepository.h"
#include "db/DiagnosisRepository.h"
#include "screens/clinical/DiagnosisSearchWorkflow.h"
#include "screens/polyclinic/ExaminationState.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using Listing = CatalogRepository::Listing;
// Registers Listing as a metatype so it can be a QTest data column and be read back with QFETCH in
// searches.
Q_DECLARE_METATYPE(Listing)

namespace {

// Collects the value at index from each row until the query runs out or limit values are taken, so
// a search can be checked on its leading rows only.
QStringList column(QSqlQuery query, int index, int limit = 1000)
{
    QStringList values;
    while (values.size() < limit && query.next())
        values << query.value(index).toString();
    return values;
}

// A patient already selected for examination; the attach test expects these number, name and
// protocol values in each draft row.
ExaminationState calledPatient()
{
    ExaminationState state;
    state.HastaSecildi = true;
    state.patientNo = 7;
    state.patientName = QStringLiteral("AYŞE YILMAZ");
    state.protocolNo = QStringLiteral("7000000003");
    return state;
}

} // namespace

class TestDiagnoses : public QObject
{
    Q_OBJECT

private slots:
    void aNewClinicHasTheStarterCatalogue()
    {
        ClinicFixture clinic;
        Database &db = clinic.db();
        QVERIFY(db.scalar(QStringLiteral("SELECT count(*) FROM ICDtaniListesi")).toInt() > 150);
        // Each LIKE pattern is a code prefix, and each needs more than five entries in the starter
        // list.
        for (const char *chapter : {"O%", "N7%", "N9%", "Z3%"})
            QVERIFY2(db.scalar(QStringLiteral("SELECT count(*) FROM ICDtaniListesi WHERE kod "
                                              "LIKE ?"),
                               {QString::fromLatin1(chapter)})
                             .toInt() > 5,
                     chapter);
        QCOMPARE(db.scalar(QStringLiteral("SELECT tanim FROM ICDtaniListesi WHERE kod = 'Z34.0'"))
                     .toString(),
                 QStringLiteral("Normal ilk gebeliğin takibi"));
        // Column 1 of a listing holds the ICD code, which is why the favourites are read from
        // index 1.
        const QStringList favourites = column(
            db.exec(CatalogRepository(db, CatalogRepository::Diagnoses).query(Listing::Favourites)),
            1);
        QVERIFY(favourites.contains(QStringLiteral("Z34.0")));
        QVERIFY(!favourites.contains(QStringLiteral("C56")));
        // The comparison yields 1 only when no code appears twice in the catalogue.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(DISTINCT kod) = count(*) FROM "
                                          "ICDtaniListesi"))
                     .toInt(),
                 1);
    }

    void searches_data()
    {
        QTest::addColumn<Listing>("listing");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("firstCodes");
        QTest::newRow("name, Turkish letters any case")
            << Listing::ByName << "GEBELİK DOĞRULANMIŞ" << QStringList{"Z32.1"};
        // An apostrophe in the search text must run as an ordinary search; the empty expectation
        // means no row at all may come back.
        QTest::newRow("name, apostrophe") << Listing::ByName << "O'" << QStringList{};
        QTest::newRow("code part, by code")
            << Listing::ByDetail << "o24." << QStringList{"O24.4", "O24.9"};
        // With no filter, rows come in catalogue order, so O00.9 precedes O00.1 rather than
        // following it.
        QTest::newRow("all, catalogue order")
            << Listing::All << "" << QStringList{"O00.9", "O00.1"};
    }
    void searches()
    {
        QFETCH(Listing, listing);
        QFETCH(QString, text);
        QFETCH(QStringList, firstCodes);
        ClinicFixture clinic;
        // The limit is the number of expected codes, so "o24." compares just its first two rows;
        // an empty expectation reads up to 1000 rows, and all of them must be absent.
        QCOMPARE(
            column(clinic.db().exec(CatalogRepository(clinic.db(), CatalogRepository::Diagnoses)
                                        .query(listing, text)),
                   1, int(firstCodes.size() ? firstCodes.size() : 1000)),
            firstCodes);
    }

    // Descriptions are listed in the Turkish alphabet's order, letter case aside.
    void descriptionsInTurkishOrder()
    {
        ClinicFixture clinic;
        CatalogRepository catalogue(clinic.db(), CatalogRepository::Diagnoses);
        for (const char *description :
             {"Ölçüm sıra", "diğer sıra", "Oğul sıra", "Çelik sıra", "Dış sıra", "cem sıra"})
            catalogue.add(QString::fromUtf8(description),
                          QStringLiteral("X%1").arg(qHash(QLatin1String(description)) % 100));
        // Letter case is ignored and Turkish letters keep their own place: c before ç, dotless ı
        // before i (so "Dış" precedes "diğer"), and o before ö.
        QCOMPARE(
            column(clinic.db().exec(catalogue.query(Listing::ByName, QStringLiteral("sıra"))), 0),
            (QStringList{"cem sıra", "Çelik sıra", "Dış sıra", "diğer sıra", "Oğul sıra",
                         "Ölçüm sıra"}));
        // Read in that order from the collated index, not sorted anew on every keystroke.
        if (clinic.db().dialect().engine() != SqlDialect::Engine::Sqlite)
            return;
        const SqlStatement byName = catalogue.query(Listing::ByName, QStringLiteral("sıra"));
        // Column 3 of SQLite's EXPLAIN QUERY PLAN is the step's text. Finding the tanim index and
        // no temporary B-tree means the rows come pre-ordered rather than sorted per search.
        const QString plan =
            column(
                clinic.db().exec(QStringLiteral("EXPLAIN QUERY PLAN ") + byName.sql, byName.params),
                3)
                .join(u'\n');
        QVERIFY2(plan.contains(QStringLiteral("ix_ICDtaniListesi_tanim")) &&
                     !plan.contains(QStringLiteral("TEMP B-TREE")),
                 qPrintable(plan));
    }

    void favouriteToggleAndOwnCodes()
    {
        ClinicFixture clinic;
        CatalogRepository catalogue(clinic.db(), CatalogRepository::Diagnoses);
        // A row with only a code set, so favori starts from its column default; two toggles must
        // give 1 and then 0.
        const qint64 empty = clinic.db().insert(QStringLiteral("ICDtaniListesi"),
                                                {{QStringLiteral("kod"), QStringLiteral("X99")}});
        const auto favourite = [&clinic](qint64 no) {
            return clinic.db().scalar(QStringLiteral("SELECT favori FROM ICDtaniListesi WHERE no "
                                                     "= ?"),
                                      {no});
        };
        catalogue.toggleFavourite(empty);
        QCOMPARE(favourite(empty).toInt(), 1);
        catalogue.toggleFavourite(empty);
        QCOMPARE(favourite(empty).toInt(), 0);

        const ExaminationState state = calledPatient();
        DiagnosisSearchWorkflow workflow(clinic.context(), state);
        // An empty code and a name of only blanks are both refused, each with its own prompter
        // text. The third call saves, and its code then appears among the favourites.
        QVERIFY(!workflow.addCode(QString(), QStringLiteral("Tanı")));
        QVERIFY(!workflow.addCode(QStringLiteral("Q99"), QStringLiteral("  ")));
        QVERIFY(workflow.addCode(QStringLiteral("Q99.1"), QStringLiteral("Kendi tanımız")));
        QCOMPARE(clinic.prompter.texts(),
                 (QStringList{QStringLiteral("ICD KODU BOŞ OLAMAZ."),
                              QStringLiteral("ICD TEŞHİS ADI BOŞ OLAMAZ."),
                              QStringLiteral("ICD-10 Bilgileri başarıyla kaydedildi.")}));
        QVERIFY(column(clinic.db().exec(catalogue.query(Listing::Favourites)), 1)
                    .contains(QStringLiteral("Q99.1")));
    }

    void attachingWritesADraftOnceAndOnlyForThisWorkstation()
    {
        ClinicFixture clinic;
        const ExaminationState state = calledPatient();
        DiagnosisSearchWorkflow workflow(clinic.context(), state);
        QVERIFY(workflow.attach(QStringLiteral("Z34.0"), QStringLiteral("Normal ilk gebelik")));
        QVERIFY(workflow.attach(QStringLiteral("O21.0"), QStringLiteral("Hiperemezis")));
        // Attaching a code already in this workstation's drafts returns false and warns instead of
        // writing a second row.
        QVERIFY(!workflow.attach(QStringLiteral("Z34.0"), QStringLiteral("Normal ilk gebelik")));
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("Girilen Tanı Teşhis Zaten Eklenmiş görünüyor. Tekrar girmenize "
                                "izin verilemiyor."));

        QSqlQuery rows =
            clinic.db().exec(QStringLiteral("SELECT * FROM gecici_ICD_MUAYENE ORDER BY nosu"));
        QVERIFY(rows.next());
        QSqlRecord first = rows.record();
        QCOMPARE(first.value("Hasta_No").toLongLong(), 7);
        QCOMPARE(first.value("Hasta_AdiSoyadi").toString(), QStringLiteral("AYŞE YILMAZ"));
        QCOMPARE(first.value("PROTOKOL_NO").toString(), QStringLiteral("7000000003"));
        QCOMPARE(first.value("Yeni").toInt(), 1);
        // Muayene_No counts attachments in order, 0 for the first draft and 1 for the second;
        // Kayit is the fixture clock's moment.
        QCOMPARE(first.value("Muayene_No").toInt(), 0);
        QCOMPARE(first.value("Kayit").toString(), QStringLiteral("2026-03-10T10:00:00"));
        QVERIFY(rows.next());
        QCOMPARE(rows.record().value("Muayene_No").toInt(), 1);

        // Another workstation examining at the same time has drafts of its own.
        DiagnosisRepository other(clinic.db(), QStringLiteral("DOKTOR-2/zeynep"));
        QCOMPARE(other.draftCount(), 0);
        QVERIFY(!other.draftHasCode(QStringLiteral("Z34.0")));
        other.clearDrafts();
        QCOMPARE(DiagnosisRepository(clinic.db(), clinic.context().workstationId).draftCount(), 2);
    }
};

QTEST_GUILESS_MAIN(TestDiagnoses)
#include "tst_diagnoses.moc"
