/*
 * Builds application themes from seeds that pair a window colour with an accent: a fixed named
 * list followed by generated numbered ones. derive expands a seed into a full Colors set and picks
 * each text colour by contrast ratio. apply sets the Fusion style, a font, a palette, and a style
 * sheet whose rules target widgets tagged through setRole. It also stores the colours in the
 * function-static variable that current returns. An empty setting maps to DefaultName, and an
 * unknown name falls back to Fusion's plain colours.
 */
#include "Theme.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <cmath>

namespace Theme {

namespace {

struct Seed
{
    QString name;
    QColor window;
    QColor accent;
};

// Parses "#rrggbb" text through QColor's string constructor.
QColor rgb(const char *hex)
{
    return QColor(QString::fromLatin1(hex));
}

// Blends each channel linearly: share 0 gives from, share 1 gives to. Mixing black toward white
// with share 0.25 gives 0.25 in each channel. Alpha is not carried over.
QColor mix(const QColor &from, const QColor &to, double share)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                            float(from.greenF() + (to.greenF() - from.greenF()) * share),
                            float(from.blueF() + (to.blueF() - from.blueF()) * share));
}

// Relative luminance as defined in WCAG: each channel is linearised, then the channels are
// weighted. White gives 1 and black gives 0.
double luminance(const QColor &color)
{
    auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

// White where it reads well, otherwise near-black (pure black on a middle tone).
QColor textOn(const QColor &background)
{
    const QColor light = rgb("#ffffff");
    // Example: on the accent #00796b, luminance ≈ 0.147, so white reaches 1.05 / 0.197 ≈ 5.3 and
    // is chosen.
    if (contrast(light, background) >= 4.5)
        return light;
    const QColor dark = rgb("#111111");
    // Pure black is used when even #111111 falls short of 4.5.
    return contrast(dark, background) >= 4.5 ? dark : rgb("#000000");
}

const QList<Seed> &namedSeeds()
{
    // Each entry is a name, a window colour and an accent colour; DefaultName is the last entry.
    static const QList<Seed> seeds = {
        {QStringLiteral("AÇIKYEŞİLBEYAZ (internal)"), rgb("#f3faf2"), rgb("#2e7d32")},
        {QStringLiteral("BEYAZAÇIKMAVİ (internal)"), rgb("#f7fbff"), rgb("#3f87d4")},
        {QStringLiteral("BEYAZLİLA (internal)"), rgb("#fbf8ff"), rgb("#8a63c2")},
        {QStringLiteral("BUZ MAVİSİ (internal)"), rgb("#eaf6fb"), rgb("#2f86ad")},
        {QStringLiteral("GRİMOR (internal)"), rgb("#e8e5ee"), rgb("#5e4b8b")},
        {QStringLiteral("GRİSİYAH (internal)"), rgb("#2d2d2d"), rgb("#9a9a9a")},
        {QStringLiteral("HAVUZMAVİSİ (internal)"), rgb("#e2f5fa"), rgb("#0b8ab3")},
        {QStringLiteral("KAĞIT (internal)"), rgb("#f6f1e4"), rgb("#8a6d3b")},
        {QStringLiteral("KOTBEYAZ (internal)"), rgb("#f3f5f9"), rgb("#2f4f7f")},
        {QStringLiteral("KOYUBEYAZGRİ (internal)"), rgb("#d9dadc"), rgb("#4f5358")},
        {QStringLiteral("KOYUBORDO (internal)"), rgb("#2a1216"), rgb("#a3243a")},
        {QStringLiteral("KOYUGRİ (internal)"), rgb("#303336"), rgb("#6b737b")},
        {QStringLiteral("KOYUKAHVE (internal)"), rgb("#2b1f17"), rgb("#9a6533")},
        {QStringLiteral("KOYUMAVİ (internal)"), rgb("#0f1c2e"), rgb("#2f6db5")},
        {QStringLiteral("LACİVERTGRİ (internal)"), rgb("#dfe3ea"), rgb("#1f2f56")},
        {QStringLiteral("MATGRİ (internal)"), rgb("#c9c9c9"), rgb("#5f5f5f")},
        {QStringLiteral("MATGRİSİYAH (internal)"), rgb("#3a3a3a"), rgb("#1e1e1e")},
        {QStringLiteral("MATMAVİ (internal)"), rgb("#d4dde8"), rgb("#4d6d94")},
        {QStringLiteral("MATSİYAH (internal)"), rgb("#1c1c1c"), rgb("#4a4a4a")},
        {QStringLiteral("PARLAKBEYAZMAVİ (internal)"), rgb("#ffffff"), rgb("#1e88e5")},
        {QStringLiteral("SİYAHGRİ (internal)"), rgb("#121212"), rgb("#666666")},
        {QStringLiteral("SUBEYAZ (internal)"), rgb("#f2fbfc"), rgb("#4f9fb0")},
        {QStringLiteral("TAHTABEYAZ (internal)"), rgb("#faf6ef"), rgb("#a0703c")},
        {QStringLiteral("TOPRAKKAHVE (internal)"), rgb("#e8dccb"), rgb("#7a4e2a")},
        {DefaultName, rgb("#e6f6f4"), rgb("#00796b")},
    };
    return seeds;
}

// The numbered themes walk round the colour circle; every third one is dark.
QList<Seed> numberedSeeds()
{
    // These numbers only label the names; the hue comes from each entry's position in the list.
    static const int numbers[] = {2,  4,  5,  6,  8,  9,  10, 11, 12, 13, 15, 16, 17, 18, 19, 22,
                                  30, 31, 32, 33, 36, 37, 39, 43, 44, 48, 49, 51, 52, 55, 56};
    QList<Seed> seeds;
    int index = 0;
    for (int n : numbers) {
        // Each step turns the hue by about the golden angle, so neighbouring themes differ widely:
        // index 0 is hue 0, index 1 is 137.5°, and index 2 is 275°.
        const double hue = std::fmod(index * 137.508, 360.0) / 360.0;
        // Indices 2, 5, 8 and so on get a dark window and a lighter accent.
        const bool dark = index % 3 == 2;
        const QColor window = dark ? QColor::fromHslF(float(hue), 0.28f, 0.14f)
                                   : QColor::fromHslF(float(hue), 0.40f, 0.94f);
        const QColor accent = QColor::fromHslF(float(hue), 0.55f, dark ? 0.46f : 0.38f);
        seeds.append({QStringLiteral("KORVELA (%1) (internal)").arg(n), window, accent});
        ++index;
    }
    return seeds;
}

const QList<Seed> &allSeeds()
{
    // Named seeds come first. names and colors both walk this order, and colors stops at the first
    // match of a name.
    static const QList<Seed> seeds = namedSeeds() + numberedSeeds();
    return seeds;
}

Colors derive(const QColor &window, const QColor &accent)
{
    // A window below luminance 0.2 counts as dark, which changes how base and button are mixed.
    const bool dark = luminance(window) < 0.2;
    Colors c;
    c.window = window;
    c.windowText = textOn(window);
    c.panel = mix(window, c.windowText, 0.07);
    // For a dark window, base is 25% toward black; for a light one, it is 70% toward white.
    c.base = dark ? mix(window, rgb("#000000"), 0.25) : mix(window, rgb("#ffffff"), 0.7);
    c.text = textOn(c.base);
    // Buttons take 25% of the accent on a dark window and 12% on a light one.
    c.button = mix(window, accent, dark ? 0.25 : 0.12);
    c.buttonText = textOn(c.button);
    c.accent = accent;
    c.accentText = textOn(accent);
    return c;
}

QString css(const QColor &color)
{
    // Produces "#rrggbb" without alpha for the style sheet.
    return color.name(QColor::HexRgb);
}

QString styleSheetFor(const Colors &c)
{
    const QColor accentHover = mix(c.accent, c.accentText, 0.14);
    const QColor accentPressed = mix(c.accent, rgb("#000000"), 0.22);
    const QColor edge = mix(c.accent, rgb("#000000"), 0.3);
    QString sheet = QStringLiteral(R"(
QPushButton[korvelaRole="keypad"], QToolButton[korvelaRole="tile"] {
    background-color: @accent; color: @accentText; border: 1px solid @edge;
    border-radius: 14px; font-weight: bold; }
QToolButton[korvelaRole="tile"] { border-radius: 18px; padding: 8px; }
QPushButton[korvelaRole="keypad"]:hover, QToolButton[korvelaRole="tile"]:hover {
    background-color: @hover; }
QPushButton[korvelaRole="keypad"]:pressed, QToolButton[korvelaRole="tile"]:pressed {
    background-color: @pressed; }
QPushButton[korvelaRole="keypad"]:focus, QToolButton[korvelaRole="tile"]:focus {
    border: 2px solid @windowText; }
QToolButton[korvelaRole="bar"], QPushButton[korvelaRole="bar"] {
    background-color: @button; color: @buttonText; border: 1px solid @barEdge;
    border-radius: 8px; padding: 4px 14px; font-weight: bold; }
QToolButton[korvelaRole="bar"]:hover, QPushButton[korvelaRole="bar"]:hover {
    background-color: @barHover; }
QToolButton[korvelaRole="bar"]:pressed, QPushButton[korvelaRole="bar"]:pressed {
    background-color: @pressed; color: @accentText; }
QFrame[korvelaRole="panel"] {
    background-color: @panel; border: 1px solid @barEdge; border-radius: 12px; }
)");
    // The order matters: "@accentText" must be replaced before "@accent", and "@buttonText" before
    // "@button", or the shorter key would consume the start of the longer one and leave "Text"
    // behind.
    sheet.replace(QStringLiteral("@accentText"), css(c.accentText))
        .replace(QStringLiteral("@accent"), css(c.accent))
        .replace(QStringLiteral("@edge"), css(edge))
        .replace(QStringLiteral("@hover"), css(accentHover))
        .replace(QStringLiteral("@pressed"), css(accentPressed))
        .replace(QStringLiteral("@windowText"), css(c.windowText))
        .replace(QStringLiteral("@buttonText"), css(c.buttonText))
        .replace(QStringLiteral("@button"), css(c.button))
        .replace(QStringLiteral("@barEdge"), css(mix(c.button, c.buttonText, 0.25)))
        .replace(QStringLiteral("@barHover"), css(mix(c.button, c.accent, 0.25)))
        .replace(QStringLiteral("@panel"), css(c.panel));
    return sheet;
}

Colors &currentColors()
{
    // Holds the plain colours until apply first stores a theme.
    static Colors colors = plainColors();
    return colors;
}

QPalette paletteFor(const Colors &c)
{
    // This constructor derives the remaining roles from the button and window colours; the lines
    // below override most of them.
    QPalette palette(c.button, c.window);
    palette.setColor(QPalette::WindowText, c.windowText);
    palette.setColor(QPalette::Base, c.base);
    palette.setColor(QPalette::AlternateBase, mix(c.base, c.accent, 0.07));
    palette.setColor(QPalette::Text, c.text);
    palette.setColor(QPalette::ButtonText, c.buttonText);
    palette.setColor(QPalette::Highlight, c.accent);
    palette.setColor(QPalette::HighlightedText, c.accentText);
    palette.setColor(QPalette::ToolTipBase, c.panel);
    palette.setColor(QPalette::ToolTipText, c.windowText);
    palette.setColor(QPalette::PlaceholderText, mix(c.text, c.base, 0.4));
    // Links use the accent only when it reaches a contrast of 3 against base; otherwise they use
    // the plain text colour.
    palette.setColor(QPalette::Link, contrast(c.accent, c.base) >= 3.0 ? c.accent : c.text);
    // Disabled text is moved 45% toward the window colour.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role,
                         mix(palette.color(role), palette.color(QPalette::Window), 0.45));
    return palette;
}

} // namespace

