/*
 * Tests the name, surname, T.C. and number searches of the patient and examination lists. Each
 * search is run two ways: through the repositories' list statements, which may use the full-text
 * tables Hastalar_arama and MUAYENE_TAKIP_arama, and as a plain query calling trcontains() on
 * every row. Both must return the same keys in the same order, and Searched ties each Field to the
 * repository's search choice and to the column the plain query tests. The seven people of
 * addPeople are built once in initTestCase and shared by the data-driven rows, while the other
 * slots build their own fixture. Those other slots check trlower(), that every write reaches the
 * index, and paging through PagedQueryModel.
 */
#include "ClinicFixture.h"
#include "db/ExaminationRepository.h"
#include "db/PagedQueryModel.h"
#include "db/PatientRepository.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// What the patient and examination lists are both searched by.
enum class Field
{
    Name,
    Surname,
    Tc,
    Number // the file number of a patient, the protocol number of an examination
};

// Pairs the repository's choice for a Field with the column the row-by-row query tests. The
// patient column is put in double quotes there; the examination column is not.
struct Searched
{
    PatientRepository::SearchColumn patients;
    QString patientColumn;
    ExaminationRepository::Search examinations;
    QString examinationColumn;
};

// Q_UNREACHABLE after the switch covers values outside the four cases, so the function needs no
// return there.
Searched searchedBy(Field field)
{
    using Column = PatientRepository::SearchColumn;
    using Search = ExaminationRepository::Search;
    switch (field) {
    case Field::Name:
        return {Column::Adi, QStringLiteral("Adi"), Search::Adi, QStringLiteral("HASTA_ADI")};
    case Field::Surname:
        return {Column::Soyadi, QStringLiteral("Soyadi"), Search::Soyadi,
                QStringLiteral("HASTA_SOYADI")};
    case Field::Tc:
        return {Column::TCNo, QStringLiteral("TCNo"), Search::TC, QStringLiteral("HASTA_TC")};
    // A number search looks at DosyaNo in the patient list and at PROTOKOL_NO in the examination
    // list. addPatient and addExamination give these the forms 1000000000 + no and 7000000000 +
    // no.
    case Field::Number:
        return {Column::DosyaNo, QStringLiteral("DosyaNo"), Search::ProtocolNo,
                QStringLiteral("PROTOKOL_NO")};
    }
    Q_UNREACHABLE();
}

// The first column of every row, as numbers.
QList<qint64> keys(QSqlQuery query)
{
    // The query is taken by value and read forward. Each first column becomes a qint64, so a NULL
    // key would read as 0.
    QList<qint64> result;
    while (query.next())
        result << query.value(0).toLongLong();
    return result;
}

// Runs the statement listQuery builds for the patient list, so the keys come back in the list's
// own order.
QList<qint64> patientsFound(Database &db, Field field, const QString &text)
{
    return keys(db.exec(PatientRepository(db).listQuery(searchedBy(field).patients, text)));
}

QList<qint64> examinationsFound(Database &db, Field field, const QString &text,
                                bool billedOnly = false)
{
    return keys(db.exec(
        ExaminationRepository(db).allQuery(searchedBy(field).examinations, text, billedOnly)));
}

// The same searches by trcontains() alone, every row tested, in the lists' orders.
QList<qint64> patientsTested(Database &db, Field field, const QString &text)
{
    // ORDER BY no is the order the patient list must match.
    return keys(db.exec(QStringLiteral("SELECT no FROM Hastalar WHERE trcontains(\"%1\", ?) "
                                       "ORDER BY no")
                            .arg(searchedBy(field).patientColumn),
                        {text}));
}

QList<qint64> examinationsTested(Database &db, Field field, const QString &text,
                                 bool billedOnly = false)
{
    // Newest day comes first, and on the same day the higher examination number first. billedOnly
    // adds FATURALI = 1, matching the billedOnly passed to allQuery.
    return keys(db.exec(QStringLiteral("SELECT MUAYENE_NO FROM MUAYENE_TAKIP WHERE "
                                       "trcontains(%1, ?) %2 ORDER BY TARIH DESC, MUAYENE_NO DESC")
                            .arg(searchedBy(field).examinationColumn,
                                 billedOnly ? QStringLiteral("AND FATURALI = 1") : QString()),
                        {text}));
}

