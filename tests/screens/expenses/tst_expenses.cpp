/*
 * Tests the expense workflow, the group workflow and the expense screens against a fresh
 * ClinicFixture for each test. Each test adds rows through ExpenseRepository and then drives
 * ExpenseWorkflow or ExpenseGroupWorkflow. It checks the prompter's texts, the rows stored in
 * MasrafGiderler and the rows returned by the workflow's listing query. Dates are counted in days
 * from the fixture clock's today, and amounts are passed to Money as whole lira. The last test
 * drives the real forms with mouse clicks and key presses, and reads the figures back from the
 * widgets.
 */
#include "ClinicFixture.h"
#include "GuiTesting.h"
#include "PrintedText.h"
#include "TypeText.h"
#include "core/MoneyInput.h"
#include "core/UserSettings.h"
#include "db/ExpenseRepository.h"
#include "screens/expenses/ExpenseGroupWorkflow.h"
#include "screens/expenses/ExpenseWorkflow.h"
#include "screens/expenses/TFormMasrafGiderGrup.h"
#include "screens/expenses/TFormMasraflarGiderler.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

using GuiTesting::child;
using Field = ExpenseWorkflow::Field;

// The clinic's expenses on 10.03.2026: recording, the day's and month's figures, the filters
// with their total, the groups and the printed list.
class TestExpenses : public QObject
{
    Q_OBJECT

    ClinicFixture *m_clinic = nullptr;

    // Both helpers forward to the fixture, so every helper and test uses the same single database
    // and the fixed clock.
    Database &db() { return m_clinic->db(); }
    QDate today() const { return m_clinic->clock.today(); }

    // An expense of lira on a day, in a group when one is given.
    qint64 expense(qint64 lira, const QDate &day, std::optional<ExpenseGroup> group = {})
    {
        // The generated name is "Gider" followed by the amount, which is why the printed list
        // expects lines such as "Gider 250".
        Expense e;
        e.Tarih = day;
        e.Miktar = Money::fromLira(lira);
        e.GiderAdi = QStringLiteral("Gider %1").arg(lira);
        // The group's name and its number are both copied, so a seeded row has the same form as
        // one the workflow saves with a group.
        if (group) {
            e.GrupAdi = group->GrupAdi;
            e.GrupNo = group->no;
        }
        // The returned Kimlik lets deletingAsksFirst pick its rows and then check which row
        // remains.
        return ExpenseRepository(db()).add(e);
    }

    ExpenseGroup group(const QString &name)
    {
        // The number from addGroup is dereferenced on the assumption that the name is new. It is
        // paired with the name in the brace order that ExpenseGroup{rent.no, name} also uses
        // later.
        return {*ExpenseRepository(db()).addGroup(name), name};
    }

    // The lira amounts the list shows, newest first.
    QList<qint64> listed(const ExpenseWorkflow &workflow)
    {
        QList<qint64> amounts;
        // Miktar is stored in Money units, so each value is divided by UnitsPerLira. The integer
        // division drops any fraction, which is harmless here because the helpers only use whole
        // lira. In these tests the rows come back in reverse order of insertion: 100, 20 and 3
        // added in that order list as 3, 20, 100.
        for (const QVariantList &row : db().readRows(workflow.listing()).values)
            amounts << row.value(ExpenseRepository::Miktar).toLongLong() / Money::UnitsPerLira;
        return amounts;
    }

    QSqlRecord lastExpense()
    {
        // The row with the highest Kimlik is taken as the last saved. QList::value(0) on an empty
        // result gives an empty QSqlRecord, which the tests read as "nothing was stored".
        return db()
            .records(QStringLiteral("SELECT * FROM MasrafGiderler ORDER BY Kimlik DESC "
                                    "LIMIT 1"))
            .value(0);
    }

private slots:
    // A new fixture for each test keeps rows, settings and prompter state from leaking between
    // tests.
    void init() { m_clinic = new ClinicFixture; }

