#pragma once

#include "db/ClinicSettingsRepository.h"

#include <QPixmap>
#include <QSize>

class QLabel;

namespace ClinicLogo {

// The picture in file path; null when there is none or it cannot be read. Read afresh every
// time, so a replaced file shows its new picture.
QPixmap load(const QString &path);

// Shows the clinic's logo picture in label, scaled into room. Without a readable picture the
// label shows the program's name instead, wordmarkSize pixels high.
void show(QLabel *label, Database &db, ClinicSettingsRepository::Logo logo, QSize room,
          int wordmarkSize);

} // namespace ClinicLogo
