#pragma once

#include "db/ClinicSettingsRepository.h"

#include <QSize>

class QLabel;

namespace ClinicLogo {

// Shows the clinic's logo picture in label, scaled into room. Without a readable picture the
// label shows the program's name instead, wordmarkSize pixels high.
void show(QLabel *label, Database &db, ClinicSettingsRepository::Logo logo, QSize room,
          int wordmarkSize);

} // namespace ClinicLogo
