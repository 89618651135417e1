/*
 * Builds the appointment calendar window: a month calendar, the chosen day's 28 slot buttons and
 * the SMS log. A change of the selected date redraws the slots through showDay, which also records
 * each slot's booking ID. Turning the calendar page re-marks the booked days. openSlot opens the
 * booking dialog for a slot. The dialog's stored and cancelled signals go to sendSms through an
 * application-owned SmsSender, and the dialog's destruction redraws the day. The sender's finished
 * signal reloads the log. Database work runs under SafeAction with the clinic's prompter.
 */
#include "TFormRANDEVU.h"

#include "core/Clock.h"
#include "core/Prompter.h"
#include "db/AppointmentRepository.h"
#include "db/ClinicContext.h"
#include "db/PagedQueryModel.h"
#include "db/SafeAction.h"
#include "db/SmsLogRepository.h"
#include "screens/appointments/AppointmentWorkflow.h"
#include "screens/appointments/SmsSender.h"
#include "screens/appointments/TFormRANDEVUGERCEK.h"
#include "ui/BilledOnlyKey.h"
#include "ui/ClinicGrid.h"
#include "ui/ScreenLauncher.h"
#include "ui/Theme.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace {

// The SMS log's columns after the moment, kind and phone.
constexpr int SmsMessageColumn = 3;
// These indices follow the titles set in the constructor; fitWidth and showOutcomeFirst depend on
// them.
constexpr int SmsOutcomeColumn = 4;

// The slots are drawn in two columns of seven hours: 08–14 and 15–21.
constexpr int SlotsPerColumn = 14;
// The booked name a slot button shows, whole.
constexpr const char *NameProperty = "adiSoyadi";

// A long name is set a little smaller (down to four fifths of the size) to show whole; one wider
// than that still ends in "…", and the tool tip shows it whole.
void showName(QPushButton *button)
{
    // The name comes from the property, not the button text, because the text may already be
    // shortened or have its "&" doubled.
    const QString name = button->property(NameProperty).toString();
    // Eight pixels are kept for the button's own edges; the room is never negative.
    const int room = qMax(0, button->width() - 8);
    QFont font = button->parentWidget()->font();
    // Bold is set before measuring, since it widens the text.
    font.setBold(!name.isEmpty());
    // E.g. from 10 pt the loop may try 9.5, 9, 8.5 and 8; at 8 pt the next step would give 7.5,
    // below the floor, so it stops there.
    const qreal smallest = font.pointSizeF() * 0.8;
    while (QFontMetrics(font).horizontalAdvance(name) > room && font.pointSizeF() - 0.5 >= smallest)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    button->setFont(font);
    // "&" would mark a shortcut key; "&&" shows it.
    button->setText(QFontMetrics(font)
                        .elidedText(name, Qt::ElideRight, room)
                        .replace(u'&', QStringLiteral("&&")));
}

QLabel *caption(const QString &text, QWidget *parent, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

} // namespace

