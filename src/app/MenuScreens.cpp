/*
 * Maps main-menu button object names to the screen each one opens, how that screen is shown, and
 * whether the menu leaves its always-on-top state while it is open. find() walks the fixed table
 * in order. It returns the first entry whose button name matches, or nullptr.
 */
#include "MenuScreens.h"

#include "screens/accounts/TFormODEMECIZELGESI.h"
#include "screens/appointments/TFormRANDEVU.h"
#include "screens/chat/TFormCHAT.h"
#include "screens/expenses/TFormMasraflarGiderler.h"
#include "screens/hr/TFormInsanKaynaklari.h"
#include "screens/patients/TFormHASTAKAYIT.h"
#include "screens/polyclinic/TFormPOLIKLINIK.h"
#include "screens/settings/TFormAyarlar.h"

namespace MenuScreens {

namespace {
using Show = ScreenLauncher::Show;

// Each create function builds a new screen for the caller to launch. Only sPanel2 lowers the menu.
// sSpeedButton1 is the chat button in the top bar, not a tile.
const MenuScreen screens[] = {
    {"sPanel0", [](ClinicContext &ctx) -> QWidget * { return new TFormHASTAKAYIT(ctx); },
     Show::Maximized, false},
    {"sPanel2", [](ClinicContext &ctx) -> QWidget * { return new TFormPOLIKLINIK(ctx); },
     Show::Maximized, true},
    {"sPanel11", [](ClinicContext &ctx) -> QWidget * { return new TFormRANDEVU(ctx); },
     Show::Centered, false},
    {"sPanel1", [](ClinicContext &ctx) -> QWidget * { return new TFormInsanKaynaklari(ctx); },
     Show::Centered, false},
    {"sPanel5", [](ClinicContext &ctx) -> QWidget * { return new TFormMasraflarGiderler(ctx); },
     Show::Centered, false},
    {"sPanel7", [](ClinicContext &ctx) -> QWidget * { return new TFormAyarlar(ctx); },
     Show::Centered, false},
    {"sPanel10",
     [](ClinicContext &ctx) -> QWidget * {
         return new TFormODEMECIZELGESI(ctx, TFormODEMECIZELGESI::Copy::Unbound);
     },
     Show::Maximized, false},
    {"sSpeedButton1", [](ClinicContext &ctx) -> QWidget * { return new TFormCHAT(ctx); },
     Show::Centered, false},
};
} // namespace

const MenuScreen *find(const QString &button)
{
    for (const MenuScreen &screen : screens) {
        // Matching is exact and case-sensitive against the stored C string.
        if (button == QLatin1String(screen.button))
            return &screen;
    }
    return nullptr;
}

} // namespace MenuScreens
