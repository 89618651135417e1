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

// Alphabetical order by the Turkish alphabet (a b c ç d e f g ğ h ı i j k l m n o ö p r s ş t
// u ü v y z, with q, w and x where Latin puts them), letter case aside: < 0, 0 or > 0. Other
// characters (digits, blanks, signs) come before the letters; texts that differ in letter case
// alone are ordered by their characters, so the order is total.
int compare(QStringView a, QStringView b);

} // namespace TurkishText
