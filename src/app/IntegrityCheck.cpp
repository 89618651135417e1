/*
 * Runs SQLite's quick check of the clinic file on a low-priority thread and records the outcome.
 * startInBackground() first asks due(). When a check is due, the worker opens its own read-only
 * Database at the same location. On the main thread, the finished handler stores what was found
 * and, if problems came back, calls reportDamage(). reportDamage() switches the shared database to
 * read-only and warns the user. Shared pointers carry the result from the worker thread to the
 * handler.
 */
#include "IntegrityCheck.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "db/QuickCheckRecord.h"

#include <QCoreApplication>
#include <QThread>

#include <memory>

namespace IntegrityCheck {

namespace {

// A result that cannot be stored is only logged, so start-up goes on.
void store(ClinicContext &ctx, const QString &problems)
{
    try {
        QuickCheckRecord(ctx.db()).store(ctx.clock().now(), problems);
    } catch (const DatabaseError &error) {
        qCWarning(lcDb).noquote() << "quick check result not stored:" << error.message();
    }
}

} // namespace

bool due(ClinicContext &ctx, bool afterUncleanStop)
{
    if (afterUncleanStop)
        return true;
    try {
        return !QuickCheckRecord(ctx.db()).passedOn(ctx.clock().today());
    } catch (const DatabaseError &error) {
        qCWarning(lcDb).noquote() << "last quick check could not be read:" << error.message();
        // When the last record cannot be read, the check runs anyway.
        return true;
    }
}

void startInBackground(ClinicContext &ctx, bool afterUncleanStop)
{
    if (!due(ctx, afterUncleanStop)) {
        qCInfo(lcDb) << "quick check already passed today";
        return;
    }
    const DatabaseLocation location = ctx.db().location();
    auto problems = std::make_shared<QString>();
    auto ran = std::make_shared<bool>(false);
    // The worker gets a copy of the location and never touches ctx; problems and ran are shared so
    // the finished handler can read them once the thread has ended.
    QThread *thread = QThread::create([location, problems, ran] {
        Database db;
        db.setReadOnly(true);
        try {
            db.open(location, false);
            *problems = db.quickCheck();
            *ran = true;
        } catch (const DatabaseError &error) {
            // An unreachable file is the watchdog's business, not a damaged one.
            qCWarning(lcDb).noquote() << "quick check could not run:" << error.message();
        }
    });
    QObject::connect(thread, &QThread::finished, QCoreApplication::instance(),
                     [&ctx, thread, problems, ran] {
                         thread->deleteLater();
                         // Only a run that opened the file and finished the check is stored.
                         if (*ran)
                             store(ctx, *problems);
                         if (problems->isEmpty()) {
                             qCInfo(lcDb) << "quick check passed";
                             return;
                         }
                         reportDamage(ctx, *problems);
                     });
    thread->start(QThread::LowPriority);
}

void reportDamage(ClinicContext &ctx, const QString &problems)
{
    qCCritical(lcDb).noquote() << "quick check found damage:" << problems;
    // A failed read-only switch is logged, and the user is still warned.
    try {
        ctx.db().setReadOnly(true);
    } catch (const DatabaseError &error) {
        qCWarning(lcDb).noquote() << "read-only reopen failed:" << error.message();
    }
    // Only the first 600 characters of what SQLite reported are shown.
    ctx.prompter().warn(
        QStringLiteral("Veritabanı dosyası hasarlı görünüyor; bazı kayıtlar okunamayabilir.\n\n"
                       "Verilerinizi korumak için program SALT OKUNUR çalışacak: kayıtları "
                       "görebilir ve yedekleyebilirsiniz, ancak değişiklik kaydedilmez. Lütfen "
                       "son sağlam yedeğinizi geri yükleyiniz ya da teknik destek ile "
                       "görüşünüz.\n\nBulunan sorun: %1")
            .arg(problems.left(600)));
}

} // namespace IntegrityCheck
