/*
 * Qt window for the patient registry, with a registration tab whose fields are copied to and from
 * a Patient and a paged patient list with search boxes, reports and a context menu. Buttons and
 * list actions go through PatientRegistryWorkflow, which holds the loaded patient. showPatient and
 * clearForm keep the form, the save button's label and the admission button in step with that
 * state. Most actions run inside SafeAction::run with the context's prompter. Leaving the T.C. box
 * starts a lookup, and the clinic poller's results drive the chat button's badge.
 */
#include "TFormHASTAKAYIT.h"

#include "ui_TFormHASTAKAYIT.h"

#include "core/BilledOnlyMode.h"
#include "core/Clock.h"
#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "db/ClinicPoller.h"
#include "db/SafeAction.h"
#include "screens/accounts/TFormODEMECIZELGESI.h"
#include "screens/chat/TFormCHAT.h"
#include "screens/patients/PatientListModel.h"
#include "screens/patients/PatientListReports.h"
#include "screens/patients/TFormHASTAKABUL.h"
#include "ui/BilledOnlyKey.h"
#include "ui/ComboValue.h"
#include "ui/EnterNavigator.h"
#include "ui/InputRules.h"
#include "ui/ReportPreviewDialog.h"
#include "ui/ScreenLauncher.h"
#include "ui/UpperCaseTyping.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QMenu>

namespace {

// The blank birth-date picker is preset this many days before today, about 27 years. readEntry
// reports whether the picker is still blank through birthDateChosen, so the preset can be told
// apart from a real date.
constexpr int BirthPresetDays = 10000;
// The blank last-period picker's preset: for 20 April it is 50 days back, which is 1 March.
constexpr int LastPeriodPresetDays = 50;

// Filled into both sComboBox2 and sComboBox11, which showPatient and readEntry map to KanGrubu and
// ES_KANGRUBU.
const QStringList bloodGroups{QStringLiteral("A RH (+)"),  QStringLiteral("A RH (-)"),
                              QStringLiteral("B RH (+)"),  QStringLiteral("B RH (-)"),
                              QStringLiteral("AB RH (+)"), QStringLiteral("AB RH (-)"),
                              QStringLiteral("0 RH (+)"),  QStringLiteral("0 RH (-)")};

// Fires when the T.C. box loses the focus to another field (not when the window does).
class FocusLeaveWatcher : public QObject
{
public:
    // The watcher is parented to the watched widget, so it is deleted with it, and the bare new in
    // setUpFields needs no other owner.
    FocusLeaveWatcher(QWidget *watched, std::function<void()> onLeave)
        : QObject(watched)
        , m_onLeave(std::move(onLeave))
    {
        watched->installEventFilter(this);
    }

protected:
    // Returns false in every case, so the focus-out still reaches the line edit and only the
    // callback is added. Focus lost because another window became active or a popup opened is not
    // counted, so switching windows or opening a combo's list starts no lookup.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_onLeave();
        }
        return false;
    }

private:
    std::function<void()> m_onLeave;
};

} // namespace