qint64 addPatient(Database &db, const QString &name, const QString &surname, const QVariant &tc)
{
    const qint64 no = db.insert(QStringLiteral("Hastalar"), {{QStringLiteral("Adi"), name},
                                                             {QStringLiteral("Soyadi"), surname},
                                                             {QStringLiteral("TCNo"), tc}});
    // DosyaNo depends on the new no, so it is set by an update after the insert. Patient 4 gets
    // 1000000004, whose digits contain 0000004, and no other patient's do.
    db.exec(QStringLiteral("UPDATE Hastalar SET DosyaNo = 1000000000 + no WHERE no = ?"), {no});
    return no;
}

// Returns the new MUAYENE_NO. TARIH is stored as ISO date text, so text order is day order, and
// PROTOKOL_NO is 7000000000 + the patient's number, as text.
qint64 addExamination(Database &db, qint64 patientNo, const QString &name, const QString &surname,
                      const QVariant &tc, const QDate &day, bool billed)
{
    return db.insert(QStringLiteral("MUAYENE_TAKIP"),
                     {{QStringLiteral("HASTA_NO"), patientNo},
                      {QStringLiteral("HASTA_ADI"), name},
                      {QStringLiteral("HASTA_SOYADI"), surname},
                      {QStringLiteral("HASTA_TC"), tc},
                      {QStringLiteral("TARIH"), day.toString(Qt::ISODate)},
                      {QStringLiteral("FATURALI"), billed ? 1 : 0},
                      {QStringLiteral("PROTOKOL_NO"), QString::number(7000000000 + patientNo)}});
}

// Seven patients, each with one examination of the same number, on days out of that order.
void addPeople(Database &db)
{
    // tc may be null, for a patient without a T.C. number.
    struct Person
    {
        const char *name;
        const char *surname;
        const char *tc;
        int daysAgo;
    };
    // The names carry the characters a search can trip on: dotless ı and dotted İ, double quotes,
    // brackets, a colon, the word AND, a star, and an emoji that takes two UTF-16 units. Days back
    // are 3, 1, 5, 1, 6, 2 and 4, so date order differs from number order, and the second and
    // fourth people share a day.
    const Person people[] = {
        {"IŞIK", "KANDEMİR", "10000000001", 3},
        {"İNCİ", "DİLEK", "10000000002", 1},
        {"DİLEK", "ÇELİK", "20000000003", 5},
        {"AYŞE \"AY\"", "YILMAZ (KIZI)", "30000000004", 1},
        {"ZEYNEP*", "A:B AND C", "40000000005", 6},
        {"ışıl", "inan", nullptr, 2},
        {"GÜL 🌹", "KAYA", "50000000007", 4},
    };
    for (const Person &person : people) {
        const QString name = QString::fromUtf8(person.name);
        const QString surname = QString::fromUtf8(person.surname);
        // A missing T.C. becomes a null QVariant, so ışıl's TCNo and HASTA_TC are NULL rather than
        // empty.
        const QVariant tc = person.tc ? QVariant(QString::fromUtf8(person.tc)) : QVariant();
        const qint64 no = addPatient(db, name, surname, tc);
        // Patients with odd numbers get billed examinations: 1, 3, 5 and 7 of the seven.
        addExamination(db, no, name, surname, tc, QDate(2026, 3, 10).addDays(-person.daysAgo),
                       no % 2 == 1);
    }
}

