/*
 * Seeds a test clinic with the records its screens show, then builds the list of every screen
 * opening that the all-screens tests walk through. The constructor writes a waiting admission, an
 * examination row, a booked appointment, and staff and expense records. It keeps copies of these
 * in members, and several creator lambdas capture them through this, so those lambdas can only be
 * used while this object lives. Each Opening pairs a name with a factory that builds a fresh
 * screen on a ClinicContext, with how it is shown and whether closing it asks first. staffTab
 * makes factories for the human resources screen turned to one side tab.
 */
#include "EveryScreen.h"

#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "db/AppointmentRepository.h"
#include "db/ExaminationRepository.h"
#include "screens/accounts/TFormIPTAL.h"
#include "screens/accounts/TFormISLEMGIR.h"
#include "screens/accounts/TFormODEMECIZELGESI.h"
#include "screens/accounts/TFormODEMEYAP.h"
#include "screens/appointments/TFormRANDEVU.h"
#include "screens/appointments/TFormRANDEVUGERCEK.h"
#include "screens/chat/TFormCHAT.h"
#include "screens/clinical/TFormICDTESHIS.h"
#include "screens/clinical/TFormReceteOlustur.h"
#include "screens/clinical/TFormYeniICDEkle.h"
#include "screens/clinical/TFormYeniilacEkleme.h"
#include "screens/clinical/TFormilacListesi.h"
#include "screens/expenses/ExpenseWorkflow.h"
#include "screens/expenses/TFormMasrafGiderGrup.h"
#include "screens/expenses/TFormMasraflarGiderler.h"
#include "screens/hr/StaffWorkflow.h"
#include "screens/hr/TFormInsanKaynaklari.h"
#include "screens/patients/PatientPicker.h"
#include "screens/patients/TFormHASTAKABUL.h"
#include "screens/patients/TFormHASTAKAYIT.h"
#include "screens/patients/TFormPOLIKLINIK_HASTAKABUL.h"
#include "screens/polyclinic/TFormBEKLEYENLER.h"
#include "screens/polyclinic/TFormPOLIKLINIK.h"
#include "screens/polyclinic/TFormTUTAREKLEME.h"
#include "screens/settings/TFormAyarlar.h"
#include "screens/summary/TFormGENELOZETI.h"
#include "tools/protokol/ProtocolToolWindow.h"

#include <QTabWidget>

namespace {

// The human resources screen on one of its side tabs (none: as it opens).
std::function<QWidget *(ClinicContext &)> staffTab(const char *sideTabs, int index)
{
    // The side-tab name is captured as a bare pointer, so it must outlive the factory; the string
    // literals passed in below do.
    return [sideTabs, index](ClinicContext &c) -> QWidget * {
        auto *screen = new TFormInsanKaynaklari(c);
        // With no side-tab name, the screen is returned just as its constructor leaves it.
        if (sideTabs) {
            auto *tabs = screen->findChild<QTabWidget *>(QLatin1String(sideTabs));
            // The outer page control is first turned to the page that holds the named side tabs,
            // so the chosen side tab is the one showing. For example, staffTab("odemeTabs", 1)
            // shows the second tab of the payment group.
            screen->findChild<QTabWidget *>(QStringLiteral("sPageControl1"))
                ->setCurrentWidget(tabs);
            tabs->setCurrentIndex(index);
        }
        return screen;
    };
}

// Staff, a salary payment and an expense, with long texts.
void staffAndExpenses(ClinicFixture &clinic)
{
    // The payment refers to the member by full name, so the member is added before the payment.
    // Amounts are passed as text in Turkish number format.
    StaffWorkflow staff(clinic.context());
    StaffMember member;
    member.AdiSoyadi = QStringLiteral("GÜLŞEN ÇİĞDEM KARAKOÇOĞLU");
    member.tel1 = QStringLiteral("05321234567");
    member.adres = QStringLiteral("Cumhuriyet Mahallesi Atatürk Bulvarı No: 128/7 Çankaya");
    member.TcNo = QStringLiteral("12345678901");
    member.BaslamaTarihi = clinic.clock.today();
    member.DogumTarihi = QDate(1990, 3, 25);
    staff.addMember(member);
    staff.addPayment({member.AdiSoyadi, StaffWorkflow::PaymentTypes.first(), clinic.clock.today(),
                      QStringLiteral("TR12 0006 4000 0011 2345 6789 01"),
                      QStringLiteral("45.000,00"), QStringLiteral("6.750,00"),
                      QStringLiteral("Mart maaşı")});
    // The expense is saved with an amount, a group, a description and an empty fourth field.
    ExpenseWorkflow(clinic.context())
        .save({QStringLiteral("12500"), QStringLiteral("Tıbbi sarf malzemesi"),
               QStringLiteral("Eldiven, spekulum ve ultrason jeli"), QString()});
    // The workflows above may have recorded messages. Clearing leaves the tests starting with no
    // messages, no queued answers and no unanswered count.
    clinic.prompter.clear();
}

} // namespace

