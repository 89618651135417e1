#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "GuiTesting.h"
#include "Screenshots.h"
#include "TypeText.h"
#include "tools/protokol/ProtocolToolWindow.h"
#include "ui/TypedDateTimeEdit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// The protocol number tool on a clinic whose visit 7000000001 has an examination, three
// diagnoses and a prescription of two lines; visit 7000000002 waits in the queue.
using GuiTesting::child;
using GuiTesting::doubleClickRow;

namespace {

const QString OldNo = QStringLiteral("7000000001");

int rowsWith(Database &db, const char *table, const QString &protocolNo)
{
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE PROTOKOL_NO = ?")
                    .arg(QLatin1String(table)),
                {protocolNo})
        .toInt();
}

} // namespace

class TestProtocolChange : public QObject
{
    Q_OBJECT

    ClinicFixture *m_clinic = nullptr;
    ProtocolToolWindow *m_window = nullptr;

    Database &db() { return m_clinic->db(); }

    // The patient found by name, her examination chosen, the new number typed.
    void choose(const QString &newNo)
    {
        auto *name = child<QLineEdit>(m_window, QStringLiteral("Edit2"));
        name->setFocus();
        typeText(name, QStringLiteral("ayş"));
        auto *patients = child<QTableView>(m_window, QStringLiteral("DBGrid1"));
        QCOMPARE(patients->model()->rowCount(), 1);
        doubleClickRow(patients, 0, 2);
        QVERIFY(!patients->isEnabled());
        auto *examinations = child<QTableView>(m_window, QStringLiteral("DBGrid2"));
        QCOMPARE(examinations->model()->rowCount(), 1);
        doubleClickRow(examinations, 0, 3);
        QVERIFY(!examinations->isEnabled());
        auto *number = child<QLineEdit>(m_window, QStringLiteral("Edit6"));
        QCOMPARE(number->text(), OldNo);
        QCOMPARE(child<DateEdit>(m_window, QStringLiteral("DateTimePicker1"))->date(),
                 QDate(2026, 3, 10));
        number->setText(newNo);
    }

    void change() { child<QPushButton>(m_window, QStringLiteral("kaydetButton"))->click(); }

private slots:
    void init()
    {
        m_clinic = new ClinicFixture;
        const ClinicRecords::AdmissionRow visit =
            ClinicRecords::waitingVisit(db(), m_clinic->clock.today());
        db().exec(QStringLiteral("UPDATE Randevu SET Sonuc = 'Bitti', Kabul = '1', FATURALI = 1"));
        ClinicRecords::examination(db(), {{QStringLiteral("HASTA_NO"), visit.patientNo},
                                          {QStringLiteral("HASTA_ADI"), QStringLiteral("AYŞE")},
                                          {QStringLiteral("TARIH"), QStringLiteral("2026-03-10")},
                                          {QStringLiteral("PROTOKOL_NO"), OldNo},
                                          {QStringLiteral("FATURALI"), 0}});
        for (const char *code : {"O21.0", "O26.8", "Z34.0"})
            db().insert(QStringLiteral("ICD_MUAYENE"),
                        {{QStringLiteral("ICD_kodu"), QLatin1String(code)},
                         {QStringLiteral("Hasta_No"), visit.patientNo},
                         {QStringLiteral("PROTOKOL_NO"), OldNo}});
        db().insert(QStringLiteral("ANA_Receteler"), {{QStringLiteral("PROTOKOL_NO"), OldNo}});
        for (int line = 0; line < 2; ++line)
            db().insert(QStringLiteral("Receteler"), {{QStringLiteral("PROTOKOL_NO"), OldNo}});
        ClinicRecords::AdmissionRow waiting = visit;
        waiting.protocolNo = QStringLiteral("7000000002");
        ClinicRecords::admission(db(), waiting);
        m_window = new ProtocolToolWindow(db(), m_clinic->prompter);
        m_window->show();
    }

    void cleanup()
    {
        delete m_window;
        delete m_clinic;
    }

