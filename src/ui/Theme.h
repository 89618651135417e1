#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// The named visual themes a user picks in the settings (kept in TEMA). Each is a palette and a
// style sheet on the Fusion style. "0" or a name the program does not know gives the plain look.
namespace Theme {

inline const QString DefaultName = QStringLiteral("TUURKUAZ (internal)");
inline const QString PlainName = QStringLiteral("0");
// The program's text size (about 13 pixels on a usual screen).
constexpr int BasePointSize = 10;

// Every built-in theme, in the order the settings screen lists them.
const QStringList &names();

struct Colors
{
    QColor window, windowText; // background of windows and the text on it
    QColor panel;              // frames and bars set off from the background
    QColor base, text;         // input fields and lists
    QColor button, buttonText; // ordinary buttons
    QColor accent, accentText; // keypad, main-menu buttons, selection
};

// The colours of a built-in theme; nullopt for "0" and unknown names.
std::optional<Colors> colors(const QString &name);
// The theme a TEMA value stands for: the default when it is empty, otherwise the value itself.
QString nameForSetting(const QString &tema);
// Colours of the plain look, taken from the Fusion style's own palette.
Colors plainColors();

// Switches the whole program to the theme a TEMA value stands for.
void apply(const QString &tema);
// The colours in use since the last apply() (the plain look's before any).
const Colors &current();

// Contrast ratio of two colours (1 to 21); text wants 4.5 or more.
double contrast(const QColor &a, const QColor &b);

// Roles that the style sheet of every theme draws.
enum class Role
{
    Keypad, // rounded keypad key
    Tile,   // large main-menu button
    Bar,    // button of a top bar
    Panel   // framed area
};
void setRole(QWidget *widget, Role role);

} // namespace Theme