// The sender's parent is the application, not this window, so a message on its way outlives the
// window.
TFormRANDEVU::TFormRANDEVU(ClinicContext &context, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_context(context)
    , m_calendar(new QCalendarWidget(this))
    , m_dayTitle(new QLabel(this))
    , m_bookings(AppointmentWorkflow::SlotCount, 0)
    , m_smsLog(new QTableView(this))
    , m_smsLogModel(new PagedQueryModel(this))
    , m_sender(new SmsSender(context, QCoreApplication::instance()))
{
    setObjectName(QStringLiteral("TFormRANDEVU"));
    setWindowTitle(QStringLiteral("RANDEVU SİSTEMİ"));
    m_calendar->setObjectName(QStringLiteral("sMonthCalendar1"));
    m_calendar->setLocale(QLocale(QLocale::Turkish));
    m_calendar->setGridVisible(true);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Today comes from the clinic clock, the same clock showDay uses to fade passed slots.
    m_calendar->setSelectedDate(context.clock().today());
    m_smsLog->setObjectName(QStringLiteral("smsGecmisi"));
    m_smsLogModel->setTitles({QStringLiteral("ZAMAN"), QStringLiteral("TÜR"),
                              QStringLiteral("TELEFON"), QStringLiteral("MESAJ"),
                              QStringLiteral("SONUÇ")});
    m_smsLog->setModel(m_smsLogModel);
    ClinicGrid::setUp(m_smsLog);
    // The message and its outcome give way; the moment, kind and phone stay whole.
    ClinicGrid::fitWidth(m_smsLog, {{SmsMessageColumn, SmsOutcomeColumn}, SmsOutcomeColumn});
    m_dayTitle->setObjectName(QStringLiteral("gunBasligi"));
    QFont titleFont = m_dayTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    m_dayTitle->setFont(titleFont);

    // The calendar keeps its width, the SMS log takes a quarter of a wide window; the slots
    // take the rest.
    m_calendar->setFixedWidth(m_calendar->sizeHint().width());
    m_smsLog->setMinimumWidth(m_calendar->width());
    auto *left = new QVBoxLayout;
    left->addWidget(m_calendar);
    left->addWidget(caption(QStringLiteral("SMS GEÇMİŞİ"), this, true));
    left->addWidget(m_smsLog, 1);
    auto *close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setObjectName(QStringLiteral("Button1"));
    close->setMinimumSize(120, 36);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close);
    auto *right = new QVBoxLayout;
    right->addWidget(m_dayTitle);
    right->addWidget(buildSlots(), 1);
    right->addLayout(bottom);
    auto *layout = new QHBoxLayout(this);
    // Narrow margins: on a small screen the slots and the log need every pixel.
    layout->setContentsMargins(4, 4, 4, 4);
    // A stretch of 1 against 3 gives the left column a quarter of the extra width.
    layout->addLayout(left, 1);
    layout->addLayout(right, 3);

    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Connected after the date is set, so the first selection does not trigger showDay; the first
    // draw is done explicitly below.
    connect(m_calendar, &QCalendarWidget::selectionChanged, this,
            [this] { SafeAction::run(m_context.prompter(), [this] { showDay(); }); });
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this,
            [this] { SafeAction::run(m_context.prompter(), [this] { markBookedDays(); }); });
    // Qt drops this connection when the window is destroyed, even though the sender lives on.
    connect(m_sender, &SmsSender::finished, this, &TFormRANDEVU::refreshSmsLog);
    installBilledOnlyKey(this, context.billedOnly());

    // The first draw of the day and of the booked days; the log is loaded separately.
    SafeAction::run(m_context.prompter(), [this] {
        showDay();
        markBookedDays();
    });
    refreshSmsLog();
    resize(1140, 640);
    ScreenLauncher::scaleToScreen(this, {2021, 1271, 1147});
}

QWidget *TFormRANDEVU::buildSlots()
{
    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(4);
    for (int slot = 1; slot <= AppointmentWorkflow::SlotCount; ++slot) {
        const QString time = AppointmentWorkflow::slotTime(slot);
        // Each block of seven hours uses five columns: hour, ":00" caption, button, ":30" caption,
        // button. E.g. slot 17 (16:00) gives column 5 and row 1; it is a full-hour slot, so its
        // hour caption goes to column 5, its minute caption to column 6 and its button to column
        // 7.
        const int column = (slot - 1) / SlotsPerColumn * 5;
        const int row = (slot - 1) % SlotsPerColumn / 2;
        // Even slots are the half-hour ones, since slot 1 is 08:00.
        const bool half = slot % 2 == 0;
        if (!half)
            grid->addWidget(caption(time.left(2), panel, true), row, column);
        grid->addWidget(caption(time.mid(3), panel), row, column + (half ? 3 : 1));
        auto *button = new QPushButton(panel);
        button->setObjectName(QStringLiteral("sBitBtn%1").arg(slot));
        button->setMinimumSize(120, 40);
        // Every slot as wide as the others, whatever name it shows; a long name shows whole in
        // the tool tip.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        // The filter handles resizing, which refits the name, and the arrow and Enter keys.
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, slot] { openSlot(slot); });
        grid->addWidget(button, row, column + (half ? 4 : 2));
        m_slots << button;
    }
    // Only the four button columns stretch; the caption columns keep their natural width.
    for (int column : {2, 4, 7, 9})
        grid->setColumnStretch(column, 1);
    grid->setColumnMinimumWidth(5, 16);
    return panel;
}

