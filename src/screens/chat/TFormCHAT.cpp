/*
 * Shows the chat as a window of speech bubbles, driven by two timers of PollMs each. One calls
 * fetchNew, which takes the ChatSession's new messages and adds a bubble for each. The other calls
 * refreshTicks, which turns this side's grey ticks green once the other side has read them.
 * m_ticks maps a message ID to its tick label so the refresh can find it, and m_bubbleLabels keeps
 * every bubble so a resize of the message area can size them all again. A database failure during
 * a poll stops both timers and is reported once; a failure while sending keeps the typed text.
 */
#include "TFormCHAT.h"

#include "core/ChatTime.h"
#include "core/Clock.h"
#include "core/Prompter.h"
#include "db/ChatCleanup.h"
#include "db/ClinicContext.h"
#include "db/DatabaseError.h"
#include "ui/InputRules.h"
#include "ui/ScreenLauncher.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {

const QString Hint = QStringLiteral("Bir Aydan Eski Mesajlar otomatik olarak silinir.");
const QColor OwnBubble(217, 253, 211);
const QString ReadTick = QStringLiteral(" ✓✓ ");
const QString NothingUnread = QStringLiteral("Okunmamış Mesajınız bulunmamaktadır.");
const QString UnreadTick = QStringLiteral("✓ ");

// The text of a bubble as it is shown: a label wraps at blanks only, so a long run without
// one (a link, a number, letters held down) gets a break opportunity after every character
// and is shown whole.
QString wrappable(const QString &text)
{
    constexpr int LongestRun = 20;
    QString shown;
    // runStart marks where the current stretch of non-blank characters began.
    qsizetype runStart = 0;
    // The loop runs one step past the end so the last run is flushed too; each blank ends a run
    // and is copied after it. For "ab cd", the runs "ab" and "cd" are copied as they are with the
    // blank between; a 25-character run without a blank gets a zero width space after each of its
    // 25 characters.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !text.at(i).isSpace())
            continue;
        const QStringView run = QStringView(text).mid(runStart, i - runStart);
        if (run.size() > LongestRun) {
            for (const QChar c : run) {
                shown += c;
                shown += QChar(0x200B); // zero width space
            }
        } else {
            shown += run;
        }
        if (i < text.size())
            shown += text.at(i);
        runStart = i + 1;
    }
    return shown;
}

QString tickStyle(bool read)
{
    // Green for read and grey for not yet read. addBubble and refreshTicks use these same styles,
    // so a tick only changes its mark and colour.
    return read ? QStringLiteral("color: #1E9E3A; font-weight: bold;")
                : QStringLiteral("color: #8A8A8A; font-weight: bold;");
}

} // namespace

TFormCHAT::TFormCHAT(ClinicContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
    , m_session(context)
    , m_warning(new QFrame(this))
    , m_warningText(new QLabel(m_warning))
    , m_area(new QScrollArea(this))
    , m_bubbles(new QVBoxLayout)
    , m_text(new QLineEdit(this))
    , m_sendButton(new QPushButton(QStringLiteral("Gönder"), this))
    , m_newTimer(new QTimer(this))
    , m_tickTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("TFormCHAT"));
    setWindowTitle(QStringLiteral("KLİNİK MESAJLAŞMA"));
    m_warning->setObjectName(QStringLiteral("PanelUyari"));
    m_warningText->setObjectName(QStringLiteral("uyariLabel"));
    m_warningText->setWordWrap(true);
    auto *warningLayout = new QHBoxLayout(m_warning);
    warningLayout->addWidget(m_warningText);
    m_warning->hide();

    auto *messages = new QWidget(m_area);
    messages->setObjectName(QStringLiteral("mesajlar"));
    messages->setLayout(m_bubbles);
    m_bubbles->addStretch();
    m_area->setObjectName(QStringLiteral("mesajAlani"));
    m_area->setWidgetResizable(true);
    m_area->setWidget(messages);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets eventFilter see the viewport's resizes, which size the bubbles again.
    m_area->viewport()->installEventFilter(this);

    m_text->setObjectName(QStringLiteral("Edit1"));
    m_text->setAccessibleName(QStringLiteral("Mesaj"));
    InputRules::limitText(m_text, ChatRepository::MessageLimit);
    m_text->setToolTip(Hint);
    m_text->setPlaceholderText(QStringLiteral("Mesajınızı yazıp Enter'a basınız"));
    m_sendButton->setObjectName(QStringLiteral("gonderButton"));
    m_sendButton->setToolTip(QStringLiteral("Mesajı Gönder | ") + Hint);
    auto *entry = new QHBoxLayout;
    entry->addWidget(m_text, 1);
    entry->addWidget(m_sendButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_warning);
    layout->addWidget(m_area, 1);
    layout->addLayout(entry);
    resize(520, 640);
    ScreenLauncher::scaleToScreen(this, {2121, 1337, 1147});

    connect(m_text, &QLineEdit::returnPressed, this, &TFormCHAT::send);
    connect(m_sendButton, &QPushButton::clicked, this, &TFormCHAT::send);
    m_newTimer->setObjectName(QStringLiteral("Timer1"));
    m_tickTimer->setObjectName(QStringLiteral("Timer2"));
    for (QTimer *timer : {m_newTimer, m_tickTimer})
        timer->setInterval(PollMs);
    connect(m_newTimer, &QTimer::timeout, this, &TFormCHAT::fetchNew);
    connect(m_tickTimer, &QTimer::timeout, this, &TFormCHAT::refreshTicks);

    try {
        // open() is asked before the first fetchNew below, because that fetch marks this
        // workstation's unread messages read and open() would then find none.
        const bool hadUnread = m_session.open();
        // The note that nothing is unread appears only when no ID problem is shown, so it never
        // covers that warning.
        if (!checkIds() && !hadUnread)
            showWarning(NothingUnread, false);
    } catch (const DatabaseError &error) {
        // A database failure while opening stays on screen in red; the fetch and the timers still
        // start below.
        showWarning(error.message(), true);
    }
    (new ChatCleanup(context.db().location(), ChatTime::retentionStart(context.clock().today()),
                     this))
        ->startLater();
    // Shows the conversation at once instead of after the first 2.7 second tick.
    fetchNew();
    m_newTimer->start();
    m_tickTimer->start();
    m_text->setFocus();
}