const QStringList &names()
{
    // The list is built once, on the first call, in the same order as allSeeds.
    static const QStringList list = [] {
        QStringList result;
        for (const Seed &seed : allSeeds())
            result << seed.name;
        return result;
    }();
    return list;
}

std::optional<Colors> colors(const QString &name)
{
    for (const Seed &seed : allSeeds()) {
        // Only an exact, case-sensitive match counts; an unknown name returns nullopt.
        if (seed.name == name)
            return derive(seed.window, seed.accent);
    }
    return std::nullopt;
}

QString nameForSetting(const QString &tema)
{
    return tema.isEmpty() ? DefaultName : tema;
}

Colors plainColors()
{
    // A temporary Fusion style is made only to read its standard palette, then deleted.
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    const QPalette standard = fusion->standardPalette();
    delete fusion;
    Colors c;
    c.window = standard.color(QPalette::Window);
    c.windowText = standard.color(QPalette::WindowText);
    c.panel = mix(c.window, c.windowText, 0.05);
    c.base = standard.color(QPalette::Base);
    c.text = standard.color(QPalette::Text);
    c.button = standard.color(QPalette::Button);
    c.buttonText = standard.color(QPalette::ButtonText);
    // The plain accent stays close to the button colour, 8% toward windowText.
    c.accent = mix(c.button, c.windowText, 0.08);
    c.accentText = c.buttonText;
    return c;
}

