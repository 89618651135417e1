/*
 * Installs Turkish for the application, then checks texts that Qt itself produces: the default
 * locale, month and day names, standard dialog button texts and the type a file icon provider
 * gives a folder.
 */
#include "ui/TurkishUi.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileIconProvider>
#include <QLocale>
#include <QPushButton>
#include <QTest>

// Qt's own texts and names are Turkish whatever the system's language (the test runs under
// LC_ALL=C.UTF-8).
class TestTurkishUi : public QObject
{
    Q_OBJECT

private slots:
    void qtSpeaksTurkish()
    {
        // Every check below depends on this call succeeding.
        QVERIFY(TurkishUi::install(*QCoreApplication::instance()));
        QCOMPARE(QLocale().language(), QLocale::Turkish);
        QCOMPARE(QLocale().monthName(12), QStringLiteral("Aralık"));
        QCOMPARE(QLocale().dayName(1, QLocale::ShortFormat), QStringLiteral("Pzt"));
        QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No |
                                 QDialogButtonBox::Cancel);
        // The & that marks a button's shortcut letter is dropped before comparing, wherever the
        // translation puts it.
        QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text().remove(u'&'),
                 QStringLiteral("Evet"));
        QCOMPARE(buttons.button(QDialogButtonBox::No)->text().remove(u'&'),
                 QStringLiteral("Hayır"));
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&'),
                 QStringLiteral("İptal"));
        // The file dialog's list names a folder's type.
        QCOMPARE(QFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("Klasör"));
    }
};

QTEST_MAIN(TestTurkishUi)
#include "tst_turkishui.moc"
