/*
 * Builds the human resources screen: three top tabs, each pairing an entry page with a
 * StaffListPanel on side tabs, for staff members, salary payments and staff documents. The form
 * only reads its widgets into StaffMember, PaymentInput or DocumentInput and hands them to its
 * StaffWorkflow, which checks them, stores them and tells the user. On success the form clears the
 * entry and reads the list again; for a member it also refreshes the staff names offered on the
 * payment and document tabs. A document is saved in two steps: BELGE SEÇ keeps the chosen path in
 * m_chosen, and KAYDET passes it back to the workflow. Printing goes through m_viewer, a print
 * preview by default.
 */
#include "TFormInsanKaynaklari.h"

#include "core/Clock.h"
#include "db/ClinicContext.h"
#include "screens/hr/StaffListPanel.h"
#include "ui/ComboValue.h"
#include "ui/FormControls.h"
#include "ui/InputRules.h"
#include "ui/MoneyEdit.h"
#include "ui/PhoneEdit.h"
#include "ui/ReportPreviewDialog.h"
#include "ui/ScreenLauncher.h"
#include "ui/TypedDateTimeEdit.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QLineEdit *lineEdit(const char *name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// Staff numbers need not receive SMS: landlines are taken too.
PhoneEdit *phoneEdit(const char *name)
{
    auto *edit = new PhoneEdit;
    edit->setObjectName(QString::fromLatin1(name));
    // Kind::Any is also what StaffWorkflow::addMember checks against, so the box and the save
    // agree.
    edit->setKind(PhoneNumber::Kind::Any);
    return edit;
}

QPlainTextEdit *memo(const char *name)
{
    auto *edit = new QPlainTextEdit;
    edit->setObjectName(QString::fromLatin1(name));
    // Tab moves to the next field instead of typing a tab into the memo.
    edit->setTabChangesFocus(true);
    // Room for a few lines on a small screen, more where there is room.
    edit->setMinimumHeight(48);
    edit->setMaximumHeight(160);
    InputRules::limitText(edit);
    return edit;
}

QComboBox *pickList(const char *name, const QStringList &items)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(name));
    // A blank first item: index 0 means nothing is chosen, and the clear methods reset to it.
    combo->addItem(QString());
    combo->addItems(items);
    return combo;
}

// An entry tab: a box with its title, its form (one or two columns of captioned fields) and its
// buttons under it, taking the tab's width; the memos take the height there is.
QWidget *entryPage(const QString &title, const QList<QFormLayout *> &columns,
                   const QList<QPushButton *> &buttons)
{
    auto *box = new QGroupBox(title);
    // 500 per column: the two-column member page asks for at least 1000 pixels, the payment and
    // document pages for 500.
    box->setMinimumWidth(int(columns.size()) * 500);
    auto *fields = new QHBoxLayout;
    for (QFormLayout *column : columns) {
        column->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fields->addLayout(column, 1);
    }
    auto *row = new QHBoxLayout;
    row->addStretch();
    // Buttons sit at the right in the order given, which is YENILE before KAYDET on every page.
    for (QPushButton *b : buttons) {
        b->setMinimumWidth(110);
        row->addWidget(b);
    }
    auto *inside = new QVBoxLayout(box);
    inside->addLayout(fields);
    inside->addLayout(row);
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    layout->addWidget(box, 0, 0);
    // The empty stretching row under the box keeps the box at the top of the tab instead of spread
    // over its height.
    layout->setRowStretch(1, 1);
    return page;
}

} // namespace