void TFormRANDEVU::showDay()
{
    const QDate day = m_calendar->selectedDate();
    // The Turkish locale gives Turkish month and day names whatever the system locale is.
    m_dayTitle->setText(
        QLocale(QLocale::Turkish).toString(day, QStringLiteral("d MMMM yyyy dddd")));
    // One entry per slot, index 0 for slot 1, so the loop below can index up to SlotCount.
    const QList<AppointmentWorkflow::Slot> shownSlots =
        AppointmentWorkflow::daySlots(AppointmentRepository(m_context.db()).day(day));
    const QDateTime now = m_context.clock().now();
    for (int slot = 1; slot <= AppointmentWorkflow::SlotCount; ++slot) {
        const AppointmentWorkflow::Slot &shown = shownSlots[slot - 1];
        m_bookings[slot - 1] = shown.id;
        // A slot ends 30 minutes after it starts: on today, slot 3 (09:00) fades from 09:30. Slots
        // of other days never fade, past days included.
        const QDateTime end = QDateTime(day, QTime::fromString(AppointmentWorkflow::slotTime(slot),
                                                               QStringLiteral("HH:mm")))
                                  .addSecs(30 * 60);
        paintSlot(slot, shown.name, shown.complaint, day == now.date() && end <= now);
    }
}

void TFormRANDEVU::paintSlot(int slot, const QString &name, const QString &complaint, bool passed)
{
    QPushButton *button = m_slots[slot - 1];
    // Kept on the button so showName can fit the name again after each resize.
    button->setProperty(NameProperty, name);
    button->setToolTip(
        name.isEmpty()
            ? QString()
            : name + (complaint.isEmpty() ? QString() : QStringLiteral("\n") + complaint));
    const Theme::Colors &colours = Theme::current();
    // Starts from the window's palette, so a slot freed by a cancellation returns to plain
    // colours.
    QPalette palette = this->palette();
    if (!name.isEmpty()) {
        palette.setColor(QPalette::Button, colours.accent);
        palette.setColor(QPalette::ButtonText, colours.accentText);
    }
    // A slot of today that is over is shown faded; it still opens.
    if (passed) {
        // Applied after the booked colours, so a passed booking shows a lighter accent.
        palette.setColor(QPalette::Button, palette.color(QPalette::Button).lighter(125));
        palette.setColor(QPalette::ButtonText,
                         palette.color(QPalette::Disabled, QPalette::ButtonText));
    }
    button->setPalette(palette);
    showName(button);
}

void TFormRANDEVU::markBookedDays()
{
    const QDate first(m_calendar->yearShown(), m_calendar->monthShown(), 1);
    // A null date clears every day's format, so a day whose last booking went stops being bold.
    m_calendar->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat booked;
    booked.setFontWeight(QFont::Bold);
    booked.setForeground(Theme::current().accent);
    // The page shows a few days of the months around it too.
    for (const QDate &day : AppointmentRepository(m_context.db())
                                .bookedDays(first.addDays(-7), first.addMonths(1).addDays(14)))
        m_calendar->setDateTextFormat(day, booked);
}

void TFormRANDEVU::openSlot(int slot)
{
    Appointment appointment;
    // The ID read by the last showDay; if the booking changed elsewhere since, the workflow's
    // Stale result covers it.
    const qint64 booking = m_bookings[slot - 1];
    if (booking != 0) {
        std::optional<Appointment> stored;
        SafeAction::run(m_context.prompter(),
                        [&] { stored = AppointmentRepository(m_context.db()).find(booking); });
        // When the booking is not found, the dialog gets a default Appointment for the slot
        // instead.
        if (stored)
            appointment = *stored;
    }
    // The date and time always come from the slot that was opened, over what the stored record
    // says.
    appointment.TARIH = m_calendar->selectedDate();
    appointment.SAAT = AppointmentWorkflow::slotTime(slot);
    bool smsEnabled = false;
    SafeAction::run(m_context.prompter(),
                    [&] { smsEnabled = AppointmentWorkflow(m_context).smsEnabled(); });
    auto *dialog = new TFormRANDEVUGERCEK(m_context, appointment, smsEnabled);
    connect(dialog, &TFormRANDEVUGERCEK::stored, this, [this](const Appointment &stored, bool sms) {
        if (sms)
            sendSms(true, stored);
    });
    connect(dialog, &TFormRANDEVUGERCEK::cancelled, this,
            [this](const Appointment &removed, bool sms) {
                if (sms)
                    sendSms(false, removed);
            });
    // The day is redrawn on destruction rather than on stored or cancelled, so a Stale result,
    // which emits neither, also redraws. Focus then returns to the slot that was opened.
    connect(dialog, &QObject::destroyed, this, [this, slot] {
        SafeAction::run(m_context.prompter(), [this] {
            showDay();
            markBookedDays();
        });
        m_slots[slot - 1]->setFocus();
    });
    ScreenLauncher::open(dialog, this, ScreenLauncher::Show::Centered);
}

