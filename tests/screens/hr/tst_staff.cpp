/*
 * Tests StaffWorkflow, StaffRepository and the human resources form against a fresh ClinicFixture
 * for each test. Members and payments are added through the repository or the workflow, then the
 * rows in Personel, PersonelOdemeler and PersonelDosyalari are checked, along with the prompter's
 * texts and the printed report lines. Amounts are entered as Turkish-format text and stored as
 * Money units. netText gives the net shown while amounts are typed. Document tests write files
 * into the fixture's folder, queue answers for its file chooser, and check the copies under
 * BELGE/PERSONEL and what the fixture's shell was asked to open.
 */
#include "ClinicFixture.h"
#include "GuiTesting.h"
#include "PrintedText.h"
#include "TypeText.h"
#include "core/MoneyInput.h"
#include "db/StaffRepository.h"
#include "screens/hr/StaffWorkflow.h"
#include "screens/hr/TFormInsanKaynaklari.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using GuiTesting::child;
using Register = StaffRepository::Register;

namespace {

// The lines live at file scope because a QtMessageHandler is a plain function pointer and cannot
// capture a test object. keepLog appends each message whatever its type.
QStringList loggedLines;

void keepLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    loggedLines << message;
}

} // namespace

// The human resources screen: staff, salary payments with their net, documents copied into
// the clinic folder, the lists' filters and the printed lists.
class TestStaff : public QObject
{
    Q_OBJECT

    ClinicFixture *m_clinic = nullptr;

    Database &db() { return m_clinic->db(); }
    // Each call builds a new StaffWorkflow, so a test that chooses and then saves a document keeps
    // a single instance across both steps.
    StaffWorkflow workflow() { return StaffWorkflow(m_clinic->context()); }

    // The default start date is the reference point for the listing's date filter in the listing
    // test.
    qint64 member(const QString &name, const QDate &start = QDate(2026, 3, 1))
    {
        StaffMember m;
        m.AdiSoyadi = name;
        m.BaslamaTarihi = start;
        return StaffRepository(db()).addMember(m);
    }

    void payment(const QString &name, const QDate &day, const QString &total,
                 const QString &deduction)
    {
        // A QVERIFY failure here returns only from this helper. The test is marked failed, but its
        // remaining lines still run.
        QVERIFY(workflow().addPayment(
            {name, QStringLiteral("NAKİT"), day, QString(), total, deduction, QString()}));
    }

    // The first column of a register's list.
    QStringList listed(Register which, const StaffRepository::Filter &filter)
    {
        // For the member register, the first column is the start date in dd.MM.yyyy form, as the
        // expectations show.
        QStringList first;
        for (const QVariantList &row :
             db().readRows(StaffRepository(db()).listing(which, filter)).values)
            first << row.value(0).toString();
        return first;
    }

    // A file to choose as a scanned document.
    QString scan(const QString &name)
    {
        // The file begins with a PDF header. The path is returned even if the open fails, and the
        // copy-fails case relies on choosing a path that was never written.
        const QString path = QDir(m_clinic->folder()).filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("%PDF-1.4 tarama");
        return path;
    }

private slots:
    void init() { m_clinic = new ClinicFixture; }

    void cleanup()
    {
        // The fixture is deleted only after the prompter reports that no question was left
        // unanswered.
        QCOMPARE(m_clinic->prompter.unansweredQuestions(), 0);
        delete m_clinic;
        m_clinic = nullptr;
    }

