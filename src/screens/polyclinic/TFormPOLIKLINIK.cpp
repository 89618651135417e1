/*
 * Runs the examination screen. The patient side panel, the worklist panel, the examination tabs
 * and their helper objects all share m_state and m_form, and FormBinder ties m_form to the
 * widgets. A call or an opened examination goes through CallWorkflow, which fills state and form;
 * showCalled then draws the widgets from them. Saving goes through ExaminationSaveWorkflow and
 * clears the screen for the next patient. Handlers report database errors with a short code,
 * either directly or through SafeAction. Showing the window clears it and starts polling; closing
 * asks first, stops polling and clears the call.
 */
#include "TFormPOLIKLINIK.h"

#include "ui_TFormPOLIKLINIK.h"

#include "core/BilledOnlyMode.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/ErrorText.h"
#include "core/Prompter.h"
#include "core/UserSettings.h"
#include "db/ClinicContext.h"
#include "db/ClinicPoller.h"
#include "db/ConnectionGuard.h"
#include "db/DiagnosisRepository.h"
#include "db/SafeAction.h"
#include "screens/chat/TFormCHAT.h"
#include "screens/clinical/TFormICDTESHIS.h"
#include "screens/patients/TFormPOLIKLINIK_HASTAKABUL.h"
#include "screens/polyclinic/AttachmentCommands.h"
#include "screens/polyclinic/AttachmentPanel.h"
#include "screens/polyclinic/AttachmentsTab.h"
#include "screens/polyclinic/CallWorkflow.h"
#include "screens/polyclinic/DetailedUltrasoundPanel.h"
#include "screens/polyclinic/EpicrisisWorkflow.h"
#include "screens/polyclinic/ExaminationSaveWorkflow.h"
#include "screens/polyclinic/FormBinder.h"
#include "screens/polyclinic/HealthPortalWorkflow.h"
#include "screens/polyclinic/PastExaminationCommands.h"
#include "screens/polyclinic/PrescriptionsTab.h"
#include "screens/polyclinic/SatDating.h"
#include "screens/polyclinic/SharedExamFields.h"
#include "screens/polyclinic/WorklistCommands.h"
#include "screens/summary/TFormGENELOZETI.h"
#include "ui/BlankableDateEdit.h"
#include "ui/InputRules.h"
#include "ui/ReportPreviewDialog.h"
#include "ui/ScreenLauncher.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>

namespace {

using F = ExaminationForm;

// Binds one copy of the shared fields, pregnancy or gynaecology; bindFields calls it once for each
// tab.
void bindShared(FormBinder &binder, Ui::SharedExamFields &ui, bool gynaecology)
{
    // The gynaecology copy of each shared field is the one right after its pregnancy copy.
    const auto field = [gynaecology](F::Field pregnancy) {
        // For example, with gynaecology true, F::Sikayet + 1 is the gynaecology complaint; with
        // false it is F::Sikayet itself.
        return F::Field(pregnancy + (gynaecology ? 1 : 0));
    };
    binder.bind(ui.sikayet, field(F::Sikayet));
    binder.bind(ui.kadinKanGrubu, field(F::KadinKanGrubu));
    binder.bind(ui.erkekKanGrubu, field(F::ErkekKanGrubu));
    binder.bind(ui.tansiyon, field(F::Tansiyon));
    binder.bind(ui.kilo, field(F::Kilo));
    binder.bind(ui.g, field(F::G));
    binder.bind(ui.p, field(F::P));
    binder.bind(ui.o, field(F::O));
    binder.bind(ui.y, field(F::Y));
    binder.bind(ui.dc, field(F::DC));
    binder.bind(ui.a, field(F::A));
    binder.bind(ui.exu, field(F::EXU));
    binder.bind(ui.gecmisHastaliklar, field(F::GecmisHastaliklar));
    binder.bind(ui.aileviHastaliklar, field(F::AileviHastaliklar));
    binder.bind(ui.operasyonlar, field(F::Operasyonlar));
    binder.bind(ui.kullandigiIlaclar, field(F::KullandigiIlaclar));
    // The patient's histories are kept whole, however long the registry's memos made them.
    for (QLineEdit *history :
         {ui.gecmisHastaliklar, ui.aileviHastaliklar, ui.operasyonlar, ui.kullandigiIlaclar})
        InputRules::keepWhole(history);
    // The week text and due date are bound only on the pregnancy copy; the gynaecology copy's
    // widgets for them stay unbound.
    if (!gynaecology) {
        binder.bind(ui.haftaMetni, F::HaftaMetni);
        binder.bind(ui.termin, F::Termin);
    }
}

// A blank picker is preset to today: never to a date of an earlier patient.
void showPicker(BlankableDateEdit *picker, const SatPicker &state, const QDate &today)
{
    // The handlers in bindSatPickers end in showState, which calls this again; without the
    // blocker, redrawing a picker would fire them and re-date the form over and over.
    const QSignalBlocker blocker(picker);
    if (state.date)
        picker->showDate(*state.date);
    else
        picker->setBlank(today);
}

} // namespace

