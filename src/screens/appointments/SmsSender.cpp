/*
 * Sends a booking or cancellation SMS without blocking the window and tells the user how it went.
 * send fills a log entry, checks reachability, reads the SMS settings, posts the gateway document
 * and starts a deadline timer. The reply's finished handler sorts the result into an outcome and
 * passes it to conclude, which logs it, tells the user and emits finished. m_inFlight counts
 * posted requests whose replies have not finished. Together with m_released it decides when the
 * sender deletes itself, and finishAll runs event loops until that count reaches zero.
 */
#include "SmsSender.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "core/Prompter.h"
#include "core/SmsDocument.h"
#include "db/ClinicContext.h"
#include "db/SafeAction.h"
#include "db/SmsLogRepository.h"
#include "db/SmsSettingsRepository.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace {

// Put before each failure the program words itself; the offline message and a 2xx answer go
// without it.
const QString NotSent = QStringLiteral("SMS gönderilemedi: ");

// What the operating system says of the internet connection; unknown when it cannot tell.
std::optional<bool> systemReachability()
{
    // A backend is loaded only when none exists yet; if loading fails the answer is unknown, and
    // send then tries the gateway anyway.
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        return std::nullopt;
    // Every state other than Disconnected and Unknown counts as reachable, including the
    // local-network and site-only states.
    switch (QNetworkInformation::instance()->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
        return false;
    case QNetworkInformation::Reachability::Unknown:
        return std::nullopt;
    default:
        return true;
    }
}

// Why a request got no HTTP answer, in the user's words; the network's own text goes to the
// support log only.
QString transportFailure(const QNetworkReply &reply)
{
    switch (reply.error()) {
    // The deadline aborts the request: nothing else here cancels one.
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return QStringLiteral("SMS sunucusu zamanında yanıt vermedi (zaman aşımı).");
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("SMS sunucusu bağlantıyı reddetti.");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("SMS sunucusu bulunamadı; sunucu adını denetleyiniz.");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("SMS sunucusu yanıt vermeden bağlantıyı kapattı.");
    default:
        // Only errors without a wording of their own reach the support log with the network's
        // text.
        qCWarning(lcUi).noquote() << "SMS gateway unreachable:" << reply.errorString();
        return QStringLiteral("SMS sunucusuyla bağlantı kurulamadı ya da yanıtı okunamadı.");
    }
}

bool accepted(int httpStatus)
{
    // Only 2xx counts as sent: 200 and 204 pass, while 301, 404 and 500 are refusals.
    return httpStatus >= 200 && httpStatus < 300;
}

} // namespace