TFormHASTAKAYIT::TFormHASTAKAYIT(ClinicContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_ui(std::make_unique<Ui::TFormHASTAKAYIT>())
    , m_context(context)
    , m_workflow(context)
    , m_list(new PatientListModel(context.db(), PatientRepository::ListOrder::NewestFirst, this))
    , m_navigator(new EnterNavigator(this))
{
    // The order matters here. setupUi creates the widgets the other steps use, and fillLists fills
    // the combos before clearForm resets their selection. setUpFields installs the typing and
    // Enter rules on the finished widgets.
    m_ui->setupUi(this);
    fillLists();
    setUpFields();
    setUpList();
    clearForm();

    connect(m_ui->sBitBtn1, &QPushButton::clicked, this, &TFormHASTAKAYIT::save);
    connect(m_ui->yeniButton, &QPushButton::clicked, this, &TFormHASTAKAYIT::startNew);
    connect(m_ui->sBitBtn7, &QPushButton::clicked, this, &TFormHASTAKAYIT::admit);
    connect(m_ui->kapatButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->kapatButton2, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->cizelgeButton, &QPushButton::clicked, this, &TFormHASTAKAYIT::openLedger);
    using Report = std::optional<ReportDocument> (*)(ClinicContext &, const SqlStatement &);
    // Both report buttons share one handler. Each pair binds a button to a report function, which
    // runs against the list model's current report query.
    for (const auto &[button, report] :
         {std::pair<QPushButton *, Report>{m_ui->listeRaporuButton,
                                           PatientListReports::patientList},
          std::pair<QPushButton *, Report>{m_ui->odemeRaporuButton, PatientListReports::payments}})
        connect(button, &QPushButton::clicked, this, [this, report] {
            // The preview opens only when the report function returns a document.
            if (const auto document = report(m_context, m_list->reportQuery()))
                ReportPreviewDialog::preview(*document, m_context.choosers(), m_context.prompter(),
                                             this);
        });
    connect(m_ui->chatButton, &QAbstractButton::clicked, this,
            [this] { TFormCHAT::open(m_context, this); });

    installBilledOnlyKey(this, m_context.billedOnly());

    // Each poll result updates the chat badge for as long as this window exists, since the
    // connection is tied to it.
    connect(&context.poller(), &ClinicPoller::polled, this, &TFormHASTAKAYIT::showUnreadChat);
}

TFormHASTAKAYIT::~TFormHASTAKAYIT() = default;

// Gives each combo its fixed choices, which ComboValue::set and get then match in showPatient and
// readEntry.
void TFormHASTAKAYIT::fillLists()
{
    m_ui->sComboBox1->addItems({QStringLiteral("Kadın"), QStringLiteral("Erkek")});
    m_ui->sComboBox2->addItems(bloodGroups);
    m_ui->sComboBox11->addItems(bloodGroups);
    m_ui->sComboBox8->addItems(
        {QStringLiteral("Doktor Tavsiyesi İle..."), QStringLiteral("Sosyal Medya (İnstagram)"),
         QStringLiteral("Görsel Reklam.."), QStringLiteral("Yazılı Basın.."),
         QStringLiteral("Çevre Akraba Eş Dost Tavsiyesi İle.."), QStringLiteral("Diğer..")});
    m_ui->sComboBox10->addItems({QStringLiteral("Bekar"), QStringLiteral("Evli"),
                                 QStringLiteral("Nişanlı"), QStringLiteral("Sözlü")});
    m_ui->sComboBox9->addItems({QStringLiteral("Gebelik Mevcut"), QStringLiteral("Gebelik Yok"),
                                QStringLiteral("Gebelik Şüphesi")});
    m_ui->sComboBox3->addItems({QStringLiteral("Kullanmıyor"), QStringLiteral("Bazen"),
                                QStringLiteral("Günde Bir kaç"), QStringLiteral("Günde 5"),
                                QStringLiteral("Günde 10"), QStringLiteral("Günde 15"),
                                QStringLiteral("Günde 20"), QStringLiteral("Günde 20 den fazla")});
    m_ui->sComboBox4->addItems(
        {QStringLiteral("Var"), QStringLiteral("Yok"), QStringLiteral("Bazen")});
    m_ui->sComboBox5->addItems({QStringLiteral("HIV Negatif"), QStringLiteral("HIV Pozitif")});
    m_ui->sComboBox6->addItems({QStringLiteral("Hepatit Negatif"), QStringLiteral("HCV (+)"),
                                QStringLiteral("HbsAg (+)"),
                                QStringLiteral("HCV (+) ve HbsAg (+)")});
    m_ui->sComboBox7->addItems({QStringLiteral("Diyabet Yok"), QStringLiteral("Diyabet Tip 1"),
                                QStringLiteral("Diyabet Tip 2")});
}

void TFormHASTAKAYIT::setUpFields()
{
    // The T.C. box takes digits only, at most 11 of them.
    InputRules::digitsOnly(m_ui->sEdit3, 11);
    // Name and surname are written together ("AYŞE YILMAZ") into the short text fields of the
    // ledger, prescriptions and diagnoses.
    for (QLineEdit *name : {m_ui->sEdit1, m_ui->sEdit2})
        InputRules::limitText(name, PatientRegistryWorkflow::NameLimit);
    // Every box types capitals, except the family diseases memo.
    for (QLineEdit *field : m_ui->tabKayit->findChildren<QLineEdit *>())
        if (field != m_ui->sEdit9 && field != m_ui->sEdit3 && field->inputMask().isEmpty())
            UpperCaseTyping::install(field);
    // The loop above skipped sEdit9, the T.C. box and any line edit with an input mask. Of the
    // memos showPatient fills, only sMemo4 is left out of this list.
    for (QWidget *memo :
         {m_ui->sMemo1, m_ui->sMemo7, m_ui->sMemo2, m_ui->sMemo3, m_ui->sMemo5, m_ui->sMemo6})
        UpperCaseTyping::install(memo);

    const Ui::TFormHASTAKAYIT &ui = *m_ui;
    // Enter moves through this chain in order. sComboBox11, sEdit25 and sMemo4 are not in it.
    m_navigator->chain(
        {ui.sEdit3,     ui.sEdit1,     ui.sEdit2,      ui.sEdit5,     ui.sEdit4,     ui.sDateEdit1,
         ui.sEdit6,     ui.sEdit7,     ui.sComboBox2,  ui.sEdit8,     ui.sEdit9,     ui.sEdit10,
         ui.sEdit11,    ui.sMemo1,     ui.sComboBox10, ui.sComboBox9, ui.sDateEdit2, ui.sComboBox3,
         ui.sComboBox4, ui.sComboBox5, ui.sComboBox6,  ui.sComboBox7, ui.sEdit18,    ui.sEdit19,
         ui.sEdit20,    ui.sEdit21,    ui.sEdit22,     ui.sEdit23,    ui.sEdit24,    ui.sEdit46,
         ui.sComboBox8, ui.sMemo7,     ui.sMemo2,      ui.sMemo3,     ui.sMemo5,     ui.sMemo6});
    // The two boxes outside the chain get their own links, to sEdit8 and sEdit9.
    m_navigator->link(ui.sComboBox11, ui.sEdit8);
    m_navigator->link(ui.sEdit25, ui.sEdit9);

    const QList<QWidget *> tabOrder{
        ui.sEdit3,     ui.sEdit1,     ui.sEdit2,     ui.sEdit5,     ui.sEdit4,      ui.sDateEdit1,
        ui.sEdit6,     ui.sEdit7,     ui.sComboBox2, ui.sEdit8,     ui.sComboBox11, ui.sEdit25,
        ui.sEdit9,     ui.sEdit10,    ui.sEdit11,    ui.sMemo1,     ui.sComboBox10, ui.sComboBox9,
        ui.sDateEdit2, ui.sComboBox3, ui.sComboBox4, ui.sComboBox5, ui.sComboBox6,  ui.sComboBox7,
        ui.sEdit18,    ui.sEdit19,    ui.sEdit20,    ui.sEdit21,    ui.sEdit22,     ui.sEdit23,
        ui.sEdit24,    ui.sEdit46,    ui.sComboBox8, ui.sMemo7,     ui.sMemo2,      ui.sMemo3,
        ui.sMemo4,     ui.sMemo5,     ui.sMemo6,     ui.yeniButton, ui.sBitBtn1,    ui.sBitBtn7,
        ui.kapatButton};
    // setTabOrder links each neighbouring pair: for i = 1 it puts sEdit3 before sEdit1, and the
    // last step puts sBitBtn7 before kapatButton. Unlike the Enter chain, this order includes
    // sComboBox11, sEdit25, sMemo4 and the buttons.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Moving the focus from the T.C. box to any other field loads the patient with that number, if
    // there is one.
    new FocusLeaveWatcher(m_ui->sEdit3, [this] { lookupTc(); });
}

void TFormHASTAKAYIT::setUpList()
{
    m_list->showAll();
    m_list->showIn(m_ui->DBGrid1);

    // The T.C. and No search boxes accept digits only, and the telephone box accepts phone
    // characters only.
    InputRules::digitsOnly(m_ui->sEdit14);
    InputRules::phoneCharacters(m_ui->sEdit15);
    InputRules::digitsOnly(m_ui->sEdit17);
    using Column = PatientRepository::SearchColumn;
    const std::pair<QLineEdit *, Column> boxes[] = {
        {m_ui->sEdit12, Column::Adi},     {m_ui->sEdit13, Column::Soyadi},
        {m_ui->sEdit14, Column::TCNo},    {m_ui->sEdit15, Column::Telefon},
        {m_ui->sEdit16, Column::DosyaNo}, {m_ui->sEdit17, Column::No}};
    // Each box filters the list by its own column on every user edit. textEdited is not emitted
    // for setText, so programmatic changes start no search. column is copied under its own name
    // because a lambda cannot capture a structured binding before C++20.
    for (const auto &[box, column] : boxes)
        connect(box, &QLineEdit::textEdited, this, [this, column = column](const QString &text) {
            SafeAction::run(m_context.prompter(), [&] { m_list->search(column, text); });
        });
    connect(m_ui->temizleButton, &QPushButton::clicked, this,
            [this] { SafeAction::run(m_context.prompter(), [this] { m_list->showAll(); }); });
    // Read errors from the paged model are shown through the prompter.
    connect(m_list, &PagedQueryModel::readFailed, this, [this](const QString &message) {
        SafeAction::report(m_context.prompter(), {}, message);
    });
    connect(m_ui->DBGrid1, &QTableView::doubleClicked, this, &TFormHASTAKAYIT::loadFromList);
    connect(m_ui->DBGrid1, &QTableView::customContextMenuRequested, this,
            &TFormHASTAKAYIT::showListMenu);
}

// Fills every registry field from patient through tables of widget and field pairs, then switches
// the form to edit mode: the save button reads GÜNCELLE and admission is enabled, and clearForm
// undoes both. The file number shown comes from the workflow, not from patient.
void TFormHASTAKAYIT::showPatient(const Patient &patient)
{
    Ui::TFormHASTAKAYIT &ui = *m_ui;
    const std::pair<QLineEdit *, const QString *> texts[] = {
        {ui.sEdit3, &patient.TCNo},       {ui.sEdit1, &patient.Adi},
        {ui.sEdit2, &patient.Soyadi},     {ui.sEdit5, &patient.AnneAdi},
        {ui.sEdit4, &patient.BabaAdi},    {ui.sEdit6, &patient.Boy},
        {ui.sEdit7, &patient.Kilo},       {ui.sEdit8, &patient.Meslek},
        {ui.sEdit25, &patient.ES_MESLEK}, {ui.sEdit10, &patient.Telefon2},
        {ui.sEdit11, &patient.EMail},     {ui.sEdit18, &patient.HASTA_G},
        {ui.sEdit19, &patient.HASTA_P},   {ui.sEdit20, &patient.HASTA_Y},
        {ui.sEdit21, &patient.HASTA_O},   {ui.sEdit22, &patient.HASTA_DC},
        {ui.sEdit23, &patient.HASTA_A},   {ui.sEdit24, &patient.HASTA_TA},
        {ui.sEdit46, &patient.HASTA_EXU}};
    for (const auto &[edit, value] : texts)
        edit->setText(*value);
    const std::pair<QPlainTextEdit *, const QString *> memos[] = {
        {ui.sMemo1, &patient.Adres},
        {ui.sMemo7, &patient.Alerji},
        {ui.sMemo2, &patient.KullandigiIlaclar},
        {ui.sMemo3, &patient.GecirmisOlduguHastaliklar},
        {ui.sMemo4, &patient.AileviHastaliklar},
        {ui.sMemo5, &patient.GecirmisOlduguAmeliyatlar},
        {ui.sMemo6, &patient.NOT}};
    for (const auto &[memo, value] : memos)
        memo->setPlainText(*value);
    const std::pair<QComboBox *, const QString *> lists[] = {
        {ui.sComboBox1, &patient.Cinsiyet},     {ui.sComboBox2, &patient.KanGrubu},
        {ui.sComboBox11, &patient.ES_KANGRUBU}, {ui.sComboBox10, &patient.MedeniHali},
        {ui.sComboBox9, &patient.Gebelik},      {ui.sComboBox3, &patient.Sigara},
        {ui.sComboBox4, &patient.Alkol},        {ui.sComboBox5, &patient.HIV},
        {ui.sComboBox6, &patient.HepatitB},     {ui.sComboBox7, &patient.Diyabet},
        {ui.sComboBox8, &patient.NeredenDuydun}};
    for (const auto &[combo, value] : lists)
        ComboValue::set(combo, *value);
    // The main telephone and the two dates go through their widgets' own setters, so a blank date
    // shows as a blank picker.
    ui.sEdit9->setPhoneText(patient.Telefon);
    ui.sDateEdit1->showDate(patient.DogumTarihi);
    ui.sDateEdit2->showDate(patient.GebelikTarihi);
    ui.EdtbelgeNo->setText(QString::number(m_workflow.fileNumber()));
    ui.hastaNo->setText(QString::number(patient.no));
    ui.sBitBtn1->setText(QStringLiteral("GÜNCELLE"));
    ui.sBitBtn7->setEnabled(true);
}

// Does the reverse of showPatient with the same widget and field pairs. Nothing is checked here,
// because the workflow's save runs the checks.
PatientEntry TFormHASTAKAYIT::readEntry() const
{
    const Ui::TFormHASTAKAYIT &ui = *m_ui;
    PatientEntry entry;
    Patient &p = entry.patient;
    p.TCNo = ui.sEdit3->text();
    p.Adi = ui.sEdit1->text();
    p.Soyadi = ui.sEdit2->text();
    p.AnneAdi = ui.sEdit5->text();
    p.BabaAdi = ui.sEdit4->text();
    p.Boy = ui.sEdit6->text();
    p.Kilo = ui.sEdit7->text();
    p.Meslek = ui.sEdit8->text();
    p.ES_MESLEK = ui.sEdit25->text();
    p.Telefon2 = ui.sEdit10->text();
    p.EMail = ui.sEdit11->text();
    p.HASTA_G = ui.sEdit18->text();
    p.HASTA_P = ui.sEdit19->text();
    p.HASTA_Y = ui.sEdit20->text();
    p.HASTA_O = ui.sEdit21->text();
    p.HASTA_DC = ui.sEdit22->text();
    p.HASTA_A = ui.sEdit23->text();
    p.HASTA_TA = ui.sEdit24->text();
    p.HASTA_EXU = ui.sEdit46->text();
    p.Adres = ui.sMemo1->toPlainText();
    p.Alerji = ui.sMemo7->toPlainText();
    p.KullandigiIlaclar = ui.sMemo2->toPlainText();
    p.GecirmisOlduguHastaliklar = ui.sMemo3->toPlainText();
    p.AileviHastaliklar = ui.sMemo4->toPlainText();
    p.GecirmisOlduguAmeliyatlar = ui.sMemo5->toPlainText();
    p.NOT = ui.sMemo6->toPlainText();
    p.Cinsiyet = ComboValue::get(ui.sComboBox1);
    p.KanGrubu = ComboValue::get(ui.sComboBox2);
    p.ES_KANGRUBU = ComboValue::get(ui.sComboBox11);
    p.MedeniHali = ComboValue::get(ui.sComboBox10);
    p.Gebelik = ComboValue::get(ui.sComboBox9);
    p.Sigara = ComboValue::get(ui.sComboBox3);
    p.Alkol = ComboValue::get(ui.sComboBox4);
    p.HIV = ComboValue::get(ui.sComboBox5);
    p.HepatitB = ComboValue::get(ui.sComboBox6);
    p.Diyabet = ComboValue::get(ui.sComboBox7);
    p.NeredenDuydun = ComboValue::get(ui.sComboBox8);
    // The birth date is copied even when the picker is blank and still holds its preset.
    // birthDateChosen, set below, is what marks the difference.
    p.DogumTarihi = ui.sDateEdit1->heldDate();
    // A last-period picker left blank gives a null QDate instead of its preset.
    p.GebelikTarihi = ui.sDateEdit2->chosenDate().value_or(QDate());
    entry.birthDateChosen = !ui.sDateEdit1->isBlank();
    entry.phoneText = ui.sEdit9->phoneText();
    return entry;
}

// Empties every line edit, memo and combo on the registry tab. It sets both date pickers blank on
// presets taken from the clinic clock, so they follow the current date. It returns the buttons to
// new-entry mode: KAYDET, with admission disabled.
void TFormHASTAKAYIT::clearForm()
{
    for (QLineEdit *edit : m_ui->tabKayit->findChildren<QLineEdit *>())
        edit->clear();
    for (QPlainTextEdit *memo : m_ui->tabKayit->findChildren<QPlainTextEdit *>())
        memo->clear();
    for (QComboBox *combo : m_ui->tabKayit->findChildren<QComboBox *>())
        ComboValue::set(combo, QString());
    const QDate today = m_context.clock().today();
    m_ui->sDateEdit1->setBlank(today.addDays(-BirthPresetDays));
    m_ui->sDateEdit2->setBlank(today.addDays(-LastPeriodPresetDays));
    // Shows the workflow's file number, so after startNew the form displays the fresh number.
    m_ui->EdtbelgeNo->setText(QString::number(m_workflow.fileNumber()));
    m_ui->hastaNo->clear();
    m_ui->sBitBtn1->setText(QStringLiteral("KAYDET"));
    m_ui->sBitBtn7->setEnabled(false);
}

// When no patient has that T.C. number, lookup changes nothing and the form keeps what was typed.
void TFormHASTAKAYIT::lookupTc()
{
    SafeAction::run(m_context.prompter(), [this] {
        if (const std::optional<Patient> patient = m_workflow.lookup(m_ui->sEdit3->text()))
            showPatient(*patient);
    });
}

void TFormHASTAKAYIT::save()
{
    // InputRules checks the whole tab first, and when it refuses, the workflow is not called.
    if (!InputRules::accepted(m_context.prompter(), m_ui->tabKayit))
        return;
    SafeAction::run(m_context.prompter(), [this] {
        const PatientRegistryWorkflow::SaveResult result = m_workflow.save(readEntry());
        // The phone box takes the focus whenever the workflow asks for it, whether or not the save
        // went through.
        if (result.focus == PatientRegistryWorkflow::Focus::Phone)
            m_ui->sEdit9->setFocus();
        if (!result.saved)
            return;
        // After a successful save the workflow has the saved patient loaded. Showing it puts the
        // form in edit mode with its number, and reloading the list brings the new row in.
        showPatient(*m_workflow.loadedPatient());
        m_list->showAll();
    });
}

void TFormHASTAKAYIT::startNew()
{
    SafeAction::run(m_context.prompter(), [this] {
        // The workflow is reset before clearForm, so the form shows the new file number rather
        // than the previous one.
        m_workflow.startNew();
        clearForm();
        m_ui->sEdit3->setFocus();
    });
}

void TFormHASTAKAYIT::admit()
{
    const std::optional<Patient> &patient = m_workflow.loadedPatient();
    // Only a loaded patient can be admitted. The admission button is enabled only after
    // showPatient, and this check returns early otherwise.
    if (!patient)
        return;
    // The request carries identity only: the reception dialog adds the service, the visit type and
    // the complaint itself. DosyaNo is turned into text for it.
    AdmissionRequest request;
    request.patientNo = patient->no;
    request.fullName = patient->fullName();
    request.tcNo = patient->TCNo;
    request.fileNumber = QString::number(patient->DosyaNo);
    request.telephone = patient->Telefon;
    SafeAction::run(m_context.prompter(), [&] {
        ScreenLauncher::open(new TFormHASTAKABUL(m_context, request), this,
                             ScreenLauncher::Show::Centered);
    });
}

// Returns the No column of the grid's current row, or 0 when no row is current. Callers treat 0 as
// "nothing selected".
qint64 TFormHASTAKAYIT::selectedListPatient() const
{
    const QModelIndex current = m_ui->DBGrid1->currentIndex();
    return current.isValid() ? m_list->valueAt(current.row(), PatientListModel::No).toLongLong()
                             : 0;
}

void TFormHASTAKAYIT::openLedger()
{
    const qint64 patientNo = selectedListPatient();
    // Without a selected row, the user is asked to pick one and nothing opens.
    if (patientNo == 0) {
        m_context.prompter().inform(
            QStringLiteral("Lütfen çizelgesini açacağınız hastayı listeden seçiniz."));
        return;
    }
    SafeAction::run(m_context.prompter(), [&] {
        // The ledger stays in a unique_ptr until ScreenLauncher takes it, so it is destroyed if
        // showPatient does not return.
        auto ledger =
            std::make_unique<TFormODEMECIZELGESI>(m_context, TFormODEMECIZELGESI::Copy::OfPatient);
        ledger->showPatient(patientNo);
        // Like the main menu's copy: its list and figures take the screen.
        ScreenLauncher::open(ledger.release(), this, ScreenLauncher::Show::Maximized);
    });
}

void TFormHASTAKAYIT::loadFromList()
{
    const QModelIndex current = m_ui->DBGrid1->currentIndex();
    if (!current.isValid())
        return;
    // The row's T.C. is written into the box and looked up from there, so the box shows the row's
    // number even when no patient is found.
    m_ui->sEdit3->setText(m_list->valueAt(current.row(), PatientListModel::TCNo).toString());
    SafeAction::run(m_context.prompter(), [this] {
        if (const std::optional<Patient> patient = m_workflow.lookup(m_ui->sEdit3->text()))
            showPatient(*patient);
        // The list is reset to all patients, and the registry tab is brought forward whether or
        // not the lookup found anyone.
        m_list->showAll();
    });
    m_ui->sPageControl1->setCurrentWidget(m_ui->tabKayit);
}

void TFormHASTAKAYIT::deleteFromList()
{
    SafeAction::run(m_context.prompter(), [this] {
        // Does nothing when no row is current or when remove returns false. After a delete, the
        // form is cleared only if the workflow no longer has a patient loaded, and the list is
        // reloaded.
        if (const qint64 no = selectedListPatient(); no != 0 && m_workflow.remove(no)) {
            if (!m_workflow.isPatientLoaded())
                clearForm();
            m_list->showAll();
        }
    });
}

void TFormHASTAKAYIT::showListMenu(const QPoint &position)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("HASTAYI SİL"), this, &TFormHASTAKAYIT::deleteFromList);
    menu.addAction(QStringLiteral("HASTAYI GÜNCELLE"), this, &TFormHASTAKAYIT::loadFromList);
    // Both actions work on the grid's current row. position comes in viewport coordinates, hence
    // mapToGlobal, and exec blocks until the menu closes.
    menu.exec(m_ui->DBGrid1->viewport()->mapToGlobal(position));
}

void TFormHASTAKAYIT::showUnreadChat(const PollResult &polled)
{
    // A skipped or failed read keeps the badge as it was; the watchdog reports a lost connection.
    if (!polled.unread)
        return;
    // A count such as 3 shows the badge "3", and a count of zero hides it.
    if (*polled.unread > 0)
        m_ui->chatButton->showBadge(QString::number(*polled.unread));
    else
        m_ui->chatButton->hideBadge();
}

void TFormHASTAKAYIT::closeEvent(QCloseEvent *event)
{
    // Both close buttons and the window frame come through here. After the user confirms once,
    // m_closeConfirmed lets later close events pass without asking again. A refusal ignores the
    // event and the window stays open.
    if (!m_closeConfirmed &&
        !m_context.prompter().ask(QStringLiteral(
            "Hasta Kayıt ve Kabul ekranını Kapatmak İstediğinizden Emin misiniz ?"))) {
        event->ignore();
        return;
    }
    m_closeConfirmed = true;
    event->accept();
}
