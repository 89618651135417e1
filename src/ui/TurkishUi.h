#pragma once

class QCoreApplication;

// The program is Turkish whatever the system's language: the Turkish locale for everything
// Qt formats itself (calendar pop-ups, day and month names) and Qt's own texts (standard
// buttons, file dialogs, the print preview) from its Turkish translations. The program's own
// date, number and money formats do not depend on the locale.
namespace TurkishUi {

// Returns whether Qt's Turkish translations were found and installed.
bool install(QCoreApplication &app);

} // namespace TurkishUi
