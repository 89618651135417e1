/*
 * Checks the worklist SQL that AdmissionRepository::worklistQuery builds against a fixed set of
 * seeded admissions. It also checks the waiting count, and the colours ClinicColours gives rows
 * and reads from stored service colours. addDay seeds seven admissions spread over today,
 * yesterday and eleven days back, each with its own queue number. names runs a query and keeps its
 * patient-name column in result order. Every test function builds its own ClinicFixture, so seeded
 * rows never carry over between data rows.
 */
#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "db/AdmissionRepository.h"
#include "ui/ClinicColours.h"

#include <QSqlQuery>
#include <QTest>

using View = WorklistFilter::View;
// QTest data columns and QFETCH need View registered as a metatype.
Q_DECLARE_METATYPE(View)

namespace {

// Today (2026-03-10): a waiting patient, a billed and an unbilled examination, a cancelled
// visit and a waiting control visit; yesterday an unbilled examination; eleven days ago a
// billed one.
void addDay(Database &db, const QDate &today)
{
    using ClinicRecords::AdmissionRow;
    // Each number is the fixed prefix plus the queue number. Queue 3 gives 10000000003, the only
    // number containing a 3, and the tcNo search below relies on that.
    const auto add = [&db](const QString &name, const QDate &day, const QString &status,
                           qint64 unbilled, qint64 queue) {
        AdmissionRow visit;
        visit.name = name;
        visit.tc = QStringLiteral("1000000000") + QString::number(queue);
        visit.day = day;
        visit.status = status;
        // The unbilled argument is stored as billedMarker; the rows given 1 (queues 3 and 6) are
        // the ones every billed-only view drops.
        visit.billedMarker = unbilled;
        visit.queue = queue;
        ClinicRecords::admission(db, visit);
    };
    add(QStringLiteral("AYŞE BEKLER"), today, Admission::Waiting, 0, 1);
    add(QStringLiteral("FATMA FATURALI"), today, Admission::Done, 0, 2);
    add(QStringLiteral("ZEYNEP FATURASIZ"), today, Admission::Done, 1, 3);
    add(QStringLiteral("ELİF İPTAL"), today, Admission::Cancelled, 0, 4);
    add(QStringLiteral("AYŞEGÜL KONTROL"), today, Admission::WaitingControl, 0, 5);
    add(QStringLiteral("DÜNKÜ FATURASIZ"), today.addDays(-1), Admission::Done, 1, 6);
    add(QStringLiteral("ESKİ FATURALI"), today.addDays(-11), Admission::Done, 0, 7);
}

// Column 3 of the worklist query holds the patient name. Rows are collected in the order the query
// returns them, so every comparison also checks ordering.
QStringList names(QSqlQuery query)
{
    QStringList result;
    while (query.next())
        result << query.value(3).toString();
    return result;
}

} // namespace

class TestWorklist : public QObject
{
    Q_OBJECT

private slots:
    void views_data()
    {
        QTest::addColumn<View>("view");
        QTest::addColumn<bool>("billedOnly");
        QTest::addColumn<QStringList>("expected");
        // The waiting view holds both the plain waiting visit and the waiting-control visit;
        // neither is marked unbilled, so billed-only leaves the list unchanged.
        const QStringList waiting{"AYŞE BEKLER", "AYŞEGÜL KONTROL"};
        QTest::newRow("waiting") << View::Waiting << false << waiting;
        QTest::newRow("waiting, billed only") << View::Waiting << true << waiting;
        // The expected order is the query's own, not queue order. The waiting queues 1 and 5 come
        // first, then the finished queues 2 and 3, then the cancelled queue 4; yesterday and
        // eleven days back are left out.
        QTest::newRow("all of today")
            << View::All << false
            << QStringList{"AYŞE BEKLER", "AYŞEGÜL KONTROL", "FATMA FATURALI", "ZEYNEP FATURASIZ",
                           "ELİF İPTAL"};
        QTest::newRow("all of today, billed only")
            << View::All << true
            << QStringList{"AYŞE BEKLER", "AYŞEGÜL KONTROL", "FATMA FATURALI", "ELİF İPTAL"};
        QTest::newRow("examined") << View::Examined << false
                                  << QStringList{"FATMA FATURALI", "ZEYNEP FATURASIZ"};
        QTest::newRow("examined, billed only")
            << View::Examined << true << QStringList{"FATMA FATURALI"};
        // Ten days back reaches yesterday but not eleven days ago. Yesterday's row leads, then
        // today's rows in falling queue order 5, 4, 3, 2, 1; billed-only removes queues 6 and 3.
        QTest::newRow("ten days, newest first")
            << View::LastTenDays << false
            << QStringList{"DÜNKÜ FATURASIZ",  "AYŞEGÜL KONTROL", "ELİF İPTAL",
                           "ZEYNEP FATURASIZ", "FATMA FATURALI",  "AYŞE BEKLER"};
        QTest::newRow("ten days, billed only")
            << View::LastTenDays << true
            << QStringList{"AYŞEGÜL KONTROL", "ELİF İPTAL", "FATMA FATURALI", "AYŞE BEKLER"};
    }
    void views()
    {
        QFETCH(View, view);
        QFETCH(bool, billedOnly);
        QFETCH(QStringList, expected);
        ClinicFixture clinic;
        addDay(clinic.db(), clinic.clock.today());
        WorklistFilter filter;
        filter.view = view;
        filter.billedOnly = billedOnly;
        QCOMPARE(names(clinic.db().exec(
                     AdmissionRepository(clinic.db()).worklistQuery(filter, clinic.clock.today()))),
                 expected);
    }

