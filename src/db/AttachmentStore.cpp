#include "AttachmentStore.h"

#include "db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

using AttachmentFiles::Folder;
using AttachmentFiles::Removal;

QString AttachmentStore::folderPath(Folder folder) const
{
    return QDir(m_db.folder()).filePath(AttachmentFiles::folderName(folder));
}

AttachmentFiles::Copy
AttachmentStore::add(Folder folder, const QString &typedName, const QString &chosenFile,
                     const std::function<void(const AttachmentFiles::Copy &)> &writeRow)
{
    // The copy is made before the transaction, so the clinic's write lock is never held while
    // a large file crosses the network.
    const AttachmentFiles::Copy copy =
        AttachmentFiles::copyInto(m_db.folder(), folder, typedName, chosenFile);
    try {
        m_db.transaction([&] { writeRow(copy); });
    } catch (...) {
        QFile::remove(copy.file);
        throw;
    }
    return copy;
}

QString AttachmentStore::remove(const QString &stored, const std::function<void()> &deleteRow)
{
    const std::optional<QString> file = AttachmentFiles::resolve(m_db.folder(), stored);
    bool shared = false;
    m_db.transaction([&] {
        deleteRow();
        shared = file && named(*file);
    });
    if (!file)
        return AttachmentFiles::removalText(Removal::Outside, stored);
    if (shared)
        return AttachmentFiles::removalText(Removal::Shared, *file);
    return AttachmentFiles::removalText(QFile::remove(*file) ? Removal::Deleted : Removal::Failed,
                                        *file);
}

QString AttachmentStore::fileOf(const QString &stored) const
{
    return AttachmentFiles::resolve(m_db.folder(), stored).value_or(stored);
}

bool AttachmentStore::named(const QString &file) const
{
    // The rows whose stored path ends in the file's name, its plain letters in either case and
    // any other letter standing for itself in any case; each is then resolved as it is opened.
    QString pattern = QStringLiteral("%");
    for (const QChar c : QFileInfo(file).fileName()) {
        if (c == u'%' || c == u'_' || c == u'!')
            pattern += u'!';
        pattern += c.unicode() < 128 ? c.toLower() : QChar(u'_');
    }
    QStringList selects;
    for (const char *table : {"MuayeneResimleri", "HastaBelgeleri", "PersonelDosyalari"})
        selects << QStringLiteral("SELECT DosyaKonumu FROM %1 WHERE lower(DosyaKonumu) LIKE ? "
                                  "ESCAPE '!'")
                       .arg(QLatin1String(table));
    QSqlQuery rows =
        m_db.exec(selects.join(QStringLiteral(" UNION ALL ")), {pattern, pattern, pattern});
    while (rows.next()) {
        const std::optional<QString> other =
            AttachmentFiles::resolve(m_db.folder(), rows.value(0).toString());
        if (other && other->compare(file, Qt::CaseInsensitive) == 0)
            return true;
    }
    Database::checkEnd(rows);
    return false;
}