EveryScreen::EveryScreen(ClinicFixture &clinic)
{
    // waitingVisit registers the patient and admits them on the fixed clock's day under protocol
    // 7000000001. The examination, the prescription and the waiting-list screen below reuse that
    // protocol number.
    const ClinicRecords::AdmissionRow visit =
        ClinicRecords::waitingVisit(clinic.db(), clinic.clock.today());
    m_patientNo = visit.patientNo;
    // The patient is read back as stored, so the account screens get the repository's full record
    // rather than the fields written.
    m_patient = PatientRepository(clinic.db()).findByNo(visit.patientNo);
    // The examination row is written straight into MUAYENE_TAKIP for the same patient and
    // protocol. Its date is fixed text, not the clock's day.
    const qint64 examinationNo = ClinicRecords::examination(
        clinic.db(), {{QStringLiteral("HASTA_NO"), visit.patientNo},
                      {QStringLiteral("HASTA_ADI"), QStringLiteral("AYŞE")},
                      {QStringLiteral("HASTA_SOYADI"), QStringLiteral("YILMAZ")},
                      {QStringLiteral("PROTOKOL_NO"), QStringLiteral("7000000001")},
                      {QStringLiteral("TARIH"), QStringLiteral("2026-03-10")},
                      {QStringLiteral("FATURA_TIPI"), QStringLiteral("Poliklinik Muayene")}});
    // The row just inserted is read back through the repository, so TFormTUTAREKLEME gets it in
    // the form that repository returns.
    m_examination = *ExaminationRepository(clinic.db()).find(examinationNo);
    m_appointment.TARIH = clinic.clock.today();
    m_appointment.TELEFON = QStringLiteral("05321234567");
    m_appointment.SIKAYET = QStringLiteral("GEBELİK KONTROLÜ");
    m_appointment.HastaAdISOYADI = QStringLiteral("AYŞE YILMAZ");
    m_appointment.SAAT = QStringLiteral("08:00");
    // book yields an optional id. When it yields none, the appointment keeps ID 0.
    m_appointment.ID = AppointmentRepository(clinic.db()).book(m_appointment).value_or(0);
    m_prescription.patientName = visit.name;
    m_prescription.protocolNo = QStringLiteral("7000000001");
    m_prescription.allergies = QStringLiteral("Penisilin, sülfa");
    m_prescription.pregnancyWeeks = QStringLiteral("14 Haftalık 2 Günlük ");
    m_request.patientNo = visit.patientNo;
    m_request.fullName = visit.name;
    // Runs last, so its prompter clear also drops any messages left by the records written above.
    staffAndExpenses(clinic);

    using Show = ScreenLauncher::Show;
    // Entries whose fourth value is true (TFormHASTAKAYIT, TFormPOLIKLINIK, TFormReceteOlustur)
    // are the ones whose close asks for confirmation. All others keep the default false.
    m_openings = {
        {"TFormHASTAKAYIT", [](ClinicContext &c) { return new TFormHASTAKAYIT(c); },
         Show::Maximized, true},
        {"TFormPOLIKLINIK", [](ClinicContext &c) { return new TFormPOLIKLINIK(c); },
         Show::Maximized, true},
        {"TFormPOLIKLINIK_HASTAKABUL",
         [](ClinicContext &c) { return new TFormPOLIKLINIK_HASTAKABUL(c); }, Show::Centered},
        {"TFormHASTAKABUL", [this](ClinicContext &c) { return new TFormHASTAKABUL(c, m_request); },
         Show::Centered},
        {"TFormICDTESHIS", [this](ClinicContext &c) { return new TFormICDTESHIS(c, m_called); },
         Show::Centered},
        {"TFormilacListesi", [](ClinicContext &c) { return new TFormilacListesi(c); },
         Show::Centered},
        {"TFormReceteOlustur",
         [this](ClinicContext &c) { return new TFormReceteOlustur(c, m_called, m_prescription); },
         Show::Centered, true},
        {"TFormGENELOZETI", [](ClinicContext &c) { return new TFormGENELOZETI(c); },
         Show::Centered},
        {"TFormAyarlar", [](ClinicContext &c) { return new TFormAyarlar(c); }, Show::Centered},
        {"TFormBEKLEYENLER",
         [this](ClinicContext &c) {
             // The waiting-list screen gets the protocol number the admission was written under,
             // together with the seeded patient's number.
             return new TFormBEKLEYENLER(c, QStringLiteral("7000000001"), m_patientNo);
         },
         Show::Centered},
        {"TFormTUTAREKLEME",
         [this](ClinicContext &c) { return new TFormTUTAREKLEME(c, m_examination); },
         Show::Centered},
        {"TFormODEMECIZELGESI2",
         [](ClinicContext &c) {
             // The payment schedule is opened as its unbound copy, which is why its name carries a
             // 2.
             return new TFormODEMECIZELGESI(c, TFormODEMECIZELGESI::Copy::Unbound);
         },
         Show::Maximized},
        {"TFormRANDEVU", [](ClinicContext &c) { return new TFormRANDEVU(c); }, Show::Centered},
        {"TFormRANDEVUGERCEK",
         [this](ClinicContext &c) { return new TFormRANDEVUGERCEK(c, m_appointment, true); },
         Show::Centered},
        {"TFormCHAT", [](ClinicContext &c) { return new TFormCHAT(c); }, Show::Centered},
        {"TFormMasraflarGiderler", [](ClinicContext &c) { return new TFormMasraflarGiderler(c); },
         Show::Centered},
        {"TFormMasrafGiderGrup", [](ClinicContext &c) { return new TFormMasrafGiderGrup(c); },
         Show::Centered},
        {"TFormInsanKaynaklari", staffTab(nullptr, 0), Show::Centered},
        {"TFormInsanKaynaklari-liste", staffTab("personelTabs", 1), Show::Centered},
        {"TFormInsanKaynaklari-odeme", staffTab("odemeTabs", 0), Show::Centered},
        {"TFormInsanKaynaklari-odemeler", staffTab("odemeTabs", 1), Show::Centered},
        {"TFormInsanKaynaklari-belge", staffTab("belgeTabs", 0), Show::Centered},
        {"TFormInsanKaynaklari-belgeler", staffTab("belgeTabs", 1), Show::Centered},
        {"TFormODEMEYAP", [this](ClinicContext &c) { return new TFormODEMEYAP(c, m_patient); },
         Show::Centered},
        {"TFormISLEMGIR", [this](ClinicContext &c) { return new TFormISLEMGIR(c, m_patient); },
         Show::Centered},
        {"TFormIPTAL",
         [this](ClinicContext &c) {
             // The cancel screen gets the stored patient, an empty second argument and a fixed
             // description with an amount.
             return new TFormIPTAL(c, m_patient, {}, QStringLiteral("Muayene 1.000,00"));
         },
         Show::Centered},
        {"PatientPicker", [](ClinicContext &c) { return new PatientPicker(c); }, Show::Centered},
        {"TFormYeniICDEkle", [this](ClinicContext &c) { return new TFormYeniICDEkle(c, m_called); },
         Show::Centered},
        {"TFormYeniilacEkleme", [](ClinicContext &c) { return new TFormYeniilacEkleme(c); },
         Show::Centered},
        {"PROTOKOLDEGIS",
         [](ClinicContext &c) { return new ProtocolToolWindow(c.db(), c.prompter()); },
         Show::Centered},
    };
}