    void cleanup()
    {
        // The fixture is deleted only after the prompter reports that no question was left
        // unanswered.
        QCOMPARE(m_clinic->prompter.unansweredQuestions(), 0);
        delete m_clinic;
        m_clinic = nullptr;
    }

    void figuresCountTodayAndTheLastThirtyDays()
    {
        // The amounts sit today, thirty days back and thirty-one days back. The daily figure is
        // 100, and the monthly figure is 100 + 20 = 120, so the month reaches back exactly thirty
        // days.
        expense(100, today());
        expense(20, today().addDays(-30));
        expense(3, today().addDays(-31));
        ExpenseWorkflow workflow(m_clinic->context());
        QCOMPARE(workflow.sum(workflow.dailyFilter()), Money::fromLira(100));
        QCOMPARE(workflow.sum(workflow.monthlyFilter()), Money::fromLira(120));
        // A click on a figure lists its expenses, with their total.
        workflow.setFilter(workflow.monthlyFilter());
        QCOMPARE(listed(workflow), (QList<qint64>{20, 100}));
        QCOMPARE(workflow.shownTotal(), Money::fromLira(120));
        // Once the filter is cleared, all three rows are listed and shownTotal is an empty
        // optional, because a total is only shown while a filter is active.
        workflow.clearFilter();
        QCOMPARE(listed(workflow), (QList<qint64>{3, 20, 100}));
        QVERIFY(!workflow.shownTotal());
    }

    void periodChecks_data()
    {
        // The offsets are in days from today, and refused is the Field the workflow flags, with
        // None meaning accepted. The message is the prompter's last text, which is empty when
        // nothing was said.
        QTest::addColumn<int>("startDays");
        QTest::addColumn<int>("endDays");
        QTest::addColumn<int>("refused");
        QTest::addColumn<QString>("message");
        // Tomorrow is still accepted as both start and end; a start two days ahead is refused on
        // Start, and an end two days ahead on End.
        QTest::newRow("start tomorrow") << 1 << 1 << int(Field::None) << QString();
        QTest::newRow("start after tomorrow")
            << 2 << 1 << int(Field::Start)
            << "Başlangıç Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz.";
        QTest::newRow("end after tomorrow")
            << 0 << 2 << int(Field::End)
            << "Bitiş Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz .";
        // A start after the end is refused on the End field, not on the Start field.
        QTest::newRow("start after end")
            << 0 << -1 << int(Field::End)
            << "Başlangıç Tarihi Bitiş tarihinden sonra olamaz. Lütfen düzeltip tekrar "
               "deneyiniz .";
    }

    void periodChecks()
    {
        QFETCH(int, startDays);
        QFETCH(int, endDays);
        QFETCH(int, refused);
        QFETCH(QString, message);
        ExpenseWorkflow workflow(m_clinic->context());
        // Passing an empty group name tests the period alone.
        QCOMPARE(int(workflow.filterPeriod(today().addDays(startDays), today().addDays(endDays),
                                           QString())),
                 refused);
        QCOMPARE(m_clinic->prompter.lastText(), message);
        // A total appears only when the period is accepted.
        QCOMPARE(workflow.shownTotal().has_value(), refused == int(Field::None));
    }

    void periodAndGroupFilters()
    {
        // Three expenses fall within the last five days: one in KİRA, one in SARF and one with no
        // group. A second KİRA expense lies forty days back.
        const ExpenseGroup rent = group(QStringLiteral("KİRA"));
        const ExpenseGroup supplies = group(QStringLiteral("SARF"));
        expense(1000, today().addDays(-3), rent);
        expense(50, today().addDays(-3), supplies);
        expense(7, today().addDays(-3));
        expense(2000, today().addDays(-40), rent);
        ExpenseWorkflow workflow(m_clinic->context());

        // No group: every group, and the expenses of none.
        QCOMPARE(workflow.filterPeriod(today().addDays(-5), today(), QString()), Field::None);
        QCOMPARE(listed(workflow), (QList<qint64>{7, 50, 1000}));
        QCOMPARE(workflow.shownTotal(), Money::fromLira(1057));

        // Naming KİRA narrows the same period to that group's single row.
        QCOMPARE(workflow.filterPeriod(today().addDays(-5), today(), QStringLiteral("KİRA")),
                 Field::None);
        QCOMPARE(listed(workflow), (QList<qint64>{1000}));

        // The group chosen alone: its expenses of every date.
        workflow.filterGroup(QStringLiteral("KİRA"));
        QCOMPARE(listed(workflow), (QList<qint64>{2000, 1000}));
        QCOMPARE(workflow.shownTotal(), Money::fromLira(3000));
    }

