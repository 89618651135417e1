/*
 * Builds the queries that list the ICD catalogue and changes its favourite flags and doctor-added
 * codes. query only returns an SqlStatement for the caller to run. Every Listing selects tanim,
 * kod, favori and no in that order.
 */
#include "IcdCatalogRepository.h"

#include "db/Database.h"

SqlStatement IcdCatalogRepository::query(Listing listing, const QString &text) const
{
    const QString select = QStringLiteral("SELECT tanim, kod, favori, no FROM ICDtaniListesi ");
    switch (listing) {
    case Listing::All:
        return SqlStatement{select + QStringLiteral("ORDER BY no"), {}};
    case Listing::Favourites:
        // favori is always 1 in these rows, so the order comes down to no.
        return SqlStatement{select + QStringLiteral("WHERE favori = 1 ORDER BY favori, no"), {}};
    case Listing::ByName:
        // Only ByName and ByCode bind text; All and Favourites ignore it.
        return SqlStatement{
            select + QStringLiteral("WHERE trcontains(tanim, ?) ORDER BY tanim COLLATE TURKCE"),
            {text}};
    case Listing::ByCode:
        return SqlStatement{select + QStringLiteral("WHERE trcontains(kod, ?) ORDER BY kod"),
                            {text}};
    }
    Q_UNREACHABLE();
}

void IcdCatalogRepository::toggleFavourite(qint64 no)
{
    // Any favori other than 1, NULL included, becomes 1.
    m_db.exec(QStringLiteral("UPDATE ICDtaniListesi SET favori = CASE WHEN favori = 1 THEN 0 "
                             "ELSE 1 END WHERE no = ?"),
              {no});
}

qint64 IcdCatalogRepository::add(const QString &code, const QString &description)
{
    // favori 1 puts the new code in the Favourites listing at once.
    return m_db.insert(QStringLiteral("ICDtaniListesi"), {{QStringLiteral("kod"), code},
                                                          {QStringLiteral("tanim"), description},
                                                          {QStringLiteral("favori"), 1}});
}
