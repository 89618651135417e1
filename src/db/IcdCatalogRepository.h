#pragma once

#include "db/SqlStatement.h"

#include <QSqlQuery>
#include <QString>

class Database;

// The ICD-10 catalogue (ICDtaniListesi) the doctor picks diagnoses from.
class IcdCatalogRepository
{
public:
    enum class Listing
    {
        All,        // every code by catalogue order
        Favourites, // the codes marked favourite
        ByName,     // descriptions containing the text, by description
        ByCode      // codes containing the text, by code
    };

    explicit IcdCatalogRepository(Database &db)
        : m_db(db)
    {
    }

    // Columns: tanim, kod, favori, no.
    SqlStatement query(Listing listing, const QString &text = QString()) const;
    // A favourite becomes an ordinary code and any other code a favourite.
    void toggleFavourite(qint64 no);
    // Adds a code of the doctor's own; it is a favourite from the start.
    qint64 add(const QString &code, const QString &description);

private:
    Database &m_db;
};