void TFormRANDEVU::sendSms(bool booking, const Appointment &appointment)
{
    // The text is built from the appointment as it was stored or removed, and it goes to that
    // record's telephone.
    SafeAction::run(m_context.prompter(), [&] {
        AppointmentWorkflow workflow(m_context);
        if (booking)
            m_sender->send(SmsSender::Kind::Booking, appointment.TELEFON,
                           workflow.bookingSms(appointment));
        else
            m_sender->send(SmsSender::Kind::Cancellation, appointment.TELEFON,
                           workflow.cancellationSms(appointment));
    });
}

void TFormRANDEVU::refreshSmsLog()
{
    SafeAction::run(m_context.prompter(), [this] {
        m_smsLogModel->setStatement(m_context.db(), SmsLogRepository(m_context.db()).recentQuery());
    });
    // Run after every reload, because the width it computes depends on the rows now shown.
    showOutcomeFirst();
}

void TFormRANDEVU::showOutcomeFirst()
{
    // On a narrow log the message gives way, and what came of each SMS stays in sight without
    // scrolling sideways.
    QHeaderView *header = m_smsLog->horizontalHeader();
    // Nothing moves before the model has columns. After one move the outcome stands before the
    // message, so later calls leave the header alone.
    if (header->count() > SmsOutcomeColumn &&
        header->visualIndex(SmsOutcomeColumn) > header->visualIndex(SmsMessageColumn))
        header->moveSection(header->visualIndex(SmsOutcomeColumn),
                            header->visualIndex(SmsMessageColumn));
    // Room for the moment, kind and phone whole and the outcome's title.
    const QAbstractItemView *view = m_smsLog;
    // The frame, the outcome's title and the first three columns at their content or title width,
    // whichever is larger.
    int needed = 2 * m_smsLog->frameWidth() + header->sectionSizeHint(SmsOutcomeColumn);
    for (int column = 0; column < SmsMessageColumn; ++column)
        needed += std::max(view->sizeHintForColumn(column), header->sectionSizeHint(column));
    // The log is never made narrower than the calendar.
    m_smsLog->setMinimumWidth(std::max(needed, m_calendar->width()));
}

TFormRANDEVU::~TFormRANDEVU()
{
    // Gone already when the program ended first.
    if (m_sender)
        m_sender->release();
}

bool TFormRANDEVU::eventFilter(QObject *watched, QEvent *event)
{
    // Resizing refits the name to the new width; the event still goes on to the default handling.
    if (event->type() == QEvent::Resize)
        if (auto *button = qobject_cast<QPushButton *>(watched))
            showName(button);
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // indexOf gives -1 for a widget that is not a slot button, which turns into 0 here.
    const int slot = int(m_slots.indexOf(qobject_cast<QPushButton *>(watched))) + 1;
    if (slot == 0)
        return QWidget::eventFilter(watched, event);
    // Each row holds two slots: left and right step one slot, up and down one row.
    int step = 0;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
        step = -2;
        break;
    case Qt::Key_Down:
        step = 2;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        openSlot(slot);
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
    // E.g. Right on slot 14 (14:30) moves to slot 15 (15:00) at the top of the second block. Up on
    // slot 1 goes nowhere, but the key is still consumed.
    const int next = slot + step;
    if (next >= 1 && next <= AppointmentWorkflow::SlotCount)
        m_slots[next - 1]->setFocus();
    return true;
}