TFormPOLIKLINIK::TFormPOLIKLINIK(ClinicContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_ui(std::make_unique<Ui::TFormPOLIKLINIK>())
    , m_context(context)
    , m_binder(new FormBinder(m_form, this))
{
    // setupUi must run first, because every binding and connection below reaches its widgets
    // through m_ui.
    m_ui->setupUi(this);
    // After the user drags a divider once, shareWidth stops resetting the split.
    connect(m_ui->alanlar, &QSplitter::splitterMoved, this, [this] { m_dividerMoved = true; });
    // The bindings are made before anything clears the screen, so m_binder already knows which
    // inputs the form owns when clearLooseInputs runs.
    bindFields();
    bindSatPickers();
    m_ultrasound = new DetailedUltrasoundPanel(context, m_state, m_ui->ekDetaySekmesi->ui(), this);
    m_attachments = {new AttachmentCommands(context, m_state, AttachmentKind::Images,
                                            m_ui->belgeResimSekmesi->pictures()),
                     new AttachmentCommands(context, m_state, AttachmentKind::Documents,
                                            m_ui->belgeResimSekmesi->documents())};
    setUpShortcuts();

    // A DatabaseError in these reads is warned under P0004, and the connections below are still
    // made.
    try {
        // The default is stored only when the key is absent, so a value stored earlier is kept.
        if (!context.settings().contains(SettingKeys::OzelOzellik))
            context.settings().setValue(SettingKeys::OzelOzellik, QStringLiteral("kapali"));
        // The billed flag of the examination starts from the billed-only mode of the context.
        m_state.FATURALI = context.billedOnly().isOn();
        m_ui->solPanel->attach(context);
        m_ui->sagPanel->attach(context, [this] { return connectionCheck(); });
        m_ui->DateTimePicker4->setDateTime(context.clock().now());
        for (AttachmentPanel *panel :
             {m_ui->belgeResimSekmesi->pictures(), m_ui->belgeResimSekmesi->documents()})
            panel->datePicker()->setDate(context.clock().today());
        // Starts at now; the DateTimePicker4 handler below moves it afterwards.
        m_state.pastExaminationMoment = context.clock().now();
    } catch (const DatabaseError &error) {
        context.prompter().warn(ErrorText::trapped(QStringLiteral("P0004"), error.message()));
    }

    WorklistPanel *worklist = m_ui->sagPanel;
    connect(worklist, &WorklistPanel::admissionActivated, this, &TFormPOLIKLINIK::callAdmission);
    connect(worklist->ui().kabulButton, &QPushButton::clicked, this,
            &TFormPOLIKLINIK::openAdmission);
    connect(worklist->ui().desktButton, &QPushButton::clicked, this, &TFormPOLIKLINIK::minimiseAll);
    connect(worklist->ui().kapatButton, &QPushButton::clicked, this, &QWidget::close);
    new WorklistCommands(context, worklist);
    connect(worklist->ui().chatButton, &QAbstractButton::clicked, this,
            [this] { TFormCHAT::open(m_context, this); });
    using Site = HealthPortalWorkflow::Site;
    // Each button opens its own site; the site is captured by value in each connection.
    for (const auto &[button, site] :
         {std::pair{worklist->ui().enabizButton, Site::Portal},
          std::pair{worklist->ui().enabizrecetem, Site::Prescriptions}})
        connect(button, &QPushButton::clicked, this,
                [this, site] { HealthPortalWorkflow(m_context, m_state).open(site); });
    // A DatabaseError from the summary screen is warned under P0066 instead of leaving the click
    // handler.
    connect(m_ui->solPanel->ui().ozetButton, &QPushButton::clicked, this, [this] {
        try {
            TFormGENELOZETI::open(m_context, this);
        } catch (const DatabaseError &error) {
            m_context.prompter().warn(ErrorText::trapped(QStringLiteral("P0066"), error.message()));
        }
    });
    connect(m_ui->kaydetButton, &QPushButton::clicked, this, &TFormPOLIKLINIK::saveExamination);
    const Ui::ExtraDetailTab &extra = m_ui->ekDetaySekmesi->ui();
    connect(extra.sBitBtn9, &QPushButton::clicked, this, &TFormPOLIKLINIK::saveEpicrisis);
    // The print button on the extra-detail tab and the one on the worklist print the same
    // epicrisis.
    const QList<QAbstractButton *> epicrisisPrints{extra.sButton8, worklist->ui().sBitBtn5};
    for (QAbstractButton *print : epicrisisPrints)
        connect(print, &QAbstractButton::clicked, this, &TFormPOLIKLINIK::printEpicrisis);
    connect(worklist->ui().sBitBtn16, &QAbstractButton::clicked, m_ultrasound,
            &DetailedUltrasoundPanel::print);
    PatientSidePanel *side = m_ui->solPanel;
    // Gets the same connection check that the worklist panel receives.
    m_prescriptions =
        new PrescriptionsTab(m_context, m_state, side->ui().DBGrid2, side->ui().sSpeedButton1, this,
                             [this] { return connectionCheck(); });
    connect(side, &PatientSidePanel::examinationActivated, this, &TFormPOLIKLINIK::openExamination);
    connect(side->ui().sSpeedButton3, &QToolButton::clicked, this,
            &TFormPOLIKLINIK::openDiagnosisSearch);
    connect(side->ui().DBGrid1, &QTableView::customContextMenuRequested, this,
            &TFormPOLIKLINIK::showDiagnosisMenu);
    // Keeps the past-examination moment in step with the picker; hiding the picker leaves the
    // moment as it is.
    connect(m_ui->DateTimePicker4, &TypedDateTimeEdit::dateTimeChanged, this,
            [this](const QDateTime &moment) { m_state.pastExaminationMoment = moment; });
    connect(m_ui->temizleButton, &QPushButton::clicked, this, &TFormPOLIKLINIK::clearExamination);

    // The checkboxes write straight into m_state; showState sets them with their signals blocked,
    // so these handlers do not run then.
    connect(m_ui->FATURALI, &QCheckBox::toggled, this, [this](bool on) { m_state.FATURALI = on; });
    connect(m_ui->KONTROLHASTASI, &QCheckBox::toggled, this,
            [this](bool on) { m_state.KONTROLHASTASI = on; });
    // While checked, saveExamination also checks this moment picker.
    connect(m_ui->GecmisMuayene, &QCheckBox::toggled, this, [this](bool on) {
        m_state.GecmisMuayene = on;
        m_ui->DateTimePicker4->setVisible(on);
    });

    // A transfer leaves nothing to examine, so the screen is cleared; a changed service or a
    // removal only needs the lists read again.
    auto *pastCommands = new PastExaminationCommands(m_context, m_state, side, this);
    connect(pastCommands, &PastExaminationCommands::transferred, this,
            &TFormPOLIKLINIK::clearExamination);
    connect(pastCommands, &PastExaminationCommands::serviceChanged, this,
            &TFormPOLIKLINIK::refreshLists);
    connect(pastCommands, &PastExaminationCommands::removed, this, &TFormPOLIKLINIK::refreshLists);

    // After a lost connection comes back, every list is read again.
    connect(&context.connection(), &ConnectionGuard::reconnected, this,
            &TFormPOLIKLINIK::refreshLists);

    // tick runs on every poll but acts only while the screen is visible and m_ticking is set.
    connect(&context.poller(), &ClinicPoller::polled, this, &TFormPOLIKLINIK::tick);
    // Draws the captions and pickers from the starting state before the first show.
    showState();
}

TFormPOLIKLINIK::~TFormPOLIKLINIK() = default;

// The form keeps and empties the value of each widget bound here; clearLooseInputs skips bound
// widgets, so any input left out of these bindings is emptied there instead.
void TFormPOLIKLINIK::bindFields()
{
    FormBinder &binder = *m_binder;
    bindShared(binder, m_ui->gebelikSekmesi->ui().gebelikOrtak->ui(), false);
    bindShared(binder, m_ui->jinekolojiSekmesi->ui().jinekolojiOrtak->ui(), true);

    const Ui::PregnancyTab &pregnancy = m_ui->gebelikSekmesi->ui();
    binder.bind(pregnancy.gebSonDogumSekli, F::SonDogumSekli);
    binder.bind(pregnancy.gebGebelikRutinleri, F::GebelikRutinleri);
    binder.bind(pregnancy.gebOGTT, F::OGTT);
    binder.bind(pregnancy.gebIkiliTarama, F::IkiliTarama);
    binder.bind(pregnancy.gebUcluDortluTarama, F::UcluDortluTarama);
    binder.bind(pregnancy.gebMuayene, F::FizikMuayene);
    binder.bind(pregnancy.gebUSG, F::USG);
    binder.bind(pregnancy.gebDiger, F::Diger);
    binder.bind(pregnancy.gebNST, F::NST);
    binder.bind(pregnancy.gebSonucTedavi, F::Tedavi);
    binder.bind(pregnancy.gebRiskFaktoru, F::RiskFaktoru);
    binder.bind(pregnancy.gebMedeniDurum, F::MedeniDurum);
    binder.bind(pregnancy.gebKayitliTermin, F::KayitliTermin);

    const Ui::GynaecologyTab &gynaecology = m_ui->jinekolojiSekmesi->ui();
    binder.bind(gynaecology.jinAdetDuzeni, F::AdetDuzeni);
    binder.bind(gynaecology.jinKorunmaYontemi, F::KorunmaYontemi);
    binder.bind(gynaecology.jinMuayene, F::JMuayene);
    binder.bind(gynaecology.jinVajen, F::Vajen);
    binder.bind(gynaecology.jinServiks, F::Serviks);
    binder.bind(gynaecology.jinUterus, F::Uterus);
    binder.bind(gynaecology.jinAdneksler, F::Adneksler);
    binder.bind(gynaecology.jinUSG, F::JUSG);
    binder.bind(gynaecology.jinDiger, F::JDiger);
    binder.bind(gynaecology.jinSonucTedavi, F::JSonuc);
    binder.bind(gynaecology.jinEGO, F::EGO);

    // The examination note sits outside the tabs but is kept by the form like the tab fields.
    binder.bind(m_ui->Memo9, F::MuayeneNotu);

    const Ui::ExtraDetailTab &extra = m_ui->ekDetaySekmesi->ui();
    binder.bind(extra.Memo8, F::EpiSikayet);
    binder.bind(extra.Memo2, F::EpiOzgecmis);
    binder.bind(extra.Memo3, F::EpiSoygecmis);
    binder.bind(extra.Memo4, F::EpiKullandigiIlaclar);
    binder.bind(extra.Memo5, F::EpiMuayeneBulgulari);
    binder.bind(extra.Memo12, F::EpiKlinikIzlem);
    binder.bind(extra.Memo7, F::EpiKararSonuc);
    binder.bind(extra.Memo6, F::EpiOneriler);
    // These mirror the pregnancy week text and due date; SatDating::apply writes all four fields
    // together.
    binder.bind(extra.sEdit54, F::UsgHaftaMetni);
    binder.bind(extra.sEdit77, F::UsgTermin);
}

// A changed date is stored in m_state first. SatDating::apply then dates the form from the
// pregnancy or ultrasound source, and showState redraws every picker from m_state.
void TFormPOLIKLINIK::bindSatPickers()
{
    BlankableDateEdit *pregnancy = m_ui->gebelikSekmesi->ui().gebelikOrtak->ui().sat;
    BlankableDateEdit *gynaecology = m_ui->jinekolojiSekmesi->ui().jinekolojiOrtak->ui().sat;
    BlankableDateEdit *ultrasound = m_ui->ekDetaySekmesi->ui().DateTimePicker10;
    BlankableDateEdit *reportDate = m_ui->ekDetaySekmesi->ui().DateTimePicker8;
    // The gynaecology picker has no dateChanged handler; it only shows the date the other pickers
    // give it.
    gynaecology->setReadOnly(true);

    // Catches any std::exception from dating, not only DatabaseError, and warns under P0001;
    // showState runs either way, so the pickers always show m_state.
    const auto dateFrom = [this](SatDating::Source source) {
        try {
            SatDating::apply(source, m_state, m_form, m_context.clock().now());
        } catch (const std::exception &error) {
            m_context.prompter().warn(
                ErrorText::trapped(QStringLiteral("P0001"), QString::fromUtf8(error.what())));
        }
        showState();
    };
    connect(pregnancy, &BlankableDateEdit::dateChanged, this, [this, dateFrom](const QDate &date) {
        m_state.pregnancySat.date = date;
        dateFrom(SatDating::Source::Pregnancy);
    });
    connect(ultrasound, &BlankableDateEdit::dateChanged, this, [this, dateFrom](const QDate &date) {
        m_state.ultrasoundSat.date = date;
        dateFrom(SatDating::Source::Ultrasound);
    });
    // The report is dated from the pregnancy S.A.T, so a new report date re-applies the pregnancy
    // source without changing its date.
    connect(reportDate, &BlankableDateEdit::dateChanged, this, [this, dateFrom](const QDate &date) {
        m_state.ultrasoundReportDate = date;
        dateFrom(SatDating::Source::Pregnancy);
    });
    // Clicking a blank picker shows the date it holds; nothing is dated until it changes.
    // Blanking one takes its date away, and the texts dated from it.
    const std::tuple<BlankableDateEdit *, SatPicker *, std::optional<SatDating::Source>> pickers[] =
        {{pregnancy, &m_state.pregnancySat, SatDating::Source::Pregnancy},
         {gynaecology, &m_state.gynaecologySat, std::nullopt},
         {ultrasound, &m_state.ultrasoundSat, SatDating::Source::Ultrasound}};
    // Each connection captures its own copy of picker, state and source.
    for (const auto &[picker, state, source] : pickers)
        connect(picker, &BlankableDateEdit::shownChanged, this,
                [picker = picker, state = state, source = source, dateFrom](bool shown) {
                    state->date = picker->chosenDate();
                    // Blanking the gynaecology picker only drops its own date. Blanking either of
                    // the other two re-dates from a blank source, which clears the texts and the
                    // opposite picker.
                    if (!shown && source)
                        dateFrom(*source);
                });
    // Showing the report date brings back the pregnancy picker's held date, the date that the
    // report is dated from.
    connect(reportDate, &BlankableDateEdit::shownChanged, this, [this, pregnancy](bool shown) {
        if (shown)
            pregnancy->showDate(pregnancy->heldDate());
    });
}

// Window-wide shortcuts, so the keys work wherever the focus is inside this screen.
void TFormPOLIKLINIK::setUpShortcuts()
{
    const auto shortcut = [this](const char *keys, auto slot) {
        auto *key = new QShortcut(QKeySequence(QString::fromLatin1(keys)), this);
        key->setContext(Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this, slot);
    };
    // Ctrl+F and Ctrl+G show or hide the extra checkboxes; Ctrl+D and Ctrl+N turn the billed-only
    // mode on or off.
    shortcut("Ctrl+F", [this] { showExtraFlags(true); });
    shortcut("Ctrl+G", [this] { showExtraFlags(false); });
    shortcut("Ctrl+D", [this] { switchBilledOnly(true); });
    shortcut("Ctrl+N", [this] { switchBilledOnly(false); });
}

void TFormPOLIKLINIK::showExtraFlags(bool shown)
{
    // The flags and enabizPanel take turns: showing the flags hides that panel. Hiding the flags
    // also hides the past-examination picker, while GecmisMuayene keeps its check.
    for (QCheckBox *box : {m_ui->FATURALI, m_ui->KONTROLHASTASI, m_ui->GecmisMuayene})
        box->setVisible(shown);
    if (!shown)
        m_ui->DateTimePicker4->hide();
    m_ui->sagPanel->ui().enabizPanel->setVisible(!shown);
}

void TFormPOLIKLINIK::switchBilledOnly(bool on)
{
    if (on) {
        m_context.billedOnly().switchOn();
    } else {
        m_context.billedOnly().switchOff();
    }
    // The mode is changed in the shared context and mirrored into the current examination's billed
    // flag before the lists are read under it.
    m_state.FATURALI = on;
    // Past examinations are read only with a called patient; a failure here is reported by
    // SafeAction, and the worklist refresh and redraw below still run.
    SafeAction::run(m_context.prompter(), [this] {
        m_ui->solPanel->refreshAllExaminations();
        if (m_state.HastaSecildi)
            m_ui->solPanel->refreshPastExaminations(m_state.patientNo);
    });
    m_ui->sagPanel->refresh();
    showState();
    // Only turning the mode off is announced.
    if (!on)
        m_context.prompter().inform(
            QStringLiteral("SADECE FATURALI HASTALARI GÖSTERME DEVRE DIŞI BIRAKILDI."));
}

// Pushes m_state onto the widgets: the two flags, the captions of the save and epicrisis buttons,
// and the four date pickers. Blocked signals keep the handlers from writing the shown values back
// or re-dating.
void TFormPOLIKLINIK::showState()
{
    const QSignalBlocker billed(m_ui->FATURALI);
    const QSignalBlocker control(m_ui->KONTROLHASTASI);
    m_ui->FATURALI->setChecked(m_state.FATURALI);
    m_ui->KONTROLHASTASI->setChecked(m_state.KONTROLHASTASI);
    m_ui->kaydetButton->setText(m_state.saveCaption());
    m_ui->ekDetaySekmesi->ui().sBitBtn9->setText(m_state.epicrisisCaption());
    const QDate today = m_context.clock().today();
    showPicker(m_ui->gebelikSekmesi->ui().gebelikOrtak->ui().sat, m_state.pregnancySat, today);
    showPicker(m_ui->jinekolojiSekmesi->ui().jinekolojiOrtak->ui().sat, m_state.gynaecologySat,
               today);
    showPicker(m_ui->ekDetaySekmesi->ui().DateTimePicker10, m_state.ultrasoundSat, today);
    {
        const QSignalBlocker report(m_ui->ekDetaySekmesi->ui().DateTimePicker8);
        // An invalid report date is shown as today, while m_state keeps it unset until the user
        // changes the picker.
        m_ui->ekDetaySekmesi->ui().DateTimePicker8->showDate(m_state.ultrasoundReportDate.isValid()
                                                                 ? m_state.ultrasoundReportDate
                                                                 : m_context.clock().today());
    }
}

// Without a called patient, a default Patient is shown, so every field here is blank.
void TFormPOLIKLINIK::showPatientDetails()
{
    Ui::ExtraDetailTab &extra = m_ui->ekDetaySekmesi->ui();
    const Patient patient = m_state.patient.value_or(Patient());
    const std::pair<QLineEdit *, const QString *> texts[] = {
        {extra.ekTCNo, &patient.TCNo},         {extra.ekAdi, &patient.Adi},
        {extra.ekSoyadi, &patient.Soyadi},     {extra.ekBabaAdi, &patient.BabaAdi},
        {extra.ekAnneAdi, &patient.AnneAdi},   {extra.ekCinsiyet, &patient.Cinsiyet},
        {extra.ekBoy, &patient.Boy},           {extra.ekKilo, &patient.Kilo},
        {extra.ekKanGrubu, &patient.KanGrubu}, {extra.ekEsKanGrubu, &patient.ES_KANGRUBU},
        {extra.ekMeslek, &patient.Meslek},     {extra.ekEsMeslek, &patient.ES_MESLEK},
        {extra.ekTelefon, &patient.Telefon},   {extra.ekTelefon2, &patient.Telefon2},
        {extra.ekEMail, &patient.EMail},       {extra.ekGebelik, &patient.Gebelik},
        {extra.ekSigara, &patient.Sigara},     {extra.ekAlkol, &patient.Alkol},
        {extra.ekHIV, &patient.HIV},           {extra.ekHepatit, &patient.HepatitB},
        {extra.ekDiyabet, &patient.Diyabet},   {extra.ekReferans, &patient.NeredenDuydun}};
    for (const auto &[edit, value] : texts)
        edit->setText(*value);
    const std::pair<QPlainTextEdit *, const QString *> memos[] = {
        {extra.ekAdres, &patient.Adres},
        {extra.ekKullandigiIlaclar, &patient.KullandigiIlaclar},
        {extra.ekGecmisHastaliklar, &patient.GecirmisOlduguHastaliklar},
        {extra.ekGecmisAmeliyatlar, &patient.GecirmisOlduguAmeliyatlar},
        {extra.ekAlerji, &patient.Alerji},
        {extra.ekUyari, &patient.NOT},
        {extra.ekAileHastaliklari, &patient.AileviHastaliklar}};
    for (const auto &[memo, value] : memos)
        memo->setPlainText(*value);
    // An unset birth date is shown as today's date.
    extra.ekDogumTarihi->setDate(patient.DogumTarihi.isValid() ? patient.DogumTarihi
                                                               : m_context.clock().today());
    // MatchFixedString makes the search ignore case; an unknown status gives -1, which leaves the
    // combo box with no selection.
    const int marital = extra.ekMedeniHali->findText(patient.MedeniHali, Qt::MatchFixedString);
    extra.ekMedeniHali->setCurrentIndex(marital);
}

void TFormPOLIKLINIK::callAdmission(qint64 admissionNo)
{
    CallWorkflow call(m_context, m_state, m_form);
    // A declined call leaves the screen as it was.
    if (call.call(admissionNo) == CallWorkflow::Outcome::Declined)
        return;
    showCalled();
}

void TFormPOLIKLINIK::openExamination(qint64 examinationNo, bool fromAll)
{
    CallWorkflow call(m_context, m_state, m_form);
    // The error code depends on the list: P0049 when the examination came from the
    // all-examinations list, P0025 otherwise.
    if (call.open(examinationNo, fromAll ? QStringLiteral("P0049") : QStringLiteral("P0025")) ==
        CallWorkflow::Outcome::Declined)
        return;
    showCalled();
    // The history is shown only for an examination opened from the all-examinations list, and only
    // when a patient was selected.
    if (m_state.HastaSecildi && fromAll)
        m_ui->solPanel->showHistory();
}

void TFormPOLIKLINIK::showCalled()
{
    // The loose inputs are emptied first, so the later steps fill clean widgets.
    clearLooseInputs();
    showState();
    showVisitTabs();
    showPatientDetails();
    // The records are read under P0009, so a read failure does not stop the tab from being chosen
    // below.
    SafeAction::run(m_context.prompter(), QStringLiteral("P0009"),
                    [this] { showPatientRecords(); });
    // Without a called patient, the current tab stays as it is.
    if (!m_state.HastaSecildi)
        return;
    switch (m_state.tab) {
    case ExaminationState::Tab::Pregnancy:
        m_ui->muayeneTabs->setCurrentWidget(m_ui->gebelikSekmesi);
        break;
    case ExaminationState::Tab::Gynaecology:
        m_ui->muayeneTabs->setCurrentWidget(m_ui->jinekolojiSekmesi);
        break;
    case ExaminationState::Tab::DetailedUltrasound:
        m_ui->muayeneTabs->setCurrentWidget(m_ui->ekDetaySekmesi);
        // The detailed ultrasound opens on its own inner tab of the extra-detail tab.
        m_ui->ekDetaySekmesi->ui().ekDetayTabs->setCurrentWidget(
            m_ui->ekDetaySekmesi->ui().tabDetayliUsg);
        break;
    }
}

void TFormPOLIKLINIK::showPatientRecords()
{
    m_ui->solPanel->showPatient(m_state);
    // The prescriptions follow the side panel's patient, so both are read together.
    m_prescriptions->refresh();
}

void TFormPOLIKLINIK::showVisitTabs()
{
    // The ultrasound panel and both attachment commands redraw from m_state.
    m_ultrasound->showCalled();
    for (AttachmentCommands *attachments : m_attachments)
        attachments->showCalled();
}

void TFormPOLIKLINIK::refreshLists()
{
    // The worklist is refreshed on its own. The records and the all-examinations list share one
    // action, so a failure reading the records skips the second read too.
    m_ui->sagPanel->refresh();
    SafeAction::run(m_context.prompter(), [this] {
        showPatientRecords();
        m_ui->solPanel->refreshAllExaminations();
    });
}

void TFormPOLIKLINIK::clearExamination()
{
    // Any DatabaseError stops the remaining steps and is warned under P0032.
    try {
        m_ui->sagPanel->showView(WorklistFilter::View::Waiting);
        // State and form are emptied before the widgets below are drawn from them.
        CallWorkflow(m_context, m_state, m_form).clear();
        clearLooseInputs();
        m_state.GecmisMuayene = false;
        // FATURALI is only hidden and keeps its check. The other two boxes are also unchecked,
        // with signals blocked so their handlers do not run.
        m_ui->FATURALI->hide();
        for (QCheckBox *box : {m_ui->KONTROLHASTASI, m_ui->GecmisMuayene}) {
            const QSignalBlocker blocker(box);
            box->setChecked(false);
            box->hide();
        }
        m_ui->DateTimePicker4->hide();
        m_ui->sagPanel->ui().enabizPanel->show();
        // A cleared screen opens on the pregnancy tab.
        m_ui->muayeneTabs->setCurrentWidget(m_ui->gebelikSekmesi);
        showState();
        showVisitTabs();
        showPatientDetails();
        showPatientRecords();
        m_ui->solPanel->refreshAllExaminations();
    } catch (const DatabaseError &error) {
        m_context.prompter().warn(ErrorText::trapped(QStringLiteral("P0032"), error.message()));
    }
}

// The form holds most inputs of the examination and empties them itself; the patient details
// are reloaded at every call. Every other input under the examination tabs (the ultrasound
// details, the attachment names and notes, a file chosen) is emptied here, so nothing typed for
// one patient stays on screen for the next.
void TFormPOLIKLINIK::clearLooseInputs()
{
    const auto loose = [this](QWidget *input) {
        // Date boxes show the examination's state; the text boxes inside combo boxes belong to
        // those.
        QWidget *owner = input->parentWidget();
        return !m_binder->isBound(input) && !qobject_cast<TypedDateTimeEdit *>(input) &&
               !qobject_cast<QComboBox *>(owner);
    };
    // findChildren searches recursively, so edits on nested tabs and panels are reached too.
    for (QLineEdit *edit : m_ui->muayeneTabs->findChildren<QLineEdit *>())
        if (loose(edit))
            edit->clear();
    for (QPlainTextEdit *memo : m_ui->muayeneTabs->findChildren<QPlainTextEdit *>())
        if (loose(memo))
            memo->clear();
}

void TFormPOLIKLINIK::saveExamination()
{
    // The dates the examination keeps; the past examination's moment only while it is shown.
    const Ui::ExtraDetailTab &extra = m_ui->ekDetaySekmesi->ui();
    // Only these date boxes are checked; the gynaecology picker only copies the pregnancy date.
    QList<TypedDateTimeEdit *> kept{m_ui->gebelikSekmesi->ui().gebelikOrtak->ui().sat,
                                    extra.DateTimePicker10, extra.DateTimePicker8};
    if (m_state.GecmisMuayene)
        kept.append(m_ui->DateTimePicker4);
    // A rejected date box stops the save before anything is stored.
    if (!InputRules::accepted(m_context.prompter(), kept))
        return;
    try {
        // Only a Saved outcome clears the screen; any other outcome, or a warned error, leaves the
        // inputs for the user to correct.
        if (ExaminationSaveWorkflow(m_context, m_state, m_form).save() !=
            ExaminationSaveWorkflow::Outcome::Saved)
            return;
    } catch (const DatabaseError &error) {
        m_context.prompter().warn(ErrorText::trapped(QStringLiteral("P0021"), error.message()));
        return;
    }
    clearExamination();
}

void TFormPOLIKLINIK::saveEpicrisis()
{
    // A stored epicrisis can change the captions, so they are redrawn.
    if (EpicrisisWorkflow(m_context, m_state, m_form).save())
        showState();
}

void TFormPOLIKLINIK::printEpicrisis()
{
    // When no document comes back, no preview opens.
    if (const std::optional<ReportDocument> document =
            EpicrisisWorkflow(m_context, m_state, m_form).document())
        ReportPreviewDialog::preview(*document, m_context.choosers(), m_context.prompter(), this);
}

void TFormPOLIKLINIK::openDiagnosisSearch()
{
    try {
        // The connection is checked before the patient.
        if (!connectionCheck())
            return;
        if (!m_state.HastaSecildi) {
            m_context.prompter().inform(QStringLiteral("Lütfen Önce Hasta Seçin ve ya Çağırınız."));
            return;
        }
        auto *search = new TFormICDTESHIS(m_context, m_state);
        // The search screen refreshes the diagnosis list whenever a diagnosis is attached; the
        // list is also read once right away.
        connect(search, &TFormICDTESHIS::diagnosisAttached, m_ui->solPanel,
                &PatientSidePanel::refreshDiagnoses);
        ScreenLauncher::open(search, this, ScreenLauncher::Show::Centered);
        m_ui->solPanel->refreshDiagnoses();
    } catch (const DatabaseError &error) {
        m_context.prompter().warn(ErrorText::trapped(QStringLiteral("P0057"), error.message()));
    }
}

void TFormPOLIKLINIK::showDiagnosisMenu(const QPoint &position)
{
    QTableView *grid = m_ui->solPanel->ui().DBGrid1;
    try {
        // The draft count is read on each right click; with no drafts for this workstation, no
        // menu opens.
        if (DiagnosisRepository(m_context.db(), m_context.workstationId).draftCount() == 0)
            return;
    } catch (const DatabaseError &error) {
        m_context.prompter().warn(ErrorText::trapped(QStringLiteral("P0012"), error.message()));
        return;
    }
    QMenu menu(this);
    menu.addAction(QStringLiteral("ICD SİL"), this, [this, grid] { removeDiagnosis(grid); });
    menu.exec(grid->viewport()->mapToGlobal(position));
}

void TFormPOLIKLINIK::removeDiagnosis(QTableView *grid)
{
    const QModelIndex current = grid->currentIndex();
    // Without a current row, nothing is removed.
    if (!current.isValid())
        return;
    SafeAction::run(m_context.prompter(), QStringLiteral("P0013"), [&] {
        // Column 2 of the current row gives the value passed to removeDraft; the list is read
        // again only after the removal succeeds, because a throw skips the next line.
        DiagnosisRepository(m_context.db(), m_context.workstationId)
            .removeDraft(grid->model()->index(current.row(), 2).data().toLongLong());
        m_ui->solPanel->refreshDiagnoses();
    });
}

void TFormPOLIKLINIK::openAdmission()
{
    SafeAction::run(m_context.prompter(), QStringLiteral("P0033"), [this] {
        auto *dialog = new TFormPOLIKLINIK_HASTAKABUL(m_context);
        // After an admission, the worklist switches to the waiting view.
        connect(dialog, &TFormPOLIKLINIK_HASTAKABUL::admitted, this,
                [this] { m_ui->sagPanel->showView(WorklistFilter::View::Waiting); });
        ScreenLauncher::open(dialog, this, ScreenLauncher::Show::Centered);
    });
}

void TFormPOLIKLINIK::minimiseAll()
{
    // Minimises every visible top-level window of the application, this one included.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->showMinimized();
}

bool TFormPOLIKLINIK::connectionCheck()
{
    // The worklist panel and PrescriptionsTab get this same check, and openDiagnosisSearch uses it
    // too.
    return m_context.connection().checkBeforeAction();
}

void TFormPOLIKLINIK::tick(const PollResult &polled)
{
    // Stopped while its own check runs, so that a pending question never stacks.
    if (!m_ticking || !isVisible() || m_context.connection().busy())
        return;
    // Cleared before the connection check, so a poll that arrives while a question is open returns
    // at once. Each early return below leaves it cleared, and polling stays stopped until the next
    // show.
    m_ticking = false;
    if (!m_context.connection().checkAndRetry())
        return;
    if (!polled.waitingError.isEmpty()) {
        // The count failing stops the timer: no box every second.
        m_context.prompter().warn(
            ErrorText::trappedSpaced(QStringLiteral("P0067-1"), polled.waitingError));
        return;
    }
    // Each count is shown only when the poll returned it; a failed unread count is warned but does
    // not stop polling.
    if (polled.waiting)
        m_ui->sagPanel->setWaitingCount(*polled.waiting);
    if (!polled.unreadError.isEmpty())
        m_context.prompter().warn(
            ErrorText::trappedSpaced(QStringLiteral("P0068"), polled.unreadError));
    else if (polled.unread)
        m_ui->sagPanel->setUnreadCount(*polled.unread);
    // Polling resumes only if the screen is still visible.
    m_ticking = isVisible();
}

void TFormPOLIKLINIK::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A show that comes from the window system, such as restoring after minimising, keeps the
    // examination on screen; only a show made by the program clears it and restarts polling.
    if (event->spontaneous())
        return;
    clearExamination();
    m_ticking = true;
    shareWidth();
}

