#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "Screenshots.h"
#include "app/TANAFORM.h"
#include "app/TMdiForm.h"
#include "db/AppointmentRepository.h"
#include "db/ExaminationRepository.h"
#include "screens/accounts/TFormODEMECIZELGESI.h"
#include "screens/appointments/AppointmentWorkflow.h"
#include "screens/appointments/TFormRANDEVU.h"
#include "screens/appointments/TFormRANDEVUGERCEK.h"
#include "screens/chat/TFormCHAT.h"
#include "screens/clinical/TFormICDTESHIS.h"
#include "screens/clinical/TFormReceteOlustur.h"
#include "screens/clinical/TFormilacListesi.h"
#include "screens/expenses/TFormMasrafGiderGrup.h"
#include "screens/expenses/TFormMasraflarGiderler.h"
#include "screens/hr/StaffWorkflow.h"
#include "screens/hr/TFormInsanKaynaklari.h"
#include "screens/patients/TFormHASTAKABUL.h"
#include "screens/patients/TFormHASTAKAYIT.h"
#include "screens/patients/TFormPOLIKLINIK_HASTAKABUL.h"
#include "screens/polyclinic/ExaminationState.h"
#include "screens/polyclinic/TFormBEKLEYENLER.h"
#include "screens/polyclinic/TFormPOLIKLINIK.h"
#include "screens/polyclinic/TFormTUTAREKLEME.h"
#include "screens/settings/TFormAyarlar.h"
#include "screens/summary/TFormGENELOZETI.h"
#include "ui/ScreenLauncher.h"
#include "ui/Theme.h"
#include "ui/TurkishUi.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>

// Every landed screen on the screen size this test runs with (CTest runs it at 1366×768 and at
// 1920×1080): each window fits the free screen area, and no grid column is narrower than its
// header text.
class TestScreenSizes : public QObject
{
    Q_OBJECT

private:
    struct Opening
    {
        const char *name;
        std::function<QWidget *(ClinicContext &)> create;
        ScreenLauncher::Show show;
        bool asksOnClose = false;
    };

    int m_columnsChecked = 0;

    void check(QWidget *window, const char *name)
    {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        saveScreenshot(window, QStringLiteral("%1-%2x%3")
                                   .arg(QLatin1String(name))
                                   .arg(screen.width())
                                   .arg(screen.height()));
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(window->width() <= room.width() && window->height() <= room.height(),
                 qPrintable(QStringLiteral("%1: %2×%3 on %4×%5")
                                .arg(QLatin1String(name))
                                .arg(window->width())
                                .arg(window->height())
                                .arg(room.width())
                                .arg(room.height())));
        // A booked appointment slot shows its name whole.
        for (QPushButton *slot : window->findChildren<QPushButton *>()) {
            const QString booked = slot->property("adiSoyadi").toString();
            QVERIFY2(booked.isEmpty() || slot->text() == booked,
                     qPrintable(QStringLiteral("%1: %2 shows \"%3\"")
                                    .arg(QLatin1String(name), booked, slot->text())));
        }
        for (QTableView *grid : window->findChildren<QTableView *>()) {
            if (!grid->isVisible() || !grid->model())
                continue;
            // The worklist shows every column whole without scrolling sideways.
            if (grid->objectName() == QLatin1String("DBGrid6"))
                QVERIFY2(grid->horizontalScrollBar()->maximum() == 0,
                         qPrintable(QStringLiteral("%1: the worklist scrolls sideways by %2")
                                        .arg(QLatin1String(name))
                                        .arg(grid->horizontalScrollBar()->maximum())));
            const QHeaderView *header = grid->horizontalHeader();
            for (int column = 0; column < grid->model()->columnCount(); ++column) {
                const QString title =
                    grid->model()->headerData(column, Qt::Horizontal).toString().trimmed();
                if (grid->isColumnHidden(column) || title.isEmpty())
                    continue;
                const int needed = header->fontMetrics().horizontalAdvance(title);
                ++m_columnsChecked;
                QVERIFY2(header->sectionSize(column) >= needed,
                         qPrintable(QStringLiteral("%1 %2: \"%3\" %4 < %5")
                                        .arg(QLatin1String(name), grid->objectName(), title)
                                        .arg(header->sectionSize(column))
                                        .arg(needed)));
            }
        }
    }

