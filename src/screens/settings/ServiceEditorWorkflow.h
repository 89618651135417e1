#pragma once

#include "db/Service.h"

#include <QList>
#include <QString>

#include <optional>

class ClinicContext;

// What the service editor holds: name, price as typed, and the colour box's colour in its
// stored form ("#RRGGBB"; empty for none).
struct ServiceEntry
{
    QString name;
    QString price;
    QString colour;
};

// The services tab: adding and updating services, deleting one, removing a colour, and which
// services the grid lists. Colours are stored as "#RRGGBB" (ClinicColours::toStored), the
// form the worklist paints with.
class ServiceEditorWorkflow
{
public:
    static inline const QString AddCaption = QStringLiteral("KAYDET");
    static inline const QString UpdateCaption = QStringLiteral("GÜNCELLE");

    enum class Removal
    {
        Refused, // the control visit, or the database failed
        Kept,    // the user said No
        Removed
    };

    explicit ServiceEditorWorkflow(ClinicContext &ctx);

    // The services the grid lists, by number: all of them, or only the one that a refused
    // name matched. Empty, after a message, when the database fails.
    QList<Service> listed() const;

    // A double click on a service: its entry for the editor, and update mode.
    ServiceEntry load(const Service &service);
    bool isUpdating() const { return m_updating.has_value(); }
    QString saveCaption() const { return isUpdating() ? UpdateCaption : AddCaption; }

    // The user chose a colour in the colour box; from now on every save on this screen
    // writes the colour the box shows.
    void colourChosen() { m_colourChosen = true; }
    bool isColourChosen() const { return m_colourChosen; }

    // KAYDET or GÜNCELLE: true when the service was stored and the editor starts empty.
    bool save(const ServiceEntry &entry);
    // HİZMETİ SİL, after the question.
    Removal remove(qint64 serviceNo);
    // HİZMET RENGİ KALDIR.
    void removeColour(qint64 serviceNo);

private:
    std::optional<Service> namesake(const QString &name, qint64 exceptNo) const;
    void showAll();

    ClinicContext &m_ctx;
    std::optional<qint64> m_updating; // guncellenecek_gizli and the remembered number
    bool m_colourChosen = false;      // renksec
    std::optional<qint64> m_onlyShown;
};
