#include "ClinicFixture.h"
#include "app/IntegrityCheck.h"
#include "db/QuickCheckRecord.h"

#include <QTest>

// The start-up check of the clinic database: once a day per clinic, again after an unclean stop
// or while the file was last found damaged.
class TestIntegrityCheck : public QObject
{
    Q_OBJECT

    ClinicFixture *m_clinic = nullptr;

    bool passedToday()
    {
        return QuickCheckRecord(m_clinic->db()).passedOn(m_clinic->clock.today());
    }

private slots:
    void init() { m_clinic = new ClinicFixture; }

    void cleanup()
    {
        delete m_clinic;
        m_clinic = nullptr;
    }

    void checksOnceADay()
    {
        ClinicContext &ctx = m_clinic->context();
        QVERIFY(IntegrityCheck::due(ctx, false));
        IntegrityCheck::startInBackground(ctx, false);
        QTRY_VERIFY(passedToday());

        // A second start the same day leaves the file alone, unless the last run ended badly.
        QVERIFY(!IntegrityCheck::due(ctx, false));
        QVERIFY(IntegrityCheck::due(ctx, true));
        m_clinic->clock.set(m_clinic->clock.now().addDays(1).addSecs(-10 * 3600));
        QVERIFY(IntegrityCheck::due(ctx, false));
        IntegrityCheck::startInBackground(ctx, false);
        QTRY_VERIFY(passedToday());
    }

    // A check that found damage is run again at the next start, the same day too.
    void damageFoundIsCheckedAgain()
    {
        ClinicContext &ctx = m_clinic->context();
        QuickCheckRecord(m_clinic->db()).store(m_clinic->clock.now(), QStringLiteral("bozuk"));
        QVERIFY(!passedToday());
        QVERIFY(IntegrityCheck::due(ctx, false));
        QuickCheckRecord(m_clinic->db()).store(m_clinic->clock.now(), QString());
        QVERIFY(!IntegrityCheck::due(ctx, false));
    }
};

QTEST_MAIN(TestIntegrityCheck)
#include "tst_integritycheck.moc"