    void savingRecordsTheExpense_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("refused");
        QTest::addColumn<QString>("message");
        // An empty amount gets its own text, while non-numeric and negative input share
        // invalidText and zero gets zeroText. A name made only of a space counts as empty.
        QTest::newRow("no amount")
            << ""
            << "Kira" << int(Field::Amount) << "LÜTFEN TUTARI BOŞ BIRAKMAYINIZ.";
        QTest::newRow("not an amount")
            << "12a"
            << "Kira" << int(Field::Amount)
            << MoneyInput::invalidText(QStringLiteral("Tutar"), QStringLiteral("12a"));
        QTest::newRow("negative") << "-500"
                                  << "Kira" << int(Field::Amount)
                                  << MoneyInput::invalidText(QStringLiteral("Tutar"),
                                                             QStringLiteral("-500"));
        QTest::newRow("zero") << "0"
                              << "Kira" << int(Field::Amount)
                              << MoneyInput::zeroText(QStringLiteral("Tutar"));
        QTest::newRow("no name") << "1500"
                                 << " " << int(Field::Name)
                                 << "LÜTFEN GİDERİN NE OLDUĞUNU BOŞ BIRAKMAYINIZ.";
        QTest::newRow("saved") << "1500"
                               << "Kira" << int(Field::None) << "YENİ GİDER BAŞARIYLA KAYDEDİLDİ.";
    }

    void savingRecordsTheExpense()
    {
        QFETCH(QString, amount);
        QFETCH(QString, name);
        QFETCH(int, refused);
        QFETCH(QString, message);
        ExpenseWorkflow workflow(m_clinic->context());
        // The daily filter is set before saving so that the final check can show a successful save
        // clears it.
        workflow.setFilter(workflow.dailyFilter());
        // The save input is given as amount, name, description and group name; the third field
        // ends up in GiderAciklamasi.
        QCOMPARE(int(workflow.save({amount, name, QStringLiteral("Mart"), QString()})), refused);
        // Exactly one prompter text is expected, so each outcome, refusal or success, is reported
        // once.
        QCOMPARE(m_clinic->prompter.texts(), QStringList(message));
        const QSqlRecord row = lastExpense();
        QCOMPARE(row.isEmpty(), refused != int(Field::None));
        if (row.isEmpty())
            return;
        // 1500 lira is compared in Money units. The date is stored in ISO form and DetayliTarih
        // holds the time of day as HH:mm:ss.
        QCOMPARE(row.value("Miktar").toLongLong(), Money::fromLira(1500).units());
        QCOMPARE(row.value("Tarih").toString(), QStringLiteral("2026-03-10"));
        QCOMPARE(row.value("DetayliTarih").toString(), QStringLiteral("10:00:00"));
        QCOMPARE(row.value("deger").toInt(), 1);
        QCOMPARE(row.value("GiderAciklamasi").toString(), QStringLiteral("Mart"));
        // Without a group: an empty name and no number, shown by every period.
        QCOMPARE(row.value("GrupAdi").toString(), QString());
        QVERIFY(row.value("GrupNo").isNull());
        QVERIFY(!workflow.shownTotal()); // the filter is gone
    }

    void groupNumberAndAccountAreRecorded_data()
    {
        // Index 0 is YAktif and indexes 1 to 5 are the five user slots; an empty string leaves a
        // slot with no flag.
        QTest::addColumn<QStringList>("activeFlags"); // YAktif, K1Aktif … K5Aktif
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        // Slots 2 and 3 are both active, yet slot 2 is expected, so the first active slot is the
        // one recorded.
        QTest::newRow("second account") << QStringList{"0", "0", "1", "1", "", ""} << "Kullanıcı 2"
                                        << "hemşire";
        // With YAktif set, Admin is recorded even though slot 2 is also active.
        QTest::newRow("admin first") << QStringList{"1", "0", "1", "", "", ""} << "Admin"
                                     << "yönetici";
        // Nobody flagged: the program's one login code is the admin account.
        QTest::newRow("none flagged") << QStringList{"0", "", "", "", "", ""} << "Admin"
                                      << "yönetici";
    }

    void groupNumberAndAccountAreRecorded()
    {
        QFETCH(QStringList, activeFlags);
        QFETCH(QString, type);
        QFETCH(QString, name);
        UserSettings &settings = m_clinic->settings();
        settings.setValue(SettingKeys::YAktif, activeFlags[0]);
        settings.setValue(SettingKeys::YkullaniciAdi, QStringLiteral("yönetici"));
        // Every slot except slot 2 is named "x", so the expected name shows exactly which slot was
        // picked.
        for (int slot = 1; slot <= 5; ++slot) {
            settings.setValue(SettingKeys::userActiveKey(slot), activeFlags[slot]);
            settings.setValue(SettingKeys::userNameKey(slot),
                              slot == 2 ? QStringLiteral("hemşire") : QStringLiteral("x"));
        }
        // KİRA is created first so that SARF's number is not the first one, which makes the GrupNo
        // check meaningful.
        group(QStringLiteral("KİRA"));
        const ExpenseGroup supplies = group(QStringLiteral("SARF"));
        ExpenseWorkflow workflow(m_clinic->context());
        QCOMPARE(workflow.save({QStringLiteral("75"), QStringLiteral("Eldiven"), QString(),
                                QStringLiteral("SARF")}),
                 Field::None);
        const QSqlRecord row = lastExpense();
        QCOMPARE(row.value("GrupAdi").toString(), QStringLiteral("SARF"));
        QCOMPARE(row.value("GrupNo").toLongLong(), supplies.no);
        QCOMPARE(row.value("KullaniciTuru").toString(), type);
        QCOMPARE(row.value("KullaniciAdi").toString(), name);
    }

    void aGroupDeletedMeanwhileIsNotRecorded()
    {
        const ExpenseGroup rent = group(QStringLiteral("KİRA"));
        // The group is removed through a second connection while this workflow still offers its
        // name, and the save must then refuse on the Group field.
        ExpenseRepository(*m_clinic->openSecondConnection()).removeGroup(rent.no);
        ExpenseWorkflow workflow(m_clinic->context());
        QCOMPARE(workflow.save({QStringLiteral("75"), QStringLiteral("Kira"), QString(),
                                QStringLiteral("KİRA")}),
                 Field::Group);
        QCOMPARE(m_clinic->prompter.lastText(),
                 QStringLiteral("\"KİRA\" grubu artık kayıtlı değil. Lütfen grubu yeniden "
                                "seçiniz."));
        QVERIFY(lastExpense().isEmpty());
    }

    void deletingAsksFirst()
    {
        const qint64 kept = expense(10, today());
        const qint64 removed = expense(20, today());
        ExpenseWorkflow workflow(m_clinic->context());
        // Two answers are queued: the first question is answered no and the second yes, so the
        // first remove returns false and deletes nothing.
        m_clinic->prompter.answer({false, true});
        QVERIFY(!workflow.remove(removed));
        QVERIFY(workflow.remove(removed));
        const auto &question = m_clinic->prompter.messages().first();
        QCOMPARE(question.text,
                 QStringLiteral("Seçili Kaydı Silmek İstediğinizden Emin misiniz ?"));
        QCOMPARE(question.title, QStringLiteral("Masraflar & Giderler"));
        QCOMPARE(listed(workflow), (QList<qint64>{10}));
        // The kept row is now the one with the highest Kimlik, which shows that only the other row
        // was deleted.
        QCOMPARE(lastExpense().value("Kimlik").toLongLong(), kept);
    }

    void groupNamesAreUniqueLetterCaseAside()
    {
        ExpenseGroupWorkflow groups(m_clinic->context());
        // The duplicate check ignores letter case, including the dotted and dotless Turkish I, and
        // a name made only of spaces is refused.
        QVERIFY(groups.add(QStringLiteral("İlaç ve Sarf")));
        QCOMPARE(m_clinic->prompter.lastText(), QStringLiteral("MASRAF GRUBU BAŞARIYLA EKLENDİ."));
        QVERIFY(!groups.add(QStringLiteral("ilaç VE sarf")));
        QCOMPARE(m_clinic->prompter.lastText(), QStringLiteral("BU GRUP ZATEN KAYITLI. "));
        QVERIFY(!groups.add(QStringLiteral("  ")));
        QCOMPARE(m_clinic->prompter.lastText(), QStringLiteral("LÜRFEN GRUP ADI GİR."));

        // A rename onto another group's name is refused; onto its own, in other letters, not.
        QVERIFY(groups.add(QStringLiteral("KİRA")));
        const ExpenseGroup rent = *ExpenseRepository(db()).groupNamed(QStringLiteral("KİRA"));
        // Renaming onto another group's name in different letters is refused, while a case-only
        // change of the group's own name is allowed.
        QVERIFY(!groups.rename(rent.no, QStringLiteral("İLAÇ VE SARF")));
        QVERIFY(groups.rename(rent.no, QStringLiteral("Kira")));
        // Filtering the listing by "i" returns both rows as a number and a name. The first group
        // in a fresh database has the number 1.
        QCOMPARE(db().readRows(groups.listing(QStringLiteral("i"))).values,
                 (QList<QVariantList>{{QVariant(qint64(1)), QStringLiteral("İlaç ve Sarf")},
                                      {QVariant(rent.no), QStringLiteral("Kira")}}));

        // Deleting a group leaves its expenses as they are.
        expense(500, today(), ExpenseGroup{rent.no, QStringLiteral("Kira")});
        // One yes is queued for the delete question. The expense keeps its GrupAdi "Kira" after
        // the group is gone.
        m_clinic->prompter.answer({true});
        QVERIFY(groups.remove(rent.no));
        QCOMPARE(m_clinic->prompter.messages().last().title, QStringLiteral("MASRAF GRUP"));
        QCOMPARE(lastExpense().value("GrupAdi").toString(), QStringLiteral("Kira"));
    }

    void theListIsPrintedWithItsTotal()
    {
        const ExpenseGroup rent = group(QStringLiteral("KİRA"));
        expense(1500, today(), rent);
        expense(250, today().addDays(-1));
        expense(9999, today().addDays(-60));
        ExpenseWorkflow workflow(m_clinic->context());
        // A seven-day period leaves out the sixty-day-old expense.
        QCOMPARE(workflow.filterPeriod(today().addDays(-7), today(), QString()), Field::None);
        const ReportDocument document = *workflow.report();
        // Detail lines are the date, the amount and the name, with the group only when one is set.
        // Amounts use a dot for thousands and a comma for decimals.
        QCOMPARE(printedLines(document, BandKind::Detail),
                 (QStringList{"09.03.2026 | 250,00 | Gider 250",
                              "10.03.2026 | 1.500,00 | Gider 1500 | KİRA"}));
        // The summary adds the two listed rows: 1500 + 250 = 1.750,00.
        QCOMPARE(printedLines(document, BandKind::Summary),
                 QStringList("TOPLAM TUTAR: | 1.750,00"));
        QVERIFY(printedLines(document, BandKind::PageFooter).first().endsWith("| * 1"));
    }

    void theScreenRecordsFiltersAndRefillsItsGroups()
    {
        // The single old expense appears in the grid at start, so the screen opens with no filter.
        expense(40, today().addDays(-40));
        TFormMasraflarGiderler screen(m_clinic->context());
        QList<ReportDocument> printed;
        // The viewer is replaced so that printed documents are collected instead of being shown.
        screen.setReportViewer([&](const ReportDocument &document) { printed << document; });
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto *grid = child<QTableView>(&screen, QStringLiteral("DBGrid1"));
        auto *group = child<QComboBox>(&screen, QStringLiteral("grup"));
        QCOMPARE(grid->model()->rowCount(), 1);

        // A group added on the group screen is offered once it closes; Esc closes it.
        QTest::mouseClick(child<QPushButton>(&screen, QStringLiteral("grupEkleButton")),
                          Qt::LeftButton);
        auto *groups = GuiTesting::topLevel<TFormMasrafGiderGrup>();
        QVERIFY(groups);
        // The expense screen stays disabled while the group screen is open. QTRY waits for Esc to
        // close the group screen and re-enable it.
        QVERIFY(!screen.isEnabled());
        typeText(child<QLineEdit>(groups, QStringLiteral("grupAdi")), QStringLiteral("KİRA"));
        QTest::mouseClick(child<QPushButton>(groups, QStringLiteral("ekleButton")), Qt::LeftButton);
        QCOMPARE(child<QTableView>(groups, QStringLiteral("DBGrid2"))->model()->rowCount(), 1);
        QTest::keyClick(groups, Qt::Key_Escape);
        QTRY_VERIFY(screen.isEnabled());
        // One group gives two combo entries, so index 1 chooses KİRA.
        QCOMPARE(group->count(), 2);

        typeText(child<QLineEdit>(&screen, QStringLiteral("giderAdi")), QStringLiteral("Kira"));
        QTest::keyClicks(child<QLineEdit>(&screen, QStringLiteral("tutar")), "12500");
        group->setCurrentIndex(1);
        QTest::mouseClick(child<QPushButton>(&screen, QStringLiteral("kaydetButton")),
                          Qt::LeftButton);
        QCOMPARE(m_clinic->prompter.lastText(), QStringLiteral("YENİ GİDER BAŞARIYLA KAYDEDİLDİ."));
        QCOMPARE(lastExpense().value("Miktar").toLongLong(), Money::fromLira(12500).units());
        // After the save the grid holds both rows, the daily figure shows today's 12.500,00, and
        // the amount field has been emptied.
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(child<QPushButton>(&screen, QStringLiteral("gunlukGider"))->text(),
                 QStringLiteral("12.500,00"));
        QCOMPARE(child<QLineEdit>(&screen, QStringLiteral("tutar"))->text(), QString());

        // The day's figure lists the day's expenses, with their total.
        auto *total = child<QLabel>(&screen, QStringLiteral("toplamGider"));
        // The total label stays hidden until a figure is clicked. The click then filters the grid
        // to today's single row and shows its total.
        QVERIFY(!total->isVisible());
        QTest::mouseClick(child<QPushButton>(&screen, QStringLiteral("gunlukGider")),
                          Qt::LeftButton);
        QCOMPARE(grid->model()->rowCount(), 1);
        QVERIFY(total->isVisible());
        QCOMPARE(total->text(), QStringLiteral("Toplam Gideriniz : 12.500,00"));
        // Printing uses the filtered list, so it has one detail line. yenileButton then drops the
        // filter, showing both rows and hiding the total.
        QTest::mouseClick(child<QPushButton>(&screen, QStringLiteral("raporlaButton")),
                          Qt::LeftButton);
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printedLines(printed[0], BandKind::Detail).size(), 1);
        QTest::mouseClick(child<QPushButton>(&screen, QStringLiteral("yenileButton")),
                          Qt::LeftButton);
        QCOMPARE(grid->model()->rowCount(), 2);
        QVERIFY(!total->isVisible());
    }
};

QTEST_MAIN(TestExpenses)
#include "tst_expenses.moc"