// The index holds every row of its table, the columns lower-cased by trlower, and is whole.
void verifyIndexHoldsItsTable(Database &db, const QString &table, const QString &key,
                              const QStringList &columns)
{
    // A table's index is named after it with _arama added, e.g. Hastalar_arama.
    const QString index = table + QStringLiteral("_arama");
    QStringList lowered;
    for (const QString &column : columns)
        lowered << QStringLiteral("trlower(\"%1\")").arg(column);
    // Renders each row as value/null-flag cells joined by |, so a NULL ('/1') and an empty string
    // ('/0') are told apart.
    const auto rows = [&db](const QString &sql) {
        QStringList result;
        for (const QSqlRecord &record : db.records(sql)) {
            QStringList cells;
            for (int i = 0; i < record.count(); ++i)
                cells << record.value(i).toString() + u'/' +
                             QString::number(record.value(i).isNull());
            result << cells.join(u'|');
        }
        return result;
    };
    // The index's rowid must be the table's key, and each indexed column must equal trlower of the
    // table's column, row by row in key order. A missing, extra or stale entry therefore fails.
    QCOMPARE(rows(QStringLiteral("SELECT rowid, %1 FROM \"%2\" ORDER BY rowid")
                      .arg(columns.join(QStringLiteral(", ")), index)),
             rows(QStringLiteral("SELECT \"%1\", %2 FROM \"%3\" ORDER BY 1")
                      .arg(key, lowered.join(QStringLiteral(", ")), table)));
    // Then runs the full-text 'integrity-check' command, which makes SQLite report an error when
    // the index does not agree with the content it holds.
    db.exec(QStringLiteral("INSERT INTO \"%1\" (\"%1\") VALUES ('integrity-check')").arg(index));
}

void verifyIndexesHoldTheirTables(Database &db)
{
    // The key and column lists follow each index's column order, since the comparison is by
    // position.
    verifyIndexHoldsItsTable(db, QStringLiteral("Hastalar"), QStringLiteral("no"),
                             {QStringLiteral("Adi"), QStringLiteral("Soyadi"),
                              QStringLiteral("TCNo"), QStringLiteral("DosyaNo")});
    verifyIndexHoldsItsTable(db, QStringLiteral("MUAYENE_TAKIP"), QStringLiteral("MUAYENE_NO"),
                             {QStringLiteral("HASTA_ADI"), QStringLiteral("HASTA_SOYADI"),
                              QStringLiteral("HASTA_TC"), QStringLiteral("PROTOKOL_NO")});
}

} // namespace

// Lets QTest data columns and QFETCH carry a Field.
Q_DECLARE_METATYPE(Field)

class TestSearchIndex : public QObject
{
    Q_OBJECT

    // The seven people, shared by the rows of the search table.
    std::unique_ptr<ClinicFixture> m_people;

private slots:
    // Built once before the first slot. The rows of indexFindsWhatTestingEveryRowFinds only read,
    // and their one change to the index is rolled back, so every row sees the same seven people.
    void initTestCase()
    {
        m_people = std::make_unique<ClinicFixture>();
        addPeople(m_people->db());
    }
    // Drops the shared fixture after the last slot.
    void cleanupTestCase() { m_people.reset(); }