    // The human resources screen on one of its side tabs (none: as it opens).
    static std::function<QWidget *(ClinicContext &)> staffTab(const char *sideTabs, int index)
    {
        return [sideTabs, index](ClinicContext &c) -> QWidget * {
            auto *screen = new TFormInsanKaynaklari(c);
            if (sideTabs) {
                auto *tabs = screen->findChild<QTabWidget *>(QLatin1String(sideTabs));
                screen->findChild<QTabWidget *>(QStringLiteral("sPageControl1"))
                    ->setCurrentWidget(tabs);
                tabs->setCurrentIndex(index);
            }
            return screen;
        };
    }

    // Staff, payments and expenses with long texts.
    static void staffOnRecord(ClinicFixture &clinic)
    {
        StaffWorkflow staff(clinic.context());
        StaffMember member;
        member.AdiSoyadi = QStringLiteral("GÜLŞEN ÇİĞDEM KARAKOÇOĞLU");
        member.tel1 = QStringLiteral("05321234567");
        member.adres = QStringLiteral("Cumhuriyet Mahallesi Atatürk Bulvarı No: 128/7 Çankaya");
        member.TcNo = QStringLiteral("12345678901");
        member.BaslamaTarihi = clinic.clock.today();
        member.DogumTarihi = QDate(1990, 3, 25);
        staff.addMember(member);
        staff.addPayment({member.AdiSoyadi, StaffWorkflow::PaymentTypes.first(),
                          clinic.clock.today(), QStringLiteral("TR12 0006 4000 0011 2345 6789 01"),
                          QStringLiteral("45.000,00"), QStringLiteral("6.750,00"),
                          QStringLiteral("Mart maaşı")});
        ExpenseWorkflow expenses(clinic.context());
        expenses.save({QStringLiteral("12500"), QStringLiteral("Tıbbi sarf malzemesi"),
                       QStringLiteral("Eldiven, spekulum ve ultrason jeli"), QString()});
        clinic.prompter.clear();
    }

private slots:
    // As the program starts: Turkish, in the default theme.
    void initTestCase()
    {
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        TurkishUi::install(*QCoreApplication::instance());
        Theme::apply(QString());
    }

