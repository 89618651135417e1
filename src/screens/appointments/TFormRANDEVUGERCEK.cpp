/*
 * Edits one appointment in a small always-on-top window. The constructor fills the fields from the
 * appointment it is given; a nonzero ID turns the save button into an update and shows the cancel
 * button. save copies the fields over a copy of that appointment and hands it to
 * AppointmentWorkflow. The result then keeps the dialog open, moves the caret to the phone or
 * closes it, and a stored result emits stored. cancelBooking removes the booking through the
 * workflow and emits cancelled with the removed record. Each signal carries whether an SMS should
 * go.
 */
#include "TFormRANDEVUGERCEK.h"

#include "db/ClinicContext.h"
#include "db/SafeAction.h"
#include "screens/appointments/AppointmentWorkflow.h"
#include "ui/InputRules.h"
#include "ui/PhoneEdit.h"
#include "ui/UpperCaseTyping.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shared set-up for the complaint and the note: Tab moves focus instead of typing a tab, letters
// are typed in upper case, and the text length is limited.
QPlainTextEdit *memo(QWidget *parent, const char *name)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setTabChangesFocus(true);
    edit->setMaximumHeight(80);
    UpperCaseTyping::install(edit);
    InputRules::limitText(edit);
    return edit;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(110, 34);
    return button;
}

} // namespace

TFormRANDEVUGERCEK::TFormRANDEVUGERCEK(ClinicContext &context, const Appointment &appointment,
                                       bool smsEnabled, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_context(context)
    , m_appointment(appointment)
    , m_name(new QLineEdit(appointment.HastaAdISOYADI, this))
    , m_phone(new PhoneEdit(this))
    , m_complaint(memo(this, "Memo1"))
    , m_note(memo(this, "Memo2"))
    , m_sms(new QCheckBox(QStringLiteral("SMS"), this))
{
    setObjectName(QStringLiteral("TFormRANDEVUGERCEK"));
    setWindowTitle(QStringLiteral("RANDEVU "));
    // A nonzero ID means an existing booking: the save button reads GÜNCELLE and the cancel button
    // shows.
    const bool booked = appointment.ID != 0;
    m_name->setObjectName(QStringLiteral("Edit1"));
    UpperCaseTyping::install(m_name);
    m_phone->setObjectName(QStringLiteral("Edit2"));
    m_phone->setPhoneText(appointment.TELEFON);
    m_complaint->setPlainText(appointment.SIKAYET);
    m_note->setPlainText(appointment.ACIKLAMA);
    m_sms->setObjectName(QStringLiteral("sSlider2"));
    // Checked by default. When the clinic sends no SMS the box is hidden, and sendSms then reports
    // false even though it is checked.
    m_sms->setChecked(true);
    m_sms->setVisible(smsEnabled);
    auto *time = new QLabel(appointment.SAAT, this);
    time->setObjectName(QStringLiteral("RandevuSaati"));
    time->hide();
    // Empty for a new booking, the number otherwise; like the time label it stays hidden.
    auto *id = new QLabel(booked ? QString::number(appointment.ID) : QString(), this);
    id->setObjectName(QStringLiteral("RandevuNoGizli"));
    id->hide();

    auto *when = new QLabel(
        QLocale(QLocale::Turkish).toString(appointment.TARIH, QStringLiteral("dd.MM.yyyy dddd")) +
            QStringLiteral("  ") + appointment.SAAT,
        this);
    when->setObjectName(QStringLiteral("randevuZamani"));
    QFont bold = when->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    when->setFont(bold);
    auto *form = new QFormLayout;
    form->addRow(when);
    form->addRow(QStringLiteral("HASTA ADI SOYADI"), m_name);
    form->addRow(QStringLiteral("TELEFON"), m_phone);
    form->addRow(QStringLiteral("ŞİKAYET"), m_complaint);
    form->addRow(QStringLiteral("AÇIKLAMA/NOT"), m_note);
    form->addRow(QString(), m_sms);

    QPushButton *save =
        button(this, "Button2", booked ? QStringLiteral("GÜNCELLE") : QStringLiteral("KAYDET"));
    QPushButton *cancel = button(this, "Button4", QStringLiteral("İPTAL"));
    cancel->setVisible(booked);
    QPushButton *close = button(this, "Button3", QStringLiteral("KAPAT"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(save, &QPushButton::clicked, this, &TFormRANDEVUGERCEK::save);
    connect(cancel, &QPushButton::clicked, this, &TFormRANDEVUGERCEK::cancelBooking);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Enter in the name field moves the caret to the telephone.
    connect(m_name, &QLineEdit::returnPressed, m_phone, qOverload<>(&QWidget::setFocus));
    resize(520, 420);
    m_name->setFocus();
}

bool TFormRANDEVUGERCEK::sendSms() const
{
    // isVisible also needs the window itself to be shown, which it is while its buttons are being
    // pressed.
    return m_sms->isVisible() && m_sms->isChecked();
}

void TFormRANDEVUGERCEK::save()
{
    // Starts from the opened record, so the ID, date and time carry over; only the four edited
    // fields are replaced.
    Appointment appointment = m_appointment;
    // Only the name is trimmed; the complaint and the note are kept as typed.
    appointment.HastaAdISOYADI = m_name->text().trimmed();
    appointment.TELEFON = m_phone->phoneText();
    appointment.SIKAYET = m_complaint->toPlainText();
    appointment.ACIKLAMA = m_note->toPlainText();
    // Stays Refused when the call gives no result, which keeps the dialog open.
    AppointmentWorkflow::Result result = AppointmentWorkflow::Result::Refused;
    SafeAction::run(m_context.prompter(), [&] {
        // The opened record's telephone is passed as the stored one, so an unchanged number in an
        // older form is not rewritten.
        result = AppointmentWorkflow(m_context).save(appointment, m_appointment.TELEFON);
    });
    switch (result) {
    case AppointmentWorkflow::Result::Refused:
        return;
    case AppointmentWorkflow::Result::FocusPhone:
        m_phone->setFocus();
        return;
    case AppointmentWorkflow::Result::Stale:
        // Closes without emitting; the calendar redraws the day when the dialog is destroyed.
        break;
    case AppointmentWorkflow::Result::Stored:
        // The copy that was saved, which for a new booking now carries its new ID.
        emit stored(appointment, sendSms());
        break;
    }
    close();
}

void TFormRANDEVUGERCEK::cancelBooking()
{
    std::optional<Appointment> removed;
    // A failed call stops here, and removed stays empty when the booking was not removed, for
    // instance when the user declined.
    if (!SafeAction::run(m_context.prompter(), [&] {
            removed = AppointmentWorkflow(m_context).cancel(m_appointment.ID);
        }))
        return;
    if (!removed)
        return;
    // The removed record is sent rather than the edited fields, so the SMS goes to the telephone
    // that was stored.
    emit cancelled(*removed, sendSms());
    close();
}