void apply(const QString &tema)
{
    // QApplication takes ownership of the style it is given.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // One family everywhere, at a size where the dots of İ, Ö, Ü, Ç, Ş and Ğ stay clear.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(BasePointSize);
    QApplication::setFont(font);
    // themed is empty only for a name no seed carries. In that case the plain colours and Fusion's
    // own palette are used.
    const std::optional<Colors> themed = colors(nameForSetting(tema));
    currentColors() = themed.value_or(plainColors());
    QApplication::setPalette(themed ? paletteFor(*themed)
                                    : QApplication::style()->standardPalette());
    // The sheet is built from currentColors, so the korvelaRole rules also apply under the plain
    // fallback.
    qApp->setStyleSheet(styleSheetFor(currentColors()));
}

const Colors &current()
{
    return currentColors();
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    // The lighter colour always goes on top, so the ratio is at least 1; white against black gives
    // 1.05 / 0.05 = 21.
    return la > lb ? la / lb : lb / la;
}

void setRole(QWidget *widget, Role role)
{
    // int(role) indexes this table directly, so the roles are taken in this order as 0 to 3.
    static const char *const roleNames[] = {"keypad", "tile", "bar", "panel"};
    // The style sheet's [korvelaRole="..."] selectors match this property.
    widget->setProperty("korvelaRole", QString::fromLatin1(roleNames[int(role)]));
}

} // namespace Theme
