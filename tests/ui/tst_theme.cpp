/*
 * Checks the theme catalogue and how a setting picks a look. Every listed name must map to colors
 * whose text and background pairs reach a contrast of at least 4.5, and no two themes may share
 * the same window and accent pair. Theme::apply then sets the application palette from the named
 * theme, or from the style's standard palette when the setting names no theme.
 */
#include "ui/Theme.h"

#include <QApplication>
#include <QSet>
#include <QStyle>
#include <QTest>

class TestTheme : public QObject
{
    Q_OBJECT

private slots:
    void everyThemeIsListedOnce()
    {
        const QStringList &names = Theme::names();
        QCOMPARE(names.size(), 25 + 31);
        // A set built from the 56 names has the same size as the list, so no name repeats.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        QCOMPARE(names.first(), QStringLiteral("AÇIKYEŞİLBEYAZ (internal)"));
        QVERIFY(names.contains(QStringLiteral("BUZ MAVİSİ (internal)")));
        QVERIFY(names.contains(Theme::DefaultName));
        QVERIFY(names.contains(QStringLiteral("KORVELA (2) (internal)")));
        QCOMPARE(names.last(), QStringLiteral("KORVELA (56) (internal)"));
        // The numbered names skip at least number 3, so they are not a plain run from 2 to 56.
        QVERIFY(!names.contains(QStringLiteral("KORVELA (3) (internal)")));
    }

    void everyThemeIsDistinctAndReadable()
    {
        QSet<QString> looks;
        for (const QString &name : Theme::names()) {
            const std::optional<Theme::Colors> c = Theme::colors(name);
            QVERIFY2(c, qPrintable(name));
            // A theme's look is keyed by its window and accent color names, so two themes sharing
            // both would collapse into one entry.
            looks << c->window.name() + c->accent.name();
            const std::pair<QColor, QColor> pairs[] = {{c->windowText, c->window},
                                                       {c->text, c->base},
                                                       {c->buttonText, c->button},
                                                       {c->accentText, c->accent},
                                                       {c->windowText, c->panel}};
            for (const auto &[foreground, background] : pairs)
                QVERIFY2(Theme::contrast(foreground, background) >= 4.5,
                         qPrintable(name + u' ' + foreground.name() + u' ' + background.name()));
        }
        QCOMPARE(looks.size(), Theme::names().size());
    }

    void settingChoosesTheLook_data()
    {
        QTest::addColumn<QString>("tema");
        QTest::addColumn<QString>("theme"); // empty: the plain look
        QTest::newRow("empty is the default") << QString() << Theme::DefaultName;
        QTest::newRow("named") << "KOYUBORDO (internal)"
                               << "KOYUBORDO (internal)";
        QTest::newRow("numbered") << "KORVELA (37) (internal)"
                                  << "KORVELA (37) (internal)";
        // A setting of "0" or an unknown name maps to a name with no colors, and the palette falls
        // back to the style's standard one.
        QTest::newRow("zero is plain") << "0" << QString();
        QTest::newRow("unknown is plain") << "Eski Tema" << QString();
    }
    void settingChoosesTheLook()
    {
        QFETCH(QString, tema);
        QFETCH(QString, theme);
        Theme::apply(tema);
        const QColor window = QApplication::palette().color(QPalette::Window);
        if (theme.isEmpty()) {
            QVERIFY(!Theme::colors(Theme::nameForSetting(tema)));
            QCOMPARE(window, QApplication::style()->standardPalette().color(QPalette::Window));
        } else {
            QCOMPARE(Theme::nameForSetting(tema), theme);
            QCOMPARE(window, Theme::colors(theme)->window);
        }
        // The stylesheet is applied in every case, the plain look included.
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("korvelaRole")));
    }
};

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