    // Every record of the visit moves, on Yes the examination is billed and its admission so.
    void visitMovesWhole()
    {
        choose(QStringLiteral("7000000099"));
        child<DateEdit>(m_window, QStringLiteral("DateTimePicker1"))->setDate(QDate(2026, 3, 12));
        m_clinic->prompter.answer({true, true});
        change();
        const QStringList told = m_clinic->prompter.texts();
        QVERIFY2(told.first().contains(QStringLiteral("ICD_MUAYENE: 3 kayıt\nRandevu: 1 kayıt\n"
                                                      "ANA_Receteler: 1 kayıt\nReceteler: 2 "
                                                      "kayıt")),
                 qPrintable(told.first()));
        QCOMPARE(told.mid(1), (QStringList{"HASTA FATURALI OLARAK KAYDEDİLSİN Mİ ?",
                                           "İŞLEMİNİZİ BAŞARIYLA GERÇEKLEŞTRİDİK."}));
        const QString newNo = QStringLiteral("7000000099");
        for (const auto &[table, rows] :
             {std::pair{"MUAYENE_TAKIP", 1}, std::pair{"ICD_MUAYENE", 3}, std::pair{"Randevu", 1},
              std::pair{"ANA_Receteler", 1}, std::pair{"Receteler", 2}, std::pair{"EPIKRIZ", 0},
              std::pair{"MuayeneResimleri", 0}, std::pair{"HastaBelgeleri", 0}}) {
            QCOMPARE(rowsWith(db(), table, newNo), rows);
            QCOMPARE(rowsWith(db(), table, OldNo), 0);
        }
        QCOMPARE(db().scalar(QStringLiteral("SELECT FATURALI || ' ' || TARIH FROM MUAYENE_TAKIP"))
                     .toString(),
                 QStringLiteral("1 2026-03-12"));
        QCOMPARE(db().scalar(QStringLiteral("SELECT FATURALI || ' ' || Tarih FROM Randevu WHERE "
                                            "PROTOKOL_NO = '7000000099'"))
                     .toString(),
                 QStringLiteral("0 2026-03-12"));
        // Cleared for the next change.
        QVERIFY(child<QTableView>(m_window, QStringLiteral("DBGrid1"))->isEnabled());
        QCOMPARE(child<QTableView>(m_window, QStringLiteral("DBGrid2"))->model()->rowCount(), 0);
    }

    void notBilledKeepsTheExaminationsMark()
    {
        choose(QStringLiteral("7000000099"));
        m_clinic->prompter.answer({true, false});
        change();
        QCOMPARE(db().scalar(QStringLiteral("SELECT FATURALI FROM MUAYENE_TAKIP")).toInt(), 0);
    }

    void numbersThatWouldMergeVisitsAreRefused_data()
    {
        QTest::addColumn<QString>("newNo");
        QTest::addColumn<QString>("told");
        QTest::newRow("empty") << ""
                               << "Lütfen yeni protokol numarasını giriniz.";
        QTest::newRow("the same") << OldNo << "Yeni protokol numarası şimdikiyle aynı";
        QTest::newRow("another visit's") << "7000000002"
                                         << "7000000002 protokol numarası başka bir muayenede";
    }
    void numbersThatWouldMergeVisitsAreRefused()
    {
        QFETCH(QString, newNo);
        QFETCH(QString, told);
        choose(newNo);
        change();
        QVERIFY2(m_clinic->prompter.lastText().startsWith(told),
                 qPrintable(m_clinic->prompter.lastText()));
        QCOMPARE(rowsWith(db(), "ICD_MUAYENE", OldNo), 3);
    }

    void nothingChosenNothingChanged()
    {
        child<QLineEdit>(m_window, QStringLiteral("Edit6"))->setText(QStringLiteral("7000000099"));
        change();
        QVERIFY(m_clinic->prompter.lastText().startsWith(QStringLiteral("Lütfen önce listeden")));
        QCOMPARE(rowsWith(db(), "MUAYENE_TAKIP", OldNo), 1);
    }

    // A write that fails at the last table leaves every table as it was.
    void failureChangesNothing()
    {
        db().insert(QStringLiteral("HastaBelgeleri"), {{QStringLiteral("PROTOKOL_NO"), OldNo}});
        TestSql::failWrites(db(), QStringLiteral("BEFORE UPDATE"), QStringLiteral("HastaBelgeleri"),
                            QStringLiteral("disk dolu"));
        choose(QStringLiteral("7000000099"));
        m_clinic->prompter.answer({true, true});
        change();
        QVERIFY(m_clinic->prompter.lastText().startsWith(
            QStringLiteral("Protokol numarası değiştirilemedi; hiçbir kayıt değişmedi: ")));
        for (const char *table : {"MUAYENE_TAKIP", "ICD_MUAYENE", "Randevu", "Receteler"})
            QCOMPARE(rowsWith(db(), table, QStringLiteral("7000000099")), 0);
    }

    void numberBoxTakesDigitsOnly()
    {
        auto *number = child<QLineEdit>(m_window, QStringLiteral("Edit6"));
        number->setFocus();
        QTest::keyClicks(number, QStringLiteral("70a0-1"));
        QCOMPARE(number->text(), QStringLiteral("7001"));
        saveScreenshot(m_window, QStringLiteral("protokol-degistirme"));
    }
};

QTEST_MAIN(TestProtocolChange)
#include "tst_protocolchange.moc"