    void netPaid_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("deduction");
        QTest::addColumn<QString>("net");
        // netText subtracts the deduction from the total, treating an empty side as zero: an empty
        // total with 1500 deducted gives -1.500,00.
        QTest::newRow("both") << "10000"
                              << "1500"
                              << "8.500,00";
        QTest::newRow("no deduction") << "10000"
                                      << ""
                                      << "10.000,00";
        QTest::newRow("no total") << ""
                                  << "1500"
                                  << "-1.500,00";
        // Decimals keep their cents: 10.000,50 − 0,25 = 10.000,25.
        QTest::newRow("decimals") << "10.000,50"
                                  << "0,25"
                                  << "10.000,25";
        // When both sides are empty, or either side is not an amount, the net is empty rather than
        // a number.
        QTest::newRow("neither") << ""
                                 << ""
                                 << "";
        QTest::newRow("not an amount") << "10000"
                                       << "15oo"
                                       << "";
    }

    void netPaid()
    {
        QFETCH(QString, total);
        QFETCH(QString, deduction);
        QFETCH(QString, net);
        QCOMPARE(StaffWorkflow::netText(total, deduction), net);
    }

    void paymentStoresExactAmounts()
    {
        // A payment of 10000 with 1500 deducted stores all three amounts in units, with 8500 as
        // the net, and the date as dd.MM.yyyy text.
        const qint64 no = member(QStringLiteral("AYŞE KAYA"));
        payment(QStringLiteral("AYŞE KAYA"), QDate(2026, 3, 5), QStringLiteral("10000"),
                QStringLiteral("1500"));
        QCOMPARE(m_clinic->prompter.lastText(),
                 QStringLiteral("Personel Ödemesi Başarıyla Alındı ve Kaydedildi.."));
        const QSqlRecord row =
            db().records(QStringLiteral("SELECT * FROM PersonelOdemeler")).value(0);
        QCOMPARE(row.value("PersonelNo").toString(), QString::number(no));
        QCOMPARE(row.value("ToplamTutar").toLongLong(), Money::fromLira(10000).units());
        QCOMPARE(row.value("Vergi").toLongLong(), Money::fromLira(1500).units());
        QCOMPARE(row.value("NetOdenen").toLongLong(), Money::fromLira(8500).units());
        QCOMPARE(row.value("OdenenTarih").toString(), QStringLiteral("05.03.2026"));
        // Kayiteden is Admin under the fixture's default settings.
        QCOMPARE(row.value("Kayiteden").toString(), QStringLiteral("Admin"));

        // A slip in an amount is named, and nothing is stored.
        QVERIFY(!workflow().addPayment({QStringLiteral("AYŞE KAYA"), QStringLiteral("NAKİT"),
                                        QDate(2026, 3, 5), QString(), QStringLiteral("10.000,5O"),
                                        QString(), QString()}));
        QCOMPARE(
            m_clinic->prompter.lastText(),
            MoneyInput::invalidText(QStringLiteral("Toplam Ödenen"), QStringLiteral("10.000,5O")));
        QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM PersonelOdemeler")).toInt(), 1);
    }

    // A salary payment pays something of a type, never a negative amount; nothing is stored.
    void paymentRefusals_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("deduction");
        QTest::addColumn<QString>("message");
        const QString cash = QStringLiteral("NAKİT");
        QTest::newRow("negative") << cash << "-5000"
                                  << ""
                                  << MoneyInput::invalidText(QStringLiteral("Toplam Ödenen"),
                                                             QStringLiteral("-5000"));
        // The type is checked before the amount: with everything empty, the type message is the
        // one shown.
        QTest::newRow("nothing at all") << ""
                                        << ""
                                        << "" << QStringLiteral("Lütfen Ödeme Tipi Seçiniz.");
        // An empty total is reported as zero, not as invalid.
        QTest::newRow("no amount") << cash << ""
                                   << "" << MoneyInput::zeroText(QStringLiteral("Toplam Ödenen"));
        QTest::newRow("zero") << cash << "0,00"
                              << "" << MoneyInput::zeroText(QStringLiteral("Toplam Ödenen"));
        // A deduction larger than the total is refused even though both amounts parse.
        QTest::newRow("deduction above the total")
            << cash << "1.000"
            << "1.500" << QStringLiteral("Kesinti, Toplam Ödenen tutardan büyük olamaz.");
        QTest::newRow("negative deduction")
            << cash << "1.000"
            << "-100" << MoneyInput::invalidText(QStringLiteral("Kesinti"), QStringLiteral("-100"));
    }
    void paymentRefusals()
    {
        QFETCH(QString, type);
        QFETCH(QString, total);
        QFETCH(QString, deduction);
        QFETCH(QString, message);
        member(QStringLiteral("AYŞE KAYA"));
        QVERIFY(!workflow().addPayment({QStringLiteral("AYŞE KAYA"), type, QDate(2026, 3, 5),
                                        QString(), total, deduction, QString()}));
        QCOMPARE(m_clinic->prompter.lastText(), message);
        QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM PersonelOdemeler")).toInt(), 0);
    }

    // A record must be findable again by its name; numbers are kept in their one form.
    void memberChecks()
    {
        StaffMember nobody;
        nobody.tel1 = QStringLiteral("0532 111 22 33");
        // A name is required even when a phone number is given.
        QVERIFY(!workflow().addMember(nobody));
        QCOMPARE(m_clinic->prompter.lastText(),
                 QStringLiteral("Lütfen Personelin Adını Soyadını Giriniz."));
        StaffMember ayse;
        ayse.AdiSoyadi = QStringLiteral("AYŞE KAYA");
        ayse.tel1 = QStringLiteral("0532 111");
        QVERIFY(!workflow().addMember(ayse));
        // A short number is refused with a message that begins by naming the field and the typed
        // text, and no row is stored.
        QVERIFY2(m_clinic->prompter.lastText().startsWith(
                     QStringLiteral("TELEFON 1 olarak yazılan \"0532 111\" eksik.")),
                 qPrintable(m_clinic->prompter.lastText()));
        QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM Personel")).toInt(), 0);
        // Numbers with a country code, spaces, parentheses or dashes are stored as eleven digits
        // beginning with 0.
        ayse.tel1 = QStringLiteral("+90 532 111 22 33");
        ayse.tel2 = QStringLiteral("(0212) 123-45-67");
        QVERIFY(workflow().addMember(ayse));
        const QSqlRecord row =
            db().records(QStringLiteral("SELECT tel1, tel2 FROM Personel")).value(0);
        QCOMPARE(row.value(0).toString(), QStringLiteral("05321112233"));
        QCOMPARE(row.value(1).toString(), QStringLiteral("02121234567"));
    }

    void dateFiltersCompareDatesAcrossTheYear()
    {
        member(QStringLiteral("AYŞE KAYA"));
        // The payments fall on both sides of a year end, so the filter must compare real dates:
        // dd.MM.yyyy text would sort by day first.
        payment(QStringLiteral("AYŞE KAYA"), QDate(2026, 12, 20), QStringLiteral("100"), {});
        payment(QStringLiteral("AYŞE KAYA"), QDate(2027, 1, 5), QStringLiteral("200"), {});
        payment(QStringLiteral("AYŞE KAYA"), QDate(2027, 2, 1), QStringLiteral("300"), {});
        const auto paidOn = [&](const QDate &from, const QDate &to) {
            QStringList days;
            for (const StaffPayment &p :
                 StaffRepository(db()).payments({QString(), false, from, to}))
                days << p.OdenenTarih.toString(QStringLiteral("dd.MM.yyyy"));
            return days;
        };
        QCOMPARE(paidOn(QDate(2026, 12, 15), QDate(2027, 1, 10)),
                 (QStringList{"20.12.2026", "05.01.2027"}));
        QCOMPARE(paidOn(QDate(2027, 1, 1), QDate(2027, 1, 31)), QStringList{"05.01.2027"});
        // A range that starts the day after the December payment and ends at year end finds
        // nothing.
        QCOMPARE(paidOn(QDate(2026, 12, 21), QDate(2026, 12, 31)), QStringList());
    }

    void listsSearchByNameAndOfferEachNameOnce()
    {
        member(QStringLiteral("İLKNUR ŞAHİN"), QDate(2025, 12, 1));
        member(QStringLiteral("AYŞE KAYA"), QDate(2026, 1, 10));
        // The same name is added twice, yet memberNames lists it once, and the later-added name
        // comes first, so the order is not insertion order.
        member(QStringLiteral("AYŞE KAYA"), QDate(2026, 2, 10));
        QCOMPARE(workflow().memberNames(), (QStringList{"AYŞE KAYA", "İLKNUR ŞAHİN"}));
        // A lower-case search finds an upper-case name that starts with the dotted İ.
        QCOMPARE(listed(Register::Members, {QStringLiteral("ilknur"), false, {}, {}}),
                 QStringList("01.12.2025"));
        // The from-date filter drops the member who started before it.
        QCOMPARE(listed(Register::Members, {QString(), false, QDate(2026, 1, 1), {}}),
                 (QStringList{"10.01.2026", "10.02.2026"}));
    }

    void documentsAreCopiedIntoTheClinicFolder()
    {
        member(QStringLiteral("AYŞE KAYA"));
        const StaffWorkflow::DocumentInput contract{
            QStringLiteral("AYŞE KAYA"), QStringLiteral("SÖZLEŞME"),
            QStringLiteral("İş sözleşmesi"), QDate(2026, 3, 1)};
        const QString chosen = scan(QStringLiteral("scan.pdf"));
        // Two chooser answers are queued, one for each chooseDocument call.
        m_clinic->choosers.answers = {chosen, chosen};
        StaffWorkflow staff = workflow();
        // chooseDocument returns the chosen path and names the destination folder with native
        // separators, but it copies nothing yet.
        const std::optional<QString> first = staff.chooseDocument(contract);
        QCOMPARE(first, std::optional<QString>(chosen));
        const QString folder = QDir(m_clinic->folder()).filePath(QStringLiteral("BELGE/PERSONEL"));
        QVERIFY(m_clinic->prompter.lastText().startsWith(
            QStringLiteral("Belgeniz seçildi.\r %1 klasörüne")
                .arg(QDir::toNativeSeparators(folder))));
        // Copied only as its row is saved.
        QVERIFY(!QFileInfo::exists(folder));
        // saveDocument copies the file as the document name plus the source's extension.
        QVERIFY(staff.saveDocument(contract, first));
        QCOMPARE(m_clinic->prompter.lastText(),
                 QStringLiteral("Veritabanına başarıyla kaydedildi. "));
        const QString copy = QDir(folder).filePath(QStringLiteral("SÖZLEŞME.pdf"));
        QVERIFY(QFile::exists(copy));

        // A second SÖZLEŞME never replaces the first one's file.
        QVERIFY(staff.saveDocument(contract, staff.chooseDocument(contract)));
        QVERIFY2(m_clinic->prompter.lastText().endsWith(
                     QStringLiteral("\"SÖZLEŞME (2).pdf\" adıyla kaydedildi.")),
                 qPrintable(m_clinic->prompter.lastText()));
        const QString second = QDir(folder).filePath(QStringLiteral("SÖZLEŞME (2).pdf"));
        QVERIFY(QFile::exists(second));

        // The list opens the copy, and deleting the row deletes it.
        QVariantList row;
        // In the documents listing, column 4 holds the folder-relative path and column 5 the row
        // number that remove takes.
        for (const QVariantList &listed :
             db().readRows(StaffRepository(db()).listing(Register::Documents, {})).values)
            if (listed.value(4) == QStringLiteral("BELGE/PERSONEL/SÖZLEŞME.pdf"))
                row = listed;
        QVERIFY(!row.isEmpty());
        // The shell receives the full path of the copy, not the relative one.
        staff.openDocument(row.value(4).toString());
        QCOMPARE(m_clinic->shell.opened, QStringList(copy));
        // After the yes answer, remove deletes the row and its copy but leaves the "(2)" file in
        // place.
        m_clinic->prompter.answer({true});
        QVERIFY(
            staff.remove(Register::Documents, row.value(5).toLongLong(), row.value(4).toString()));
        QCOMPARE(m_clinic->prompter.lastText(),
                 QDir::toNativeSeparators(copy) + QStringLiteral(" başarıyla silindi."));
        QVERIFY(!QFile::exists(copy));
        QVERIFY(QFile::exists(second));
    }

    // A document row naming a file outside the clinic's attachment folders loses only the row.
    void deletingADocumentKeepsAFileOutsideItsFolder()
    {
        // The file sits in the clinic folder itself, not under an attachment folder. Removing its
        // row keeps the file and says so.
        const QString outside = scan(QStringLiteral("notlar.txt"));
        StaffDocument document;
        document.CalisanAdi = QStringLiteral("AYŞE KAYA");
        document.DosyaAdi = QStringLiteral("eski");
        document.DosyaKonumu = outside;
        const qint64 no = StaffRepository(db()).addDocument(document);
        m_clinic->prompter.answer({true});
        QVERIFY(workflow().remove(Register::Documents, no, outside));
        QCOMPARE(m_clinic->prompter.lastText(),
                 QDir::toNativeSeparators(outside) +
                     QStringLiteral(" klinik klasörünün ek klasörlerinde olmadığından silinmedi; "
                                    "yalnız kayıt silindi."));
        QVERIFY(QFile::exists(outside));
        QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM PersonelDosyalari")).toInt(), 0);
    }

    void documentRefusals_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("message");
        // The cases are: no member, no name, a name with path separators refused with the list of
        // forbidden characters, and a chosen file that does not exist.
        QTest::newRow("no member") << ""
                                   << "SÖZLEŞME"
                                   << "scan.pdf"
                                   << "Lütfen Personel Seçiniz";
        QTest::newRow("no name") << "AYŞE KAYA"
                                 << ""
                                 << "scan.pdf"
                                 << "Lütfen Belge Adı Giriniz.";
        QTest::newRow("leaves the folder")
            << "AYŞE KAYA"
            << "../../SÖZLEŞME"
            << "scan.pdf"
            << "Dosya adında / \\ < > : \" | ? * işaretleri ve kontrol karakterleri "
               "kullanılamaz. Lütfen başka bir ad giriniz.";
        QTest::newRow("copy fails") << "AYŞE KAYA"
                                    << "SÖZLEŞME"
                                    << "yok.pdf"
                                    << "";
    }

    void documentRefusals()
    {
        QFETCH(QString, owner);
        QFETCH(QString, name);
        QFETCH(QString, chosen);
        QFETCH(QString, message);
        scan(QStringLiteral("scan.pdf"));
        m_clinic->choosers.answers = {QDir(m_clinic->folder()).filePath(chosen)};
        StaffWorkflow staff = workflow();
        const StaffWorkflow::DocumentInput input{owner, name, QString(), QDate(2026, 3, 1)};
        // A refusal returns an empty optional. For the missing file the text is only checked to
        // contain the copy-failure word.
        QVERIFY(!staff.chooseDocument(input));
        if (message.isEmpty())
            QVERIFY(m_clinic->prompter.lastText().contains(QStringLiteral("kopyalanamadı")));
        else
            QCOMPARE(m_clinic->prompter.lastText(), message);
        // Saving with no chosen file is refused, and neither a row nor a copy is left behind.
        QVERIFY(!staff.saveDocument(input, std::nullopt));
        QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM PersonelDosyalari")).toInt(), 0);
        QVERIFY(!QDir(m_clinic->folder()).exists(QStringLiteral("SÖZLEŞME.pdf")));
    }

    void paymentsReportSumsTheAmounts()
    {
        member(QStringLiteral("AYŞE KAYA"));
        payment(QStringLiteral("AYŞE KAYA"), QDate(2026, 3, 1), QStringLiteral("10000"),
                QStringLiteral("1500"));
        payment(QStringLiteral("AYŞE KAYA"), QDate(2026, 2, 1), QStringLiteral("9.000,50"), {});
        payment(QStringLiteral("AYŞE KAYA"), QDate(2025, 2, 1), QStringLiteral("1"), {});
        // The from-date drops the payment from the year before, leaving two detail lines.
        const auto document =
            workflow().report(Register::Payments, {QString(), false, QDate(2026, 1, 1), {}});
        QVERIFY(document);
        QCOMPARE(printedLines(*document, BandKind::Detail).size(), 2);
        // The summary totals 10000 + 9.000,50 = 19.000,50, with 1.500,00 deducted and 17.500,50
        // net.
        QCOMPARE(printedLines(*document, BandKind::Summary),
                 QStringList("TOPLAM : | 19.000,50 | 1.500,00 | 17.500,50"));
        QVERIFY(printedLines(*document, BandKind::Title)
                    .join(u'\n')
                    .contains(QStringLiteral("PERSONEL ÖDEMELERİ")));
        // The documents register gives no report.
        QVERIFY(!workflow().report(Register::Documents, {}));
    }

    void identityNumbersStayOutOfTheLog()
    {
        loggedLines.clear();
        // The previous handler is kept so it can be restored.
        const QtMessageHandler previous = qInstallMessageHandler(keepLog);
        StaffMember m;
        m.AdiSoyadi = QStringLiteral("AYŞE KAYA");
        m.TcNo = QStringLiteral("10000000146");
        m.SGKno = QStringLiteral("SGK-778899");
        m.VergiNo = QStringLiteral("VN-445566");
        QVERIFY(workflow().addMember(m));
        // A failing save is logged; what was typed is not.
        m.adres = QString(300, u'x');
        QVERIFY(!workflow().addMember(m));
        // The handler is restored before the checks so that QVERIFY's own output reaches the
        // normal handler.
        qInstallMessageHandler(previous);
        QVERIFY(!loggedLines.isEmpty());
        for (const QString &line : std::as_const(loggedLines))
            for (const QString &secret : {m.TcNo, m.SGKno, m.VergiNo})
                QVERIFY2(!line.contains(secret), qPrintable(line));
    }

    void theScreenEntersAndLists()
    {
        member(QStringLiteral("AYŞE KAYA"));
        TFormInsanKaynaklari screen(m_clinic->context());
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // Tab index 1 opens the payment entry page.
        child<QTabWidget>(&screen, QStringLiteral("sPageControl1"))->setCurrentIndex(1);

        // The net follows the two amounts as they are typed.
        auto *total = child<QLineEdit>(&screen, QStringLiteral("ToplamTutar"));
        auto *deduction = child<QLineEdit>(&screen, QStringLiteral("Vergi"));
        auto *net = child<QLineEdit>(&screen, QStringLiteral("NetOdenen"));
        // The net updates on each keystroke, and clearing the deduction brings it back to the full
        // total.
        QTest::keyClicks(total, "10000");
        QCOMPARE(net->text(), QStringLiteral("10.000,00"));
        QTest::keyClicks(deduction, "1500");
        QCOMPARE(net->text(), QStringLiteral("8.500,00"));
        deduction->clear();
        QCOMPARE(net->text(), QStringLiteral("10.000,00"));
        QTest::keyClicks(deduction, "1500");
        auto *payee = child<QComboBox>(&screen, QStringLiteral("PersonelAdi"));
        // One member gives two entries, so index 1 chooses that member.
        QCOMPARE(payee->count(), 2);
        payee->setCurrentIndex(1);
        child<QComboBox>(&screen, QStringLiteral("OdemeTuru"))->setCurrentIndex(1);
        QTest::mouseClick(child<QPushButton>(&screen, QStringLiteral("odemeKaydet")),
                          Qt::LeftButton);
        QCOMPARE(m_clinic->prompter.lastText(),
                 QStringLiteral("Personel Ödemesi Başarıyla Alındı ve Kaydedildi.."));
        // A successful save empties the total field.
        QCOMPARE(total->text(), QString());

        // The payments list: the name search, Down arrow to the list, and delete.
        child<QTabWidget>(&screen, QStringLiteral("odemeTabs"))->setCurrentIndex(1);
        auto *grid = child<QTableView>(&screen, QStringLiteral("odemeListesi"));
        QCOMPARE(grid->model()->rowCount(), 1);
        // Column 7 of the payments list shows the net formatted as money.
        QCOMPARE(grid->model()->index(0, 7).data().toString(), QStringLiteral("8.500,00"));
        auto *search = child<QLineEdit>(&screen, QStringLiteral("odemeListesiAd"));
        search->setFocus();
        // The name search filters as it is typed and ignores case.
        typeText(search, QStringLiteral("mehmet"));
        QCOMPARE(grid->model()->rowCount(), 0);
        search->clear();
        typeText(search, QStringLiteral("ayşe"));
        QCOMPARE(grid->model()->rowCount(), 1);
        // Down moves focus from the search field to the grid's first row, where Delete asks before
        // removing the payment.
        QTest::keyClick(search, Qt::Key_Down);
        QVERIFY(grid->hasFocus());
        QCOMPARE(grid->currentIndex().row(), 0);
        m_clinic->prompter.answer({true});
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(
            m_clinic->prompter.messages().last().text,
            QStringLiteral("Seçilen Personel Ödemesini silmek istediğinizden emin misiniz? ?"));
        QCOMPARE(grid->model()->rowCount(), 0);
    }
};

QTEST_MAIN(TestStaff)
#include "tst_staff.moc"
