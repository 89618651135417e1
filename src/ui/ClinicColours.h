#pragma once

#include <QColor>
#include <QString>

// The colours that carry meaning in the lists of visits.
namespace ClinicColours {

// A colour given as a Windows colour value $00BBGGRR (blue, green, red).
QColor fromBgr(quint32 bgr);

// A service's colour as stored: "#RRGGBB" (what the settings write), a colour name, or a
// Windows colour value ("$00BBGGRR" or its decimal number). Invalid when empty or unknown.
QColor parseStored(const QString &text);
// The stored form of a colour: "#RRGGBB".
QString toStored(const QColor &colour);

// The background of a row of the worklist: by status word, then orange for a control
// visit, then the service's own colour, each later rule winning. statusWord may be empty
// (the examination lists have no status).
QColor visitRow(const QString &statusWord, bool controlVisit, const QColor &serviceColour);

} // namespace ClinicColours