void TFormPOLIKLINIK::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    shareWidth();
}

void TFormPOLIKLINIK::shareWidth()
{
    // Until the user drags a divider: the patient's records, the examination and the worklist
    // share the width 24 : 40 : 36, so that the worklist shows its dates and T.C. numbers
    // whole on a 1366-pixel screen.
    if (m_dividerMoved)
        return;
    const int width = m_ui->alanlar->width();
    // For example, a width of 1000 gives 240, 400 and 360; a width of 1366 gives 327, 546 and 491,
    // with the integer divisions leaving 2 pixels over.
    m_ui->alanlar->setSizes({width * 24 / 100, width * 40 / 100, width * 36 / 100});
}

void TFormPOLIKLINIK::closeEvent(QCloseEvent *event)
{
    // Once a close has been confirmed, a later close is not asked again.
    if (!m_closeConfirmed) {
        const QString question =
            m_state.HastaSecildi
                ? QStringLiteral(
                      "Devam eden işleminiz Mevcut, Kapatmak İstediğinizden Emin misiniz ?")
                : QStringLiteral("Ekranınızı Kapatmak İstediğinizden Emin misiniz ?");
        if (!m_context.prompter().ask(question)) {
            event->ignore();
            return;
        }
    }
    m_closeConfirmed = true;
    // Polling stops before the call is cleared, so tick does not act while the window closes.
    m_ticking = false;
    try {
        // A DatabaseError while clearing the call is warned, and the window still closes.
        CallWorkflow(m_context, m_state, m_form).clear();
    } catch (const DatabaseError &error) {
        m_context.prompter().warn(ErrorText::trapped(QStringLiteral("P000-3"), error.message()));
    }
    event->accept();
}
