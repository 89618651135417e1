/*
 * Reads tab-separated data files built into the program as Qt resources and writes their rows into
 * the catalogue tables. Each loader hands forEachRow a resource path, the cell count a row must
 * have and a lambda that turns one row's cells into an insert or update on the Database.
 * classifyDrugs updates existing ilacListesi rows by active ingredient, so it only finds rows once
 * the drug catalogue has been filled. loadPrescriptionWordings reads one shared file and routes
 * each row to the vocabulary its first cell names.
 */
#include "StarterData.h"

#include "db/Database.h"

#include <QFile>

#include <functional>

namespace StarterData {

namespace {

// Calls add for every row of a tab-separated data file that has exactly columns cells; lines
// starting with "#" are comments.
void forEachRow(const QString &resourcePath, qsizetype columns,
                const std::function<void(const QStringList &)> &add)
{
    // SkipEmptyParts drops blank lines, including the empty piece after a final newline, so they
    // never reach the cell-count check.
    for (const QString &line : text(resourcePath).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#'))
            continue;
        const QStringList cells = line.split(u'\t');
        // A line with a different cell count is skipped silently: with columns 3, a line holding a
        // stray extra tab splits into four cells and adds nothing.
        if (cells.size() == columns)
            add(cells);
    }
}

} // namespace

// Throws DatabaseError naming the path when the resource cannot be opened; the whole content is
// decoded as UTF-8.
QString text(const QString &resourcePath)
{
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(
            QStringLiteral("Programın içindeki veri dosyası okunamadı: %1").arg(resourcePath));
    return QString::fromUtf8(file.readAll());
}

void loadDiagnoses(Database &db)
{
    // Cell 0 is stored as the code unchanged, cell 1 goes through toInt, so a text that is not a
    // number stores 0, and the description is trimmed.
    forEachRow(QStringLiteral(":/db/data/icd10_baslangic.tsv"), 3, [&db](const QStringList &row) {
        db.insert(QStringLiteral("ICDtaniListesi"), {{QStringLiteral("kod"), row[0]},
                                                     {QStringLiteral("favori"), row[1].toInt()},
                                                     {QStringLiteral("tanim"), row[2].trimmed()}});
    });
}

void loadDrugs(Database &db)
{
    forEachRow(QStringLiteral(":/db/data/ilac_baslangic.tsv"), 3, [&db](const QStringList &row) {
        db.insert(QStringLiteral("ilacListesi"),
                  {{QStringLiteral("favori"), row[0].toInt()},
                   {QStringLiteral("ilacAdi"), row[1].trimmed()},
                   {QStringLiteral("etkenMadde"), row[2].trimmed()}});
    });
}

void classifyDrugs(Database &db)
{
    // The where clause only touches rows whose class is null or empty and whose warning is null or
    // 0, so values already set are never overwritten and a second run changes nothing.
    forEachRow(QStringLiteral(":/db/data/ilac_siniflari.tsv"), 3, [&db](const QStringList &row) {
        db.update(QStringLiteral("ilacListesi"),
                  {{QStringLiteral("ilacSinifi"), row[1].trimmed()},
                   {QStringLiteral("gebelikUyarisi"), row[2].toInt()}},
                  QStringLiteral("\"etkenMadde\" = ? AND (\"ilacSinifi\" IS NULL OR \"ilacSinifi\" "
                                 "= '') AND coalesce(\"gebelikUyarisi\", 0) = 0"),
                  {row[0].trimmed()});
    });
}

void loadPrescriptionWordings(Database &db)
{
    struct Vocabulary
    {
        QString table;
        QString column;
        QString kind;
    };
    // Each entry names a wording table, its text column and the kind tag that marks its rows in
    // the shared file.
    const Vocabulary vocabularies[] = {
        {QStringLiteral("RECETEADETISIMLERI"), QStringLiteral("AdetAdı"), QStringLiteral("ADET")},
        {QStringLiteral("RECETEKULLANIMSEKLIISIMLERI"), QStringLiteral("KullanimSekliAdı"),
         QStringLiteral("KULLANIM")}};
    for (const Vocabulary &vocabulary : vocabularies) {
        // scalar gives an invalid QVariant when the select finds no row; a table that already
        // holds any row is skipped, so its wordings are never loaded twice.
        if (db.scalar(QStringLiteral("SELECT 1 FROM \"%1\" LIMIT 1").arg(vocabulary.table))
                .isValid())
            continue;
        // The shared file is read once per vocabulary, and each pass keeps only the rows whose
        // first cell equals that vocabulary's kind.
        forEachRow(QStringLiteral(":/db/data/recete_ifadeleri.tsv"), 2,
                   [&](const QStringList &row) {
                       if (row[0] == vocabulary.kind)
                           db.insert(vocabulary.table, {{vocabulary.column, row[1].trimmed()}});
                   });
    }
}

} // namespace StarterData