    void lowerCasesByTurkishRules_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("lowered");
        QTest::newRow("dotless I") << QVariant("IŞIK") << QVariant("ışık");
        QTest::newRow("dotted İ") << QVariant("İnci") << QVariant("inci");
        QTest::newRow("both") << QVariant("DİLEK IRMAK") << QVariant("dilek ırmak");
        QTest::newRow("empty") << QVariant("") << QVariant("");
        QTest::newRow("null") << QVariant() << QVariant();
        QTest::newRow("whole number") << QVariant(qint64(1000000001)) << QVariant("1000000001");
        QTest::newRow("fraction") << QVariant(2.5) << QVariant("2.5");
    }
    // Binds the value twice: once for the result and once for its SQLite typeof. The type must be
    // 'null' for NULL and 'text' for every other input, numbers included.
    void lowerCasesByTurkishRules()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, lowered);
        ClinicFixture clinic;
        const QSqlRecord row =
            clinic.db()
                .records(QStringLiteral("SELECT trlower(?), typeof(trlower(?))"), {value, value})
                .value(0);
        // Checking null first keeps '' and NULL apart, since both convert to an empty QString.
        QCOMPARE(row.value(0).isNull(), lowered.isNull());
        QCOMPARE(row.value(0).toString(), lowered.toString());
        QCOMPARE(row.value(1).toString(),
                 lowered.isNull() ? QStringLiteral("null") : QStringLiteral("text"));
    }

    // Both lists find through the index the rows trcontains() finds testing every row, in the
    // same order; a text of fewer than three characters is tested row by row.
    void indexFindsWhatTestingEveryRowFinds_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qint64>>("found");
        QTest::addColumn<bool>("byIndex");
        // IŞI and ışı lower to the same ışı, which both IŞIK (1) and ışıl (6) contain.
        QTest::newRow("ışı finds IŞIK") << Field::Name << "ışı" << QList<qint64>{1, 6} << true;
        QTest::newRow("IŞI finds ışıl") << Field::Name << "IŞI" << QList<qint64>{1, 6} << true;
        QTest::newRow("inc finds İNCİ") << Field::Name << "inc" << QList<qint64>{2} << true;
        QTest::newRow("İNC finds İNCİ") << Field::Name << "İNC" << QList<qint64>{2} << true;
        QTest::newRow("dil finds DİLEK") << Field::Name << "dil" << QList<qint64>{3} << true;
        // DIL lowers to dıl, which dilek, the lowered DİLEK, does not contain.
        QTest::newRow("DIL is not DİL") << Field::Name << "DIL" << QList<qint64>{} << true;
        QTest::newRow("surname column only") << Field::Surname << "DİL" << QList<qint64>{2} << true;
        QTest::newRow("quotes") << Field::Name << "\"ay\"" << QList<qint64>{4} << true;
        QTest::newRow("quote inside") << Field::Name << "e \"a" << QList<qint64>{4} << true;
        QTest::newRow("bracket") << Field::Surname << "(kı" << QList<qint64>{4} << true;
        QTest::newRow("colon") << Field::Surname << "a:b" << QList<qint64>{5} << true;
        // and is searched as text: KANDEMİR (1) contains it, and so does A:B AND C (5).
        QTest::newRow("AND is a word") << Field::Surname << "and" << QList<qint64>{1, 5} << true;
        QTest::newRow("AND in a phrase") << Field::Surname << "B AND C" << QList<qint64>{5} << true;
        QTest::newRow("star") << Field::Name << "ep*" << QList<qint64>{5} << true;
        // 'and c' sits in patient 5's surname but 'x and c' does not, so no row matches.
        QTest::newRow("last characters alone")
            << Field::Surname << "x and c" << QList<qint64>{} << true;
        // One character is below three, so the star is tested row by row and finds ZEYNEP*.
        QTest::newRow("star alone") << Field::Name << "*" << QList<qint64>{5} << false;
        QTest::newRow("two letters") << Field::Name << "ış" << QList<qint64>{1, 6} << false;
        QTest::newRow("two letters İ") << Field::Name << "İN" << QList<qint64>{2} << false;
        // The emoji takes two UTF-16 units. 'l 🌹' is three characters in four units and uses the
        // index; ' 🌹' is two characters in three units and does not. The three-character limit
        // therefore counts characters, not units.
        QTest::newRow("three characters, four units")
            << Field::Name << "l 🌹" << QList<qint64>{7} << true;
        QTest::newRow("two characters, three units")
            << Field::Name << " 🌹" << QList<qint64>{7} << false;
        // Every T.C. contains 000 except patient 6's, which is NULL.
        QTest::newRow("T.C. digits")
            << Field::Tc << "000" << QList<qint64>{1, 2, 3, 4, 5, 7} << true;
        QTest::newRow("whole T.C.") << Field::Tc << "20000000003" << QList<qint64>{3} << true;
        QTest::newRow("T.C. of nobody") << Field::Tc << "999" << QList<qint64>{} << true;
        QTest::newRow("number digits") << Field::Number << "0000004" << QList<qint64>{4} << true;
        QTest::newRow("number's two digits") << Field::Number << "06" << QList<qint64>{6} << false;
    }
    void indexFindsWhatTestingEveryRowFinds()
    {
        QFETCH(Field, field);
        QFETCH(QString, text);
        QFETCH(QList<qint64>, found);
        QFETCH(bool, byIndex);
        Database &db = m_people->db();
        const QList<qint64> patients = patientsFound(db, field, text);
        // Patients must match the expected keys in number order.
        QCOMPARE(patients, found);
        QCOMPARE(patients, patientsTested(db, field, text));
        const QList<qint64> examinations = examinationsFound(db, field, text);
        QCOMPARE(examinations, examinationsTested(db, field, text));
        // Examinations are ordered by day, so against found only their count and members are
        // checked; their order was checked against the row-by-row query.
        QCOMPARE(examinations.size(), found.size());
        for (qint64 no : found)
            QVERIFY(examinations.contains(no));
        // The billed-only lists, holding odd-numbered patients only, must agree as well.
        QCOMPARE(examinationsFound(db, field, text, true),
                 examinationsTested(db, field, text, true));

        // Without the index a search by it finds nothing; one tested row by row still finds.
        // (A server's index is part of its tables and cannot be emptied.)
        if (db.dialect().engine() != SqlDialect::Engine::Sqlite)
            return;
        // Empties both indexes inside a savepoint so the shared fixture gets them back. ROLLBACK
        // TO undoes the deletes but leaves the savepoint open, and RELEASE then ends it.
        db.exec(QStringLiteral("SAVEPOINT dizinsiz"));
        db.exec(QStringLiteral("DELETE FROM Hastalar_arama"));
        db.exec(QStringLiteral("DELETE FROM MUAYENE_TAKIP_arama"));
        const QList<qint64> patientsWithout = patientsFound(db, field, text);
        const QList<qint64> examinationsWithout = examinationsFound(db, field, text);
        db.exec(QStringLiteral("ROLLBACK TO dizinsiz"));
        db.exec(QStringLiteral("RELEASE dizinsiz"));
        // A search by the index now finds nothing, while one tested row by row finds what it found
        // before.
        QCOMPARE(patientsWithout, byIndex ? QList<qint64>{} : patients);
        QCOMPARE(examinationsWithout, byIndex ? QList<qint64>{} : examinations);
    }

    // Every write to the two tables reaches the index: a new patient and examination, a name
    // and a T.C. number corrected (and carried into the examinations), a protocol number
    // changed, a row renumbered, rows deleted.
    void indexFollowsEveryWrite()
    {
        FILE_CLINIC_ONLY();
        ClinicFixture clinic;
        Database &db = clinic.db();
        PatientRepository patients(db);
        // The seven people go in first so the new patient is one among others; 'şeg' occurs only
        // in AYŞEGÜL.
        addPeople(db);
        const qint64 no = addPatient(db, QStringLiteral("AYŞEGÜL"), QStringLiteral("TAN"),
                                     QStringLiteral("12345678901"));
        const qint64 visit =
            addExamination(db, no, QStringLiteral("AYŞEGÜL"), QStringLiteral("TAN"),
                           QStringLiteral("12345678901"), QDate(2026, 3, 9), false);
        QCOMPARE(patientsFound(db, Field::Name, "şeg"), QList<qint64>{no});
        QCOMPARE(examinationsFound(db, Field::Name, "şeg"), QList<qint64>{visit});
        verifyIndexesHoldTheirTables(db);

        // updateWithIdentity changes the name and the T.C. The searches below expect both the
        // patient row and its examination to follow.
        Patient patient = *patients.findByNo(no);
        patient.Adi = QStringLiteral("İPEK");
        patient.TCNo = QStringLiteral("98765432109");
        patients.updateWithIdentity(patient);
        QCOMPARE(patientsFound(db, Field::Name, "şeg"), QList<qint64>{});
        QCOMPARE(examinationsFound(db, Field::Name, "şeg"), QList<qint64>{});
        QCOMPARE(patientsFound(db, Field::Name, "ipe"), QList<qint64>{no});
        QCOMPARE(examinationsFound(db, Field::Name, "ipe"), QList<qint64>{visit});
        QCOMPARE(patientsFound(db, Field::Tc, "45678"), QList<qint64>{});
        QCOMPARE(examinationsFound(db, Field::Tc, "45678"), QList<qint64>{});
        QCOMPARE(patientsFound(db, Field::Tc, "65432"), QList<qint64>{no});
        QCOMPARE(examinationsFound(db, Field::Tc, "65432"), QList<qint64>{visit});

        // Only the examination's protocol number changes, so its old number, 7000000000 + no, must
        // no longer be found.
        db.exec(QStringLiteral("UPDATE MUAYENE_TAKIP SET PROTOKOL_NO = '7000099999' WHERE "
                               "MUAYENE_NO = ?"),
                {visit});
        QCOMPARE(examinationsFound(db, Field::Number, "099999"), QList<qint64>{visit});
        QCOMPARE(examinationsFound(db, Field::Number, QString::number(7000000000 + no)),
                 QList<qint64>{});

        // Renumbering the keys must move the index entries too, so the hits become 40 and 50.
        db.exec(QStringLiteral("UPDATE Hastalar SET no = 40 WHERE no = ?"), {no});
        db.exec(QStringLiteral("UPDATE MUAYENE_TAKIP SET MUAYENE_NO = 50 WHERE MUAYENE_NO = ?"),
                {visit});
        QCOMPARE(patientsFound(db, Field::Name, "ipe"), QList<qint64>{40});
        QCOMPARE(examinationsFound(db, Field::Name, "ipe"), QList<qint64>{50});
        verifyIndexesHoldTheirTables(db);

        // Deleting both rows must take their entries out, and afterwards each index must still
        // match its table.
        patients.remove(40);
        db.exec(QStringLiteral("DELETE FROM MUAYENE_TAKIP WHERE MUAYENE_NO = 50"));
        QCOMPARE(patientsFound(db, Field::Name, "ipe"), QList<qint64>{});
        QCOMPARE(examinationsFound(db, Field::Name, "ipe"), QList<qint64>{});
        verifyIndexesHoldTheirTables(db);
    }

    // A search that finds more than a screenful reads page after page as before: through the
    // index (a few hundred examinations, put in date order), and walking the list in its order
    // (over a thousand, too many to sort).
    void longListsPageAsBefore_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        // Every third name is AYŞEGÜL (i = 0, 3, … 1098), so 367 rows contain şegü, while all 1100
        // rows contain ayş.
        QTest::newRow("by the index") << "şegü" << 367;
        QTest::newRow("walking the list") << "ayş" << 1100;
    }
    void longListsPageAsBefore()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        ClinicFixture clinic;
        Database &db = clinic.db();
        // All 1100 pairs of inserts run in one transaction.
        db.transaction([&db] {
            // i * 7919 % 400 scatters the days over 400: i = 1 goes 319 days back and i = 2 goes
            // 238. The 1100 examinations therefore share days, and the number tie-break decides
            // much of the order. Examinations with even i are billed.
            for (int i = 0; i < 1100; ++i) {
                const QString name =
                    i % 3 == 0 ? QStringLiteral("AYŞEGÜL") : QStringLiteral("AYŞE");
                const qint64 no = addPatient(db, name, QString(), QVariant());
                // Days out of the order of the numbers, many on the same day.
                addExamination(db, no, name, QString(), QVariant(),
                               QDate(2026, 3, 10).addDays(-(i * 7919 % 400)), i % 2 == 0);
            }
        });
        // Reads a statement through PagedQueryModel the way a list scrolls, fetching until
        // canFetchMore is false. It then collects column 0 of every row loaded.
        const auto readWhole = [&db](const SqlStatement &statement) {
            PagedQueryModel model;
            model.setStatement(db, statement);
            while (model.canFetchMore())
                model.fetchMore();
            QList<qint64> result;
            for (int row = 0; row < model.rowCount(); ++row)
                result << model.value(row, 0).toLongLong();
            return result;
        };
        const QList<qint64> examinations = readWhole(
            ExaminationRepository(db).allQuery(ExaminationRepository::Search::Adi, text, false));
        // Count and order must both match the row-by-row query, so no page is dropped, repeated or
        // out of order.
        QCOMPARE(examinations.size(), count);
        QCOMPARE(examinations, examinationsTested(db, Field::Name, text));
        const QList<qint64> patients =
            readWhole(PatientRepository(db).listQuery(PatientRepository::SearchColumn::Adi, text));
        QCOMPARE(patients.size(), count);
        QCOMPARE(patients, patientsTested(db, Field::Name, text));
    }
};

// Runs without a GUI; the moc include is needed for the Q_OBJECT class in this .cpp file.
QTEST_GUILESS_MAIN(TestSearchIndex)
#include "tst_searchindex.moc"