// The reachability check defaults to the operating system's answer; setReachability can replace
// it.
SmsSender::SmsSender(ClinicContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    // A child rather than a member: its replies go before this object's handlers can be called.
    , m_network(new QNetworkAccessManager(this))
    , m_reachability(systemReachability)
{
}

void SmsSender::setTimeoutMs(int ms)
{
    m_timeoutMs = ms;
}

void SmsSender::setReachability(std::function<std::optional<bool>()> check)
{
    m_reachability = std::move(check);
}

void SmsSender::release()
{
    // When replies are still pending, the reply handler does the deletion once the count drops to
    // zero.
    m_released = true;
    if (m_inFlight == 0)
        deleteLater();
}

void SmsSender::finishAll(QObject &owner)
{
    // QPointer lets the loop notice a sender that went away while it waited, so neither the count
    // check nor delete touches a freed object; delete of null does nothing.
    for (QPointer<SmsSender> sender : owner.findChildren<SmsSender *>(Qt::FindDirectChildrenOnly)) {
        QEventLoop loop;
        connect(sender, &SmsSender::finished, &loop, &QEventLoop::quit);
        // finished quits the loop after each concluded message, so the loop runs once per
        // outstanding reply, and each reply's abort timer bounds the wait.
        while (sender && sender->m_inFlight > 0)
            loop.exec();
        delete sender;
    }
}

void SmsSender::send(Kind kind, const QString &phone, const QString &message)
{
    // The outcome starts empty and the HTTP status unset; the status is filled only when the
    // gateway answered.
    SmsLogEntry entry{m_context.clock().now(),
                      kind == Kind::Booking ? QStringLiteral("RANDEVU") : QStringLiteral("İPTAL"),
                      phone,
                      message,
                      QString(),
                      std::nullopt};
    const std::optional<bool> online = m_reachability();
    // Only a definite "offline" stops here, and it is reported as information rather than a
    // warning; an unknown answer goes on to send.
    if (online.has_value() && !*online) {
        entry.outcome = QStringLiteral("İnternet Bağlantınız olmadığı için SMS gönderme "
                                       "işleminizi gerçekleştiremiyoruz.");
        conclude(entry, false);
        return;
    }
    SmsSettings settings;
    try {
        // The settings are read for every message, so a changed account or address applies to the
        // next one.
        settings = SmsSettingsRepository(m_context.db()).load();
    } catch (const DatabaseError &error) {
        entry.outcome = NotSent + error.message();
        conclude(entry, true);
        return;
    }
    const QUrl gateway = settings.gatewayUrl();
    // An address that makes no valid URL is reported and logged before any network work.
    if (!gateway.isValid()) {
        entry.outcome = NotSent + QStringLiteral("SMS sunucusu ayarlanmamış. Sunucunun adresini "
                                                 "AYARLAR ekranının SMS AYARLARI bölümüne "
                                                 "giriniz.");
        conclude(entry, true);
        return;
    }

    QNetworkRequest request(gateway);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/xml"));
    QNetworkReply *reply =
        m_network->post(request, SmsDocument::build({settings.API_KUL_NO, settings.API_KUL_ADI,
                                                     settings.API_SIFRE, settings.ORGINATOR},
                                                    phone, message));
    // A deadline for the whole request: a transfer time-out starts again with every byte, so a
    // gateway that trickles its answer would never be given up.
    QTimer::singleShot(m_timeoutMs, reply, &QNetworkReply::abort);
    // Counted only once a request is posted; the early returns above conclude at once and never
    // change the count.
    ++m_inFlight;
    // The entry is captured by value and the lambda is mutable, so each reply fills its own copy.
    connect(reply, &QNetworkReply::finished, this, [this, reply, entry]() mutable {
        // Deferred because the handler runs inside the reply's signal and still reads its
        // attributes below.
        reply->deleteLater();
        --m_inFlight;
        // The deletion is deferred, so conclude and the finished signal below still run on a
        // living object.
        if (m_released && m_inFlight == 0)
            deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // An answer still coming in at the deadline is no answer either.
        if (!status.isValid() || reply->error() == QNetworkReply::OperationCanceledError) {
            entry.outcome = NotSent + transportFailure(*reply);
            conclude(entry, true);
            return;
        }
        // E.g. a 500 answer with the reason "Internal Server Error" gives the warning "SMS
        // gönderilemedi: SMS sunucusu isteği kabul etmedi. SMS : Internal Server Error 500".
        entry.httpStatus = status.toInt();
        // The gateway's own answer is kept as it came; a refusal is worded first.
        const QString answer =
            QStringLiteral("SMS : ") +
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString() + u' ' +
            QString::number(*entry.httpStatus);
        const bool sent = accepted(*entry.httpStatus);
        entry.outcome =
            sent ? answer : NotSent + QStringLiteral("SMS sunucusu isteği kabul etmedi. ") + answer;
        conclude(entry, !sent);
    });
}

void SmsSender::conclude(const SmsLogEntry &entry, bool warning)
{
    qCInfo(lcUi).noquote() << "SMS" << entry.kind << "-" << entry.outcome;
    // The log write goes through SafeAction with the prompter, like the screens' other database
    // calls, before the user sees the outcome.
    SafeAction::run(m_context.prompter(), [&] { SmsLogRepository(m_context.db()).add(entry); });
    if (warning)
        m_context.prompter().warn(entry.outcome);
    else
        m_context.prompter().inform(entry.outcome);
    // Emitted last, so a listener that reloads the SMS log already finds this attempt stored.
    emit finished(entry.outcome);
}