void TFormCHAT::open(ClinicContext &context, QWidget *opener)
{
    ScreenLauncher::open(new TFormCHAT(context), opener, ScreenLauncher::Show::Centered);
}

void TFormCHAT::showWarning(const QString &text, bool lasting)
{
    m_warningText->setText(text);
    m_warningText->setStyleSheet(lasting ? QStringLiteral("color: #B01E2D; font-weight: bold;")
                                         : QString());
    m_warning->show();
    // A passing warning hides itself after 3 seconds, but only if it still shows the
    // nothing-unread text. If an ID problem or an error has replaced it in the meantime, that
    // warning stays.
    if (!lasting)
        QTimer::singleShot(3000, m_warning, [this] {
            if (m_warningText->text() == NothingUnread)
                m_warning->hide();
        });
}

bool TFormCHAT::checkIds()
{
    const QString problem = m_session.idProblem();
    // The warning is hidden only when this check was the one that showed it. That way a red
    // database error or the nothing-unread note is not removed by a check that finds no problem.
    if (!problem.isEmpty())
        showWarning(problem, true);
    else if (m_idProblemShown)
        m_warning->hide();
    m_idProblemShown = !problem.isEmpty();
    return m_idProblemShown;
}

void TFormCHAT::stopOnFailure(const QString &reason)
{
    // One message, not one every 2.7 seconds.
    m_newTimer->stop();
    m_tickTimer->stop();
    m_context.prompter().warn(QStringLiteral("Mesajlar okunamadı: ") + reason);
}

void TFormCHAT::fetchNew()
{
    QList<ChatMessage> messages;
    try {
        messages = m_session.fetchNew();
    } catch (const DatabaseError &error) {
        stopOnFailure(error.message());
        // Returning here means a failed fetch adds no bubbles and skips the ID check.
        return;
    }
    if (messages.isEmpty())
        return;
    // They are marked read: they are shown whatever follows.
    for (const ChatMessage &message : messages)
        addBubble(message);
    // The scroll waits for the event loop so the layout has grown with the new bubbles first. Done
    // at once, the maximum would still be the old one and the last bubbles would stay below the
    // view.
    QTimer::singleShot(0, this, [this] {
        m_area->verticalScrollBar()->setValue(m_area->verticalScrollBar()->maximum());
    });
    try {
        // A message of the other workstation may show that the ids differ now, or no more.
        checkIds();
    } catch (const DatabaseError &error) {
        stopOnFailure(error.message());
    }
}

void TFormCHAT::refreshTicks()
{
    try {
        // Only own messages that are shown have a tick; any other ID gives null from m_ticks and
        // is skipped.
        for (qint64 id : m_session.newlyRead())
            if (QLabel *tick = m_ticks.value(id)) {
                tick->setText(ReadTick);
                tick->setStyleSheet(tickStyle(true));
            }
    } catch (const DatabaseError &error) {
        stopOnFailure(error.message());
    }
}

