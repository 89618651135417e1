/*
 * Serves two lookup lists, diagnoses and drugs, through one repository described by a Catalog of
 * table and column names plus two flags. query builds a SqlStatement for one of four listings,
 * returning name, detail, favori and no. toggleFavourite and add write to the same table.
 */
#include "CatalogRepository.h"

#include "db/Database.h"

const CatalogRepository::Catalog CatalogRepository::Diagnoses{"ICDtaniListesi", "tanim", "kod",
                                                              false, true};
const CatalogRepository::Catalog CatalogRepository::Drugs{"ilacListesi", "ilacAdi", "etkenMadde",
                                                          true, false};

SqlStatement CatalogRepository::query(Listing listing, const QString &text) const
{
    const QString name = QString::fromLatin1(m_catalog.nameColumn);
    const QString detail = QString::fromLatin1(m_catalog.detailColumn);
    const QString select = QStringLiteral("SELECT %1, %2, favori, no FROM %3 ")
                               .arg(name, detail, QString::fromLatin1(m_catalog.table));
    switch (listing) {
    case Listing::All:
        return SqlStatement{select + QStringLiteral("ORDER BY no"), {}};
    case Listing::Favourites:
        // favori is always 1 in these rows, so the order is effectively by no.
        return SqlStatement{select + QStringLiteral("WHERE favori = 1 ORDER BY favori, no"), {}};
    case Listing::ByName:
        return SqlStatement{
            select + QStringLiteral("WHERE trcontains(%1, ?) ORDER BY %1 COLLATE TURKCE").arg(name),
            {text}};
    case Listing::ByDetail:
        // The detail column gets the TURKCE collation only when the catalog's detailInTurkishOrder
        // flag is set; otherwise it uses the default ordering.
        return SqlStatement{select + QStringLiteral("WHERE trcontains(%1, ?) ORDER BY %1%2")
                                         .arg(detail, m_catalog.detailInTurkishOrder
                                                          ? QStringLiteral(" COLLATE TURKCE")
                                                          : QString()),
                            {text}};
    }
    // Reached only if listing holds a value outside the four cases handled above.
    Q_UNREACHABLE();
}

// Any favori value other than 1, NULL included, becomes 1, and a 1 becomes 0.
void CatalogRepository::toggleFavourite(qint64 no)
{
    m_db.exec(QStringLiteral("UPDATE %1 SET favori = CASE WHEN favori = 1 THEN 0 ELSE 1 END "
                             "WHERE no = ?")
                  .arg(QString::fromLatin1(m_catalog.table)),
              {no});
}

qint64 CatalogRepository::add(const QString &name, const QString &detail)
{
    Database::Fields fields{{QString::fromLatin1(m_catalog.nameColumn), name},
                            {QString::fromLatin1(m_catalog.detailColumn), detail}};
    // Without addAsFavourite, favori is not written, so the new row keeps the table's own value
    // for it.
    if (m_catalog.addAsFavourite)
        fields.append({QStringLiteral("favori"), 1});
    return m_db.insert(QString::fromLatin1(m_catalog.table), fields);
}
