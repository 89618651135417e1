#pragma once

#include "db/SqlStatement.h"

#include <QSqlQuery>
#include <QString>

class Database;

// A catalogue the doctor picks from by name or by a second column, with favourites marked:
// the ICD-10 diagnoses (ICDtaniListesi) and the drugs (ilacListesi).
class CatalogRepository
{
public:
    struct Catalog
    {
        const char *table;
        const char *nameColumn;   // searched and ordered in the Turkish alphabet
        const char *detailColumn; // the second searched column
        bool detailInTurkishOrder;
        // An entry the doctor adds is a favourite from the start.
        bool addAsFavourite;
    };
    static const Catalog Diagnoses;
    static const Catalog Drugs;

    enum class Listing
    {
        All,        // every entry by catalogue order
        Favourites, // the entries marked favourite
        ByName,     // names containing the text, by name
        ByDetail    // second columns containing the text, by that column
    };

    CatalogRepository(Database &db, const Catalog &catalog)
        : m_db(db)
        , m_catalog(catalog)
    {
    }

    // Columns: the name, the second column, favori, no.
    SqlStatement query(Listing listing, const QString &text = QString()) const;
    // A favourite becomes an ordinary entry and any other entry a favourite.
    void toggleFavourite(qint64 no);
    // Adds an entry of the doctor's own.
    qint64 add(const QString &name, const QString &detail);

private:
    Database &m_db;
    const Catalog &m_catalog;
};
