#include "core/AttachmentFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestAttachmentFiles : public QObject
{
    Q_OBJECT

private slots:
    void typedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("plain") << "rapor1" << false;
        QTest::newRow("blanks and a dot") << "USG 12.03 ön" << false;
        QTest::newRow("up two folders") << "../../x" << true;
        QTest::newRow("into a folder") << "a/b" << true;
        QTest::newRow("the folder above") << ".." << true;
        QTest::newRow("dots inside") << "a..b" << true;
        QTest::newRow("absolute") << "/etc/passwd" << true;
        QTest::newRow("Windows absolute") << "C:\\x" << true;
        QTest::newRow("Windows folder") << "a\\b" << true;
        QTest::newRow("control character") << "a\tb" << true;
        QTest::newRow("question mark") << "neden?" << true;
        QTest::newRow("too long") << QString(101, u'a') << true;
    }
    void typedNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        QCOMPARE(AttachmentFiles::refusal(name).has_value(), refused);
    }

    void copyNames_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("copy");
        QTest::newRow("its extension as it is") << "D:/tarama/lab.PDF"
                                                << "rapor1.PDF";
        QTest::newRow("the last one") << "/home/ayse/arsiv.tar.gz"
                                      << "rapor1.gz";
        QTest::newRow("a dotted folder, no extension") << "/home/a.b/tarama"
                                                       << "rapor1";
    }
    void copyNames()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, copy);
        QCOMPARE(AttachmentFiles::copyName(QStringLiteral(" rapor1 "), chosen), copy);
    }

    void aTakenNameGetsTheNextNumber()
    {
        QTemporaryDir dir;
        QCOMPARE(AttachmentFiles::freeName(dir.path(), QStringLiteral("rapor1.pdf")),
                 QStringLiteral("rapor1.pdf"));
        for (const char *taken : {"rapor1.pdf", "rapor1 (2).pdf", "tarama"}) {
            QFile file(dir.filePath(QLatin1String(taken)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(AttachmentFiles::freeName(dir.path(), QStringLiteral("rapor1.pdf")),
                 QStringLiteral("rapor1 (3).pdf"));
        QCOMPARE(AttachmentFiles::freeName(dir.path(), QStringLiteral("tarama")),
                 QStringLiteral("tarama (2)"));
    }
};

QTEST_APPLESS_MAIN(TestAttachmentFiles)
#include "tst_attachmentfiles.moc"
