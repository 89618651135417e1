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

} // namespace TurkishText
