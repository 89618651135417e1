#pragma once

#include "db/SqlStatement.h"

#include <QDate>
#include <QString>

#include <optional>

class Database;

// One file attached to an examination: the typed name and note, the day it was saved, where
// its copy is and where it was copied from.
struct Attachment
{
    QString Muayene_No;
    QString Hasta_No;
    QString DosyaAdi;
    QString DosyaAciklamasi;
    QString DosyaTarihi; // "dd.MM.yyyy"
    QString DosyaKonumu;
    QString DosyaKonumu2;
    QString PROTOKOL_NO;
};

// The examination images (MuayeneResimleri) or documents (HastaBelgeleri): the two tables are
// alike.
class AttachmentRepository
{
public:
    enum class Table
    {
        Images,
        Documents
    };

    // The columns of listQuery, in order.
    enum ListColumn
    {
        No,
        DosyaTarihi,
        DosyaAdi,
        DosyaAciklamasi,
        DosyaKonumu
    };

    // Whose files a list shows: one examination of the patient, or all of them.
    struct Scope
    {
        qint64 patientNo = 0;
        std::optional<QString> protocolNo;
    };

    AttachmentRepository(Database &db, Table table)
        : m_db(db)
        , m_table(table)
    {
    }

    qint64 add(const Attachment &attachment);
    void remove(qint64 no);

    // The files of scope: newest first; with a name part, those whose name holds it (letter
    // case aside, by Turkish rules) by name; on a day, those saved that day in saving order.
    SqlStatement listQuery(const Scope &scope, const QString &namePart = QString(),
                           const std::optional<QDate> &day = std::nullopt) const;

private:
    QString tableName() const;

    Database &m_db;
    Table m_table;
};
