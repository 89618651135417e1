#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class ClinicContext;
class QNetworkAccessManager;
struct SmsLogEntry;

// Texts a patient about a booking or its cancellation through the clinic's SMS gateway: asks
// whether there is an internet connection, posts the gateway's document in the background,
// tells the user what came of it and logs every attempt (SMS_GECMISI). The window never waits
// on the network, and no failure reaches the caller as an exception or an error box of its own.
// Deleting the sender abandons the messages still on their way, so a window that sends hands it
// to the application and releases it when it closes: the sender then goes once its last message
// is concluded, and the program waits for those at its end (finishAll).
class SmsSender : public QObject
{
    Q_OBJECT

public:
    enum class Kind
    {
        Booking,
        Cancellation
    };
    static constexpr int DefaultTimeoutMs = 15000;

    explicit SmsSender(ClinicContext &context, QObject *parent = nullptr);

    // Sends message (a body of SmsDocument) to phone. The account and the gateway's address are
    // read from the SMS settings at each call.
    void send(Kind kind, const QString &phone, const QString &message);
    // How long the gateway may take over the whole request before the attempt is given up.
    void setTimeoutMs(int ms);
    // Replaces the operating system's answer to "is there an internet connection?": true,
    // false, or unknown (std::nullopt), which tries to send.
    void setReachability(std::function<std::optional<bool>()> check);
    // Its owner is done with it: it goes now when nothing is on its way, else once the last
    // message is concluded.
    void release();
    // Waits until every sender owner keeps has concluded its messages (each within its
    // deadline) and deletes them; for the end of the program.
    static void finishAll(QObject &owner);

signals:
    // After the user was told outcome and the attempt was logged.
    void finished(const QString &outcome);

private:
    // Logs the attempt, tells the user its outcome (as a warning when the program words a
    // failure itself) and announces it.
    void conclude(const SmsLogEntry &entry, bool warning);

    ClinicContext &m_context;
    QNetworkAccessManager *m_network;
    int m_timeoutMs = DefaultTimeoutMs;
    int m_inFlight = 0;
    bool m_released = false;
    std::function<std::optional<bool>()> m_reachability;
};
