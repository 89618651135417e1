#include "MenuScreens.h"

namespace MenuScreens {

namespace {
using Show = ScreenLauncher::Show;

const MenuScreen screens[] = {
    {"sPanel0", nullptr, Show::Maximized, false},      // TFormHASTAKAYIT
    {"sPanel2", nullptr, Show::Maximized, true},       // TFormPOLIKLINIK
    {"sPanel11", nullptr, Show::Maximized, false},     // TFormRANDEVU
    {"sPanel1", nullptr, Show::Normal, false},         // TFormInsanKaynaklari
    {"sPanel5", nullptr, Show::Centered, false},       // TFormMasraflarGiderler
    {"sPanel7", nullptr, Show::Centered, false},       // TFormAyarlar
    {"sPanel10", nullptr, Show::Maximized, false},     // TFormODEMECIZELGESI2
    {"sSpeedButton1", nullptr, Show::Centered, false}, // TFormCHAT
};
} // namespace

const MenuScreen *find(const QString &button)
{
    for (const MenuScreen &screen : screens) {
        if (button == QLatin1String(screen.button))
            return &screen;
    }
    return nullptr;
}

} // namespace MenuScreens