void TFormCHAT::addBubble(const ChatMessage &message)
{
    const bool own = m_session.isOwn(message);
    auto *row = new QWidget;
    auto *rowLayout = new QVBoxLayout(row);
    rowLayout->setContentsMargins(4, 2, 4, 2);
    rowLayout->setSpacing(1);
    const Qt::Alignment side = own ? Qt::AlignRight : Qt::AlignLeft;

    // A message is plain text, whatever it looks like.
    auto *bubble = new QLabel(u' ' + wrappable(message.MESAJ) + u' ', row);
    bubble->setObjectName(QStringLiteral("balon"));
    bubble->setTextFormat(Qt::PlainText);
    bubble->setWordWrap(true);
    bubble->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bubble->setAlignment(side | Qt::AlignVCenter);
    bubble->setStyleSheet(QStringLiteral("background: %1; border: 1px solid #C8D0C8; "
                                         "border-radius: 8px; padding: 6px;")
                              .arg(own ? OwnBubble.name() : QStringLiteral("white")));
    // Sized now and again on every viewport resize, which finds the bubble through m_bubbleLabels.
    fitBubble(bubble);
    m_bubbleLabels << bubble;
    rowLayout->addWidget(bubble, 0, side);

    auto *time = new QLabel(ChatTime::sentText(message.TARIH, m_context.clock().now()), row);
    time->setObjectName(QStringLiteral("zaman"));
    QFont small = time->font();
    small.setPointSize(8);
    time->setFont(small);
    if (own) {
        // Own messages get a tick stored under their ID, so refreshTicks can turn it green; the
        // other side's messages show only the time.
        auto *tick = new QLabel(message.Okundu ? ReadTick : UnreadTick, row);
        tick->setObjectName(QStringLiteral("tik%1").arg(message.ID));
        tick->setStyleSheet(tickStyle(message.Okundu));
        m_ticks.insert(message.ID, tick);
        auto *under = new QHBoxLayout;
        under->addStretch();
        under->addWidget(time);
        under->addWidget(tick);
        rowLayout->addLayout(under);
    } else {
        rowLayout->addWidget(time, 0, side);
    }
    // Rows are added after the stretch put in at construction, so they gather at the bottom of the
    // area in arrival order.
    m_bubbles->addWidget(row);
}

void TFormCHAT::fitBubble(QLabel *bubble) const
{
    // Example: a viewport 500 pixels wide gives 320; the floor of 80 keeps a bubble usable in a
    // very narrow window. A text measuring 100 pixels gets 100 + 16 + 2 = 118, which is less than
    // 320, so the bubble is 118 wide and does not wrap.
    const int widest = int(m_area->viewport()->width() * 0.6) + 20;
    const int frame = 2 * 7 + 2; // padding and border of the bubble's style
    // The whole text is measured on one line, zero width spaces included, giving the width it
    // would need unwrapped.
    const int text = bubble->fontMetrics().horizontalAdvance(bubble->text()) + frame + 2;
    const int width = std::min(text, std::max(widest, 80));
    bubble->setFixedWidth(width);
    // The row would give the bubble the height of its text at the row's width, not at the
    // bubble's: a wrapped text would lose its last lines. The height is that of the text laid
    // out as the label paints it.
    bubble->ensurePolished(); // its padding and border count
    const QRect room = bubble->contentsRect();
    const int lines = bubble->fontMetrics()
                          .boundingRect(QRect(0, 0, room.width(), QWIDGETSIZE_MAX),
                                        Qt::TextWordWrap, bubble->text())
                          .height();
    // The label's height minus its contents height is its padding and border, which are added back
    // to the height of the laid-out text.
    bubble->setFixedHeight(lines + bubble->height() - room.height());
}

// The bubbles follow the message area's width as the window is shown or resized.
bool TFormCHAT::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area->viewport() && event->type() == QEvent::Resize)
        for (QLabel *bubble : m_bubbleLabels)
            fitBubble(bubble);
    return QWidget::eventFilter(watched, event);
}

void TFormCHAT::send()
{
    const QString text = m_text->text();
    // Text made only of blanks is not sent, but any other text is sent as typed, blanks included.
    if (text.trimmed().isEmpty())
        return;
    try {
        m_session.send(text);
    } catch (const DatabaseError &error) {
        // The text stays in the box, so nothing typed is lost.
        m_context.prompter().warn(QStringLiteral("Mesaj kaydedilirken bir hata oluştu: ") +
                                  error.message());
        return;
    }
    m_text->clear();
    // Fetching at once shows the sent message without waiting for the next poll.
    fetchNew();
}

void TFormCHAT::closeEvent(QCloseEvent *event)
{
    // Both timers stop first, so no poll runs while the window is closing.
    m_newTimer->stop();
    m_tickTimer->stop();
    // What arrived since the last fetch was not shown: it stays unread for the badges.
    event->accept();
}
