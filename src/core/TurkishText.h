#pragma once

#include <QString>
#include <QStringView>

// Letter case by Turkish rules: i/İ and ı/I are two different letters.
namespace TurkishText {

QString toUpper(QStringView text);
QString toLower(QStringView text);

// True when needle occurs in haystack, ignoring letter case by Turkish rules:
// "ayşe" finds "AYŞE", "istanbul" finds "İSTANBUL", "ışık" finds "IŞIK".
// An empty needle is found everywhere.
bool contains(QStringView haystack, QStringView needle);
// The same with a needle already passed through toLower(), for testing many texts against one
// needle without lower-casing it again each time.
bool containsLowered(QStringView haystack, QStringView loweredNeedle);

} // namespace TurkishText