TFormInsanKaynaklari::TFormInsanKaynaklari(ClinicContext &ctx)
    : m_ctx(ctx)
    , m_workflow(ctx)
{
    setObjectName(QStringLiteral("TFormInsanKaynaklari"));
    setWindowTitle(QStringLiteral("İNSAN KAYNAKLARI"));
    // The default viewer: a print preview parented to this form.
    m_viewer = [this](const ReportDocument &document) {
        ReportPreviewDialog::preview(document, m_ctx.choosers(), m_ctx.prompter(), this);
    };
    // The panels are made first, since sideTabs places them beside the entry pages.
    m_members = listPanel(StaffListKind::Members);
    m_payments = listPanel(StaffListKind::Payments);
    m_documents = listPanel(StaffListKind::Documents);
    // Only deleting a member changes the staff names, so only that panel's rowRemoved refreshes
    // the name lists.
    connect(m_members, &StaffListPanel::rowRemoved, this, &TFormInsanKaynaklari::fillMemberNames);

    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("sPageControl1"));
    tabs->addTab(sideTabs(QStringLiteral("personelTabs"), QStringLiteral("ÇALIŞAN EKLE"),
                          buildMemberEntry(), QStringLiteral("ÇALIŞAN LİSTELE"), m_members),
                 QStringLiteral("PERSONEL EKLE && LİSTELE"));
    tabs->addTab(sideTabs(QStringLiteral("odemeTabs"), QStringLiteral("MAAŞ ÖDEME EKLE"),
                          buildPaymentEntry(), QStringLiteral("ÖDEME LİSTESİ"), m_payments),
                 QStringLiteral("PERSONEL ÖDEMELERİ"));
    tabs->addTab(sideTabs(QStringLiteral("belgeTabs"), QStringLiteral("BELGE EKLE"),
                          buildDocumentEntry(), QStringLiteral("BELGE LİSTELE"), m_documents),
                 QStringLiteral("PERSONEL BELGELERİ"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    // Called once the payment and document pages exist, since it fills their two name combos.
    fillMemberNames();
    // The clear methods also set the starting dates, e.g. today for the start, payment and
    // document dates.
    clearMemberEntry();
    clearPaymentEntry();
    clearDocumentEntry();
    resize(1200, 680);
    ScreenLauncher::scaleToScreen(this, {1200, 1200, 1200});
}

StaffListPanel *TFormInsanKaynaklari::listPanel(const StaffListKind &kind)
{
    // The panel gets a lambda that calls m_viewer at print time, not a copy of it, so a viewer set
    // later still applies.
    return new StaffListPanel(m_ctx, m_workflow, kind,
                              [this](const ReportDocument &document) { m_viewer(document); });
}

QWidget *TFormInsanKaynaklari::sideTabs(const QString &name, const QString &entryTitle,
                                        QWidget *entry, const QString &listTitle,
                                        StaffListPanel *list)
{
    auto *tabs = new QTabWidget;
    tabs->setObjectName(name);
    // Side tabs on the left, with the entry first and the list second.
    tabs->setTabPosition(QTabWidget::West);
    tabs->addTab(entry, entryTitle);
    tabs->addTab(list, listTitle);
    // The list shows what was entered meanwhile.
    connect(tabs, &QTabWidget::currentChanged, list, [tabs, list] {
        if (tabs->currentWidget() == list)
            list->reload();
    });
    return tabs;
}

QComboBox *TFormInsanKaynaklari::memberChoice(const char *name)
{
    auto *combo = pickList(name, {});
    combo->setMinimumWidth(240);
    // activated fires on a user's choice only. It reloads the payments list and reads the staff
    // names again, and fillMemberNames keeps the chosen name shown.
    connect(combo, &QComboBox::activated, this, [this] {
        m_payments->reload();
        fillMemberNames();
    });
    return combo;
}

QWidget *TFormInsanKaynaklari::buildMemberEntry()
{
    m_memberName = lineEdit("AdiSoyadi");
    m_phone1 = phoneEdit("tel1");
    m_phone2 = phoneEdit("tel2");
    m_mail = lineEdit("mail");
    m_address = memo("adres");
    m_address2 = memo("adres2");
    m_gender = pickList("cinsiyet", StaffWorkflow::Genders);
    m_birthDate = FormControls::datePicker(QStringLiteral("DogumTarihi"), QDate());
    // Birth and start dates may be left blank.
    m_birthDate->setBlankAllowed(true);
    m_tcNo = lineEdit("TcNo");
    // InputRules keeps the T.C number to digits, with 11 passed as the limit.
    InputRules::digitsOnly(m_tcNo, 11);
    m_sgkNo = lineEdit("SGKno");
    m_taxNo = lineEdit("VergiNo");
    m_hours = lineEdit("CalismaSaatleri");
    m_payInterval = pickList("OdemeAraligi", StaffWorkflow::PayIntervals);
    m_startDate = FormControls::datePicker(QStringLiteral("BaslamaTarihi"), QDate());
    m_startDate->setBlankAllowed(true);

    auto *left = new QFormLayout;
    left->addRow(QStringLiteral("ADI SOYADI :"), m_memberName);
    left->addRow(QStringLiteral("TELEFON 1:"), m_phone1);
    left->addRow(QStringLiteral("TELEFON 2 :"), m_phone2);
    left->addRow(QStringLiteral("E-MAİL :"), m_mail);
    left->addRow(QStringLiteral("ADRES :"), m_address);
    left->addRow(QStringLiteral("ADRES 2 :"), m_address2);
    left->addRow(QStringLiteral("CİNSİYET :"), m_gender);
    auto *right = new QFormLayout;
    right->addRow(QStringLiteral("DOĞUM TARİHİ :"), m_birthDate);
    right->addRow(QStringLiteral("T.C KİMLİK NO :"), m_tcNo);
    right->addRow(QStringLiteral("SGK NO :"), m_sgkNo);
    right->addRow(QStringLiteral("VERGİ NO :"), m_taxNo);
    right->addRow(QStringLiteral("ÇALIŞMA SAATLERİ :"), m_hours);
    right->addRow(QStringLiteral("ÖDEME ARALIĞI :"), m_payInterval);
    right->addRow(QStringLiteral("BAŞLAMA TARİHİ :"), m_startDate);

    auto *save = FormControls::button(QStringLiteral("KAYDET"), QStringLiteral("personelKaydet"));
    auto *clear = FormControls::button(QStringLiteral("YENILE"), QStringLiteral("personelYenile"));
    connect(save, &QPushButton::clicked, this, &TFormInsanKaynaklari::saveMember);
    connect(clear, &QPushButton::clicked, this, &TFormInsanKaynaklari::clearMemberEntry);
    return entryPage(QStringLiteral("ÇALIŞAN EKLE"), {left, right}, {clear, save});
}

QWidget *TFormInsanKaynaklari::buildPaymentEntry()
{
    m_payee = memberChoice("PersonelAdi");
    m_paymentType = pickList("OdemeTuru", StaffWorkflow::PaymentTypes);
    m_paymentDate = FormControls::datePicker(QStringLiteral("OdenenTarih"), QDate());
    m_account = lineEdit("HesapNo");
    m_total = new MoneyEdit;
    m_total->setObjectName(QStringLiteral("ToplamTutar"));
    m_deduction = new MoneyEdit;
    m_deduction->setObjectName(QStringLiteral("Vergi"));
    m_net = new QLineEdit;
    m_net->setObjectName(QStringLiteral("NetOdenen"));
    // The net is shown, never typed: read-only and out of the focus chain.
    m_net->setReadOnly(true);
    m_net->setFocusPolicy(Qt::NoFocus);
    m_paymentNote = memo("Not");
    // MoneyEdit boxes are line edits, so all three amounts are right-aligned together.
    for (QLineEdit *amount :
         {static_cast<QLineEdit *>(m_total), static_cast<QLineEdit *>(m_deduction), m_net})
        amount->setAlignment(Qt::AlignRight);
    // Recomputed on every text change of either box, clearing included; with both boxes empty, the
    // net box empties too.
    const auto updateNet = [this] {
        m_net->setText(StaffWorkflow::netText(m_total->text(), m_deduction->text()));
    };
    connect(m_total, &QLineEdit::textChanged, this, updateNet);
    connect(m_deduction, &QLineEdit::textChanged, this, updateNet);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Personel Adı Soyadı :"), m_payee);
    form->addRow(QStringLiteral("Ödeme Tipi :"), m_paymentType);
    form->addRow(QStringLiteral("Ödeme Tarihi :"), m_paymentDate);
    form->addRow(QStringLiteral("Ödeme Hesabı No'su :"), m_account);
    form->addRow(QStringLiteral("Toplam Ödenen :"), m_total);
    form->addRow(QStringLiteral("Kesinti :"), m_deduction);
    form->addRow(QStringLiteral("Net Ödenen :"), m_net);
    form->addRow(QStringLiteral("Not :"), m_paymentNote);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    auto *save = FormControls::button(QStringLiteral("KAYDET"), QStringLiteral("odemeKaydet"));
    auto *clear = FormControls::button(QStringLiteral("YENILE"), QStringLiteral("odemeYenile"));
    connect(save, &QPushButton::clicked, this, &TFormInsanKaynaklari::savePayment);
    connect(clear, &QPushButton::clicked, this, &TFormInsanKaynaklari::clearPaymentEntry);
    return entryPage(QStringLiteral("MAAŞ ÖDEME EKLE"), {form}, {clear, save});
}

QWidget *TFormInsanKaynaklari::buildDocumentEntry()
{
    m_documentOwner = memberChoice("CalisanAdi");
    m_documentName = lineEdit("DosyaAdi");
    m_documentNote = memo("DosyaAciklamasi");
    m_documentDate = FormControls::datePicker(QStringLiteral("DosyaTarihi"), QDate());
    auto *choose = FormControls::button(QStringLiteral("BELGE SEÇ"), QStringLiteral("belgeSec"));
    connect(choose, &QPushButton::clicked, this, &TFormInsanKaynaklari::chooseDocument);
    m_chosenFile = new QLineEdit;
    m_chosenFile->setObjectName(QStringLiteral("DosyaKonumu2"));
    // Disabled: the path can only come from BELGE SEÇ, and saving uses m_chosen, not this text.
    m_chosenFile->setEnabled(false);
    auto *chosenRow = new QHBoxLayout;
    chosenRow->addWidget(choose);
    chosenRow->addWidget(m_chosenFile, 1);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Personel Adı :"), m_documentOwner);
    form->addRow(QStringLiteral("Belge Adı :"), m_documentName);
    form->addRow(QStringLiteral("Belge\r\nNotu"), m_documentNote);
    form->addRow(QStringLiteral("Belge Tarihi :"), m_documentDate);
    form->addRow(chosenRow);

    auto *save = FormControls::button(QStringLiteral("KAYDET"), QStringLiteral("belgeKaydet"));
    auto *clear = FormControls::button(QStringLiteral("YENILE"), QStringLiteral("belgeYenile"));
    connect(save, &QPushButton::clicked, this, &TFormInsanKaynaklari::saveDocument);
    connect(clear, &QPushButton::clicked, this, &TFormInsanKaynaklari::clearDocumentEntry);
    return entryPage(QStringLiteral("BELGE EKLE"), {form}, {clear, save});
}

void TFormInsanKaynaklari::fillMemberNames()
{
    const QStringList names = m_workflow.memberNames();
    // Both combos are refilled from one read of the names.
    for (QComboBox *combo : {m_payee, m_documentOwner}) {
        // The name shown before refilling is looked up in the new list; if it is gone, findText
        // gives -1 and std::max picks the blank item 0, so a deleted member's name falls back to
        // blank.
        const QString shown = ComboValue::get(combo);
        combo->clear();
        combo->addItem(QString());
        combo->addItems(names);
        combo->setCurrentIndex(std::max(0, combo->findText(shown)));
    }
}

void TFormInsanKaynaklari::clearMemberEntry()
{
    const QDate today = m_ctx.clock().today();
    for (QLineEdit *edit : std::initializer_list<QLineEdit *>{
             m_memberName, m_phone1, m_phone2, m_mail, m_tcNo, m_sgkNo, m_taxNo, m_hours})
        edit->clear();
    m_address->clear();
    m_address2->clear();
    m_gender->setCurrentIndex(0);
    m_payInterval->setCurrentIndex(0);
    // The birth date starts 10000 days before today, about 27 years back.
    m_birthDate->setDate(today.addDays(-10000));
    m_startDate->setDate(today);
    // Focus returns to the name, the one required field.
    m_memberName->setFocus();
}

void TFormInsanKaynaklari::clearPaymentEntry()
{
    m_payee->setCurrentIndex(0);
    m_paymentType->setCurrentIndex(0);
    m_paymentDate->setDate(m_ctx.clock().today());
    m_account->clear();
    // Clearing the amounts also clears the net through updateNet.
    m_total->clear();
    m_deduction->clear();
    m_paymentNote->clear();
}

void TFormInsanKaynaklari::clearDocumentEntry()
{
    m_documentOwner->setCurrentIndex(0);
    m_documentName->clear();
    m_documentNote->clear();
    m_documentDate->setDate(m_ctx.clock().today());
    m_chosenFile->clear();
    // With the chosen file dropped, the next document needs a new BELGE SEÇ.
    m_chosen.reset();
}

void TFormInsanKaynaklari::saveMember()
{
    // InputRules checks the fields of the entry box that holds the name; a refusal stops before
    // the workflow is called.
    if (!InputRules::accepted(m_ctx.prompter(), m_memberName->parentWidget()))
        return;
    StaffMember member;
    member.AdiSoyadi = m_memberName->text();
    member.tel1 = m_phone1->text();
    member.tel2 = m_phone2->text();
    member.mail = m_mail->text();
    member.adres = m_address->toPlainText();
    member.adres2 = m_address2->toPlainText();
    member.cinsiyet = ComboValue::get(m_gender);
    member.DogumTarihi = m_birthDate->date();
    member.TcNo = m_tcNo->text();
    member.SGKno = m_sgkNo->text();
    member.VergiNo = m_taxNo->text();
    member.CalismaSaatleri = m_hours->text();
    member.OdemeAraligi = ComboValue::get(m_payInterval);
    member.BaslamaTarihi = m_startDate->date();
    // On failure the entry keeps what was typed, so it can be corrected.
    if (!m_workflow.addMember(member))
        return;
    clearMemberEntry();
    // A new member becomes selectable on the payment and document tabs.
    fillMemberNames();
    m_members->reload();
}

void TFormInsanKaynaklari::savePayment()
{
    if (!InputRules::accepted(m_ctx.prompter(), m_account->parentWidget()))
        return;
    // The braced fields follow PaymentInput's member order: name, type, date, account, total,
    // deduction, note.
    if (!m_workflow.addPayment({ComboValue::get(m_payee), ComboValue::get(m_paymentType),
                                m_paymentDate->date(), m_account->text(), m_total->text(),
                                m_deduction->text(), m_paymentNote->toPlainText()}))
        return;
    clearPaymentEntry();
    m_payments->reload();
}

StaffWorkflow::DocumentInput TFormInsanKaynaklari::documentInput() const
{
    // In DocumentInput's order: name, document name, note, date.
    return {ComboValue::get(m_documentOwner), m_documentName->text(), m_documentNote->toPlainText(),
            m_documentDate->date()};
}

void TFormInsanKaynaklari::chooseDocument()
{
    // A refused or cancelled choice keeps any earlier m_chosen and the path shown for it.
    if (auto chosen = m_workflow.chooseDocument(documentInput())) {
        m_chosen = std::move(chosen);
        m_chosenFile->setText(QDir::toNativeSeparators(*m_chosen));
    }
}

void TFormInsanKaynaklari::saveDocument()
{
    if (!InputRules::accepted(m_ctx.prompter(), m_documentName->parentWidget()))
        return;
    // The workflow refuses when no file has been chosen.
    if (!m_workflow.saveDocument(documentInput(), m_chosen))
        return;
    // Clearing also drops m_chosen, so a second KAYDET cannot save the same file again.
    clearDocumentEntry();
    m_documents->reload();
}