    // The lower-case search text matches upper-case names with Turkish dotted letters, so the name
    // search ignores case. Filters combine: the same name in the examined view finds nothing,
    // since neither match is finished.
    void dayAndSearchesNarrowTheView()
    {
        ClinicFixture clinic;
        const QDate today = clinic.clock.today();
        addDay(clinic.db(), today);
        AdmissionRepository admissions(clinic.db());
        WorklistFilter filter;
        filter.name = QStringLiteral("ayşe");
        QCOMPARE(names(clinic.db().exec(admissions.worklistQuery(filter, today))),
                 (QStringList{"AYŞE BEKLER", "AYŞEGÜL KONTROL"}));
        filter.view = View::Examined;
        QCOMPARE(names(clinic.db().exec(admissions.worklistQuery(filter, today))), QStringList{});
        filter.name.clear();
        filter.tcNo = QStringLiteral("3");
        QCOMPARE(names(clinic.db().exec(admissions.worklistQuery(filter, today))),
                 QStringList{"ZEYNEP FATURASIZ"});

        // With a day set, only yesterday's finished visit is listed, and billed-only drops it
        // because it was seeded as unbilled.
        WorklistFilter yesterday;
        yesterday.day = today.addDays(-1);
        QCOMPARE(names(clinic.db().exec(admissions.worklistQuery(yesterday, today))),
                 QStringList{"DÜNKÜ FATURASIZ"});
        yesterday.billedOnly = true;
        QCOMPARE(names(clinic.db().exec(admissions.worklistQuery(yesterday, today))),
                 QStringList{});
    }

    void waitingBadgeCountsTodaysWaitingPatients()
    {
        ClinicFixture clinic;
        AdmissionRepository admissions(clinic.db());
        QCOMPARE(admissions.waitingCountOn(clinic.clock.today()), 0);
        addDay(clinic.db(), clinic.clock.today());
        // Two of today's five rows count: the plain waiting visit and the waiting-control one.
        // Finished and cancelled visits are not counted.
        QCOMPARE(admissions.waitingCountOn(clinic.clock.today()), 2);
    }

    // Precedence as the rows trace it: a stored service colour beats the control flag, and the
    // control flag beats the status colour. With no status, no flag and no service colour, the
    // result is an invalid colour.
    void rowColours_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("control");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("colour");
        QTest::newRow("waiting") << "Bekliyor" << false << ""
                                 << "#81c261";
        QTest::newRow("done") << "Bitti" << false << ""
                              << "#00a5ff";
        QTest::newRow("not come") << "Gelmedi" << false << ""
                                  << "#ff9598";
        QTest::newRow("cancelled") << "İptal" << false << ""
                                   << "#e05a72";
        QTest::newRow("control waiting") << "Kontrol" << false << ""
                                         << "#6ab546";
        QTest::newRow("control flag is orange") << "Bitti" << true << ""
                                                << "#ff8000";
        QTest::newRow("service colour wins") << "Bitti" << true << "#112233"
                                             << "#112233";
        QTest::newRow("examination list, control") << "" << true << ""
                                                   << "#ff8000";
        QTest::newRow("examination list, plain") << "" << false << ""
                                                 << "";
    }
    void rowColours()
    {
        QFETCH(QString, status);
        QFETCH(bool, control);
        QFETCH(QString, service);
        QFETCH(QString, colour);
        const QColor shown =
            ClinicColours::visitRow(status, control, ClinicColours::parseStored(service));
        // An invalid colour is compared as an empty string, which keeps "no colour" apart from any
        // colour name.
        QCOMPARE(shown.isValid() ? shown.name() : QString(), colour);
    }

    // The hex, name, windows value and windows number rows must all read as colours, the last two
    // both as #ff8000. Empty or unrecognised text must give an invalid colour.
    void storedServiceColours_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("colour");
        QTest::newRow("hex") << "#FF8000"
                             << "#ff8000";
        QTest::newRow("name") << "red"
                              << "#ff0000";
        QTest::newRow("windows value") << "$000080FF"
                                       << "#ff8000";
        QTest::newRow("windows number") << "33023"
                                        << "#ff8000";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("unknown") << "mor-ish"
                                 << "";
    }
    void storedServiceColours()
    {
        QFETCH(QString, stored);
        QFETCH(QString, colour);
        const QColor parsed = ClinicColours::parseStored(stored);
        QCOMPARE(parsed.isValid() ? parsed.name() : QString(), colour);
        // Whatever text toStored writes, parseStored must read it back as the same colour.
        if (parsed.isValid())
            QCOMPARE(ClinicColours::parseStored(ClinicColours::toStored(parsed)), parsed);
    }
};

QTEST_GUILESS_MAIN(TestWorklist)
#include "tst_worklist.moc"
