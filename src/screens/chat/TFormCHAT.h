#pragma once

#include "screens/chat/ChatSession.h"

#include <QHash>
#include <QWidget>

class ClinicContext;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;

// "KLİNİK MESAJLAŞMA": the conversation of the clinic's two workstations as speech bubbles,
// this workstation's on the right with their read ticks, the other's on the left. New
// messages and read ticks are fetched every 2.7 seconds while it is open.
class TFormCHAT : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PollMs = 2700;

    explicit TFormCHAT(ClinicContext &context, QWidget *parent = nullptr);

    // Opens the chat from a screen's chat button; the screen waits until it closes.
    static void open(ClinicContext &context, QWidget *opener);

    void send();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fetchNew();
    void refreshTicks();
    void addBubble(const ChatMessage &message);
    void showWarning(const QString &text, bool lasting);
    // Shows why the two sides cannot be told apart, or takes that warning away once they can;
    // true while there is such a problem. Throws DatabaseError.
    bool checkIds();
    void stopOnFailure(const QString &reason);
    // A bubble is as wide as its text, but takes at most 60 % of the message area's width
    // (plus a little); a longer text wraps inside it.
    void fitBubble(QLabel *bubble) const;

    ClinicContext &m_context;
    ChatSession m_session;
    QWidget *m_warning;
    QLabel *m_warningText;
    QScrollArea *m_area;
    QVBoxLayout *m_bubbles;
    QLineEdit *m_text;
    QPushButton *m_sendButton;
    QTimer *m_newTimer;
    QTimer *m_tickTimer;
    QHash<qint64, QLabel *> m_ticks;
    QList<QLabel *> m_bubbleLabels;
    bool m_idProblemShown = false;
};