    void everyScreenFits()
    {
        ClinicFixture clinic;
        const ClinicRecords::AdmissionRow visit =
            ClinicRecords::waitingVisit(clinic.db(), clinic.clock.today());
        const qint64 examinationNo = ClinicRecords::examination(
            clinic.db(), {{QStringLiteral("HASTA_NO"), visit.patientNo},
                          {QStringLiteral("HASTA_ADI"), QStringLiteral("AYŞE")},
                          {QStringLiteral("HASTA_SOYADI"), QStringLiteral("YILMAZ")},
                          {QStringLiteral("PROTOKOL_NO"), QStringLiteral("7000000001")},
                          {QStringLiteral("TARIH"), QStringLiteral("2026-03-10")},
                          {QStringLiteral("FATURA_TIPI"), QStringLiteral("Poliklinik Muayene")}});
        // A busy day: the worklist scrolls down, and its longest names and ages must leave the
        // T.C. numbers and dates whole.
        for (int queue = 2; queue <= 40; ++queue) {
            ClinicRecords::AdmissionRow busy;
            busy.name = QStringLiteral("GÜLŞEN ÇİĞDEM KARAKOÇOĞLU");
            busy.tc = QStringLiteral("%1").arg(20000000000LL + queue);
            busy.patientNo = ClinicRecords::patient(clinic.db(), busy.name, busy.tc);
            busy.day = clinic.clock.today();
            busy.protocolNo = QString::number(7000000001LL + queue);
            busy.queue = queue;
            busy.age = QStringLiteral("38 Yıl 11 Ay");
            busy.status = queue % 3 ? Admission::Waiting : QStringLiteral("Kontrol");
            ClinicRecords::admission(clinic.db(), busy);
        }
        // A busy day in the appointment book, with long names.
        Appointment appointment;
        appointment.TARIH = clinic.clock.today();
        appointment.TELEFON = QStringLiteral("05321234567");
        appointment.SIKAYET = QStringLiteral("GEBELİK KONTROLÜ");
        for (int slot = 1; slot <= 28; slot += slot % 3 ? 1 : 2) {
            appointment.HastaAdISOYADI = slot % 2 ? QStringLiteral("GÜLŞEN ÇİĞDEM KARAKOÇOĞLU")
                                                  : QStringLiteral("AYŞE YILMAZ");
            appointment.SAAT = AppointmentWorkflow::slotTime(slot);
            appointment.ID = AppointmentRepository(clinic.db()).book(appointment).value_or(0);
        }
        const ExaminationState called;
        Prescription prescription;
        prescription.patientName = visit.name;
        prescription.protocolNo = QStringLiteral("7000000001");
        const Examination examination = *ExaminationRepository(clinic.db()).find(examinationNo);
        AdmissionRequest request;
        request.patientNo = visit.patientNo;
        request.fullName = visit.name;
        staffOnRecord(clinic);
        using Show = ScreenLauncher::Show;
        const Opening openings[] = {
            {"TFormHASTAKAYIT", [](ClinicContext &c) { return new TFormHASTAKAYIT(c); },
             Show::Maximized, true},
            {"TFormPOLIKLINIK", [](ClinicContext &c) { return new TFormPOLIKLINIK(c); },
             Show::Maximized, true},
            {"TFormPOLIKLINIK_HASTAKABUL",
             [](ClinicContext &c) { return new TFormPOLIKLINIK_HASTAKABUL(c); }, Show::Centered},
            {"TFormHASTAKABUL",
             [&request](ClinicContext &c) { return new TFormHASTAKABUL(c, request); },
             Show::Centered},
            {"TFormICDTESHIS",
             [&called](ClinicContext &c) { return new TFormICDTESHIS(c, called); }, Show::Centered},
            {"TFormilacListesi", [](ClinicContext &c) { return new TFormilacListesi(c); },
             Show::Centered},
            {"TFormReceteOlustur",
             [&called, &prescription](ClinicContext &c) {
                 return new TFormReceteOlustur(c, called, prescription);
             },
             Show::Centered, true},
            {"TFormGENELOZETI", [](ClinicContext &c) { return new TFormGENELOZETI(c); },
             Show::Centered},
            {"TFormAyarlar", [](ClinicContext &c) { return new TFormAyarlar(c); }, Show::Centered},
            {"TFormBEKLEYENLER",
             [&visit](ClinicContext &c) {
                 return new TFormBEKLEYENLER(c, QStringLiteral("7000000001"), visit.patientNo);
             },
             Show::Centered},
            {"TFormTUTAREKLEME",
             [&examination](ClinicContext &c) { return new TFormTUTAREKLEME(c, examination); },
             Show::Centered},
            {"TFormODEMECIZELGESI2",
             [](ClinicContext &c) {
                 return new TFormODEMECIZELGESI(c, TFormODEMECIZELGESI::Copy::Unbound);
             },
             Show::Maximized},
            {"TFormRANDEVU", [](ClinicContext &c) { return new TFormRANDEVU(c); }, Show::Centered},
            {"TFormRANDEVUGERCEK",
             [&appointment](ClinicContext &c) {
                 return new TFormRANDEVUGERCEK(c, appointment, true);
             },
             Show::Centered},
            {"TFormCHAT", [](ClinicContext &c) { return new TFormCHAT(c); }, Show::Centered},
            {"TFormMasraflarGiderler",
             [](ClinicContext &c) { return new TFormMasraflarGiderler(c); }, Show::Centered},
            {"TFormMasrafGiderGrup", [](ClinicContext &c) { return new TFormMasrafGiderGrup(c); },
             Show::Centered},
            {"TFormInsanKaynaklari", staffTab(nullptr, 0), Show::Centered},
            {"TFormInsanKaynaklari-liste", staffTab("personelTabs", 1), Show::Centered},
            {"TFormInsanKaynaklari-odeme", staffTab("odemeTabs", 0), Show::Centered},
            {"TFormInsanKaynaklari-odemeler", staffTab("odemeTabs", 1), Show::Centered},
            {"TFormInsanKaynaklari-belge", staffTab("belgeTabs", 0), Show::Centered},
            {"TFormInsanKaynaklari-belgeler", staffTab("belgeTabs", 1), Show::Centered},
        };
        for (const Opening &opening : openings) {
            QWidget *screen = opening.create(clinic.context());
            ScreenLauncher::open(screen, nullptr, opening.show);
            QVERIFY(QTest::qWaitForWindowExposed(screen));
            check(screen, opening.name);
            if (opening.asksOnClose)
                clinic.prompter.answer({true}); // "close this screen?"
            screen->close();
            QTest::qWait(1);
        }

        TMdiForm login(clinic.context());
        login.show();
        QVERIFY(QTest::qWaitForWindowExposed(&login));
        check(&login, "TMdiForm");
        TANAFORM menu(
            clinic.context(), [] {}, &login);
        menu.showOnScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        check(&menu, "TANAFORM");
        QVERIFY2(m_columnsChecked > 20, qPrintable(QString::number(m_columnsChecked)));
    }
};

QTEST_MAIN(TestScreenSizes)
#include "tst_screensizes.moc"
