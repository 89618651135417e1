#include "IntegrityCheck.h"

#include "core/Log.h"
#include "core/Prompter.h"
#include "db/ClinicContext.h"

#include <QCoreApplication>
#include <QThread>

#include <memory>

namespace IntegrityCheck {

void startInBackground(ClinicContext &ctx)
{
    const DatabaseLocation location = ctx.db().location();
    auto problems = std::make_shared<QString>();
    QThread *thread = QThread::create([location, problems] {
        Database db;
        db.setReadOnly(true);
        try {
            db.open(location, false);
            *problems = db.quickCheck();
        } catch (const DatabaseError &error) {
            // An unreachable file is the watchdog's business, not a damaged one.
            qCWarning(lcDb).noquote() << "quick check could not run:" << error.message();
        }
    });
    QObject::connect(thread, &QThread::finished, QCoreApplication::instance(),
                     [&ctx, thread, problems] {
                         thread->deleteLater();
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
    try {
        ctx.db().setReadOnly(true);
    } catch (const DatabaseError &error) {
        qCWarning(lcDb).noquote() << "read-only reopen failed:" << error.message();
    }
    ctx.prompter().warn(
        QStringLiteral("Veritabanı dosyası hasarlı görünüyor; bazı kayıtlar okunamayabilir.\n\n"
                       "Verilerinizi korumak için program SALT OKUNUR çalışacak: kayıtları "
                       "görebilir ve yedekleyebilirsiniz, ancak değişiklik kaydedilmez. Lütfen "
                       "son sağlam yedeğinizi geri yükleyiniz ya da teknik destek ile "
                       "görüşünüz.\n\nBulunan sorun: %1")
            .arg(problems.left(600)));
}

} // namespace IntegrityCheck
