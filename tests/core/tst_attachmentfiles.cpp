#include "core/AttachmentFiles.h"

#include <QDir>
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
        QTest::newRow("hidden") << ".gizli" << true;
        QTest::newRow("hidden behind blanks") << "  .gizli" << true;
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

    // A name another file has is never written over: the copy takes the next free number.
    void aTakenNameGetsTheNextNumber()
    {
        QTemporaryDir clinic;
        const QString folder = clinic.filePath(QStringLiteral("HASTAMUAYENEBELGELERI"));
        QVERIFY(QDir().mkpath(folder));
        for (const char *taken : {"rapor1.pdf", "rapor1 (2).pdf", "tarama"}) {
            QFile file(QDir(folder).filePath(QLatin1String(taken)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("eski");
        }
        QTemporaryDir elsewhere;
        const QString chosen = elsewhere.filePath(QStringLiteral("lab.pdf"));
        QFile source(chosen);
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.write("yeni");
        source.close();

        const AttachmentFiles::Copy copy = AttachmentFiles::copyInto(
            clinic.path(), AttachmentFiles::Folder::Documents, QStringLiteral("rapor1"), chosen);
        QCOMPARE(copy.usedName, QStringLiteral("rapor1 (3).pdf"));
        QCOMPARE(copy.stored, QStringLiteral("HASTAMUAYENEBELGELERI/rapor1 (3).pdf"));
        QCOMPARE(copy.file, QDir(folder).filePath(copy.usedName));
        QFile made(copy.file);
        QVERIFY(made.open(QIODevice::ReadOnly));
        QCOMPARE(made.readAll(), QByteArray("yeni"));
        QFile kept(QDir(folder).filePath(QStringLiteral("rapor1.pdf")));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("eski"));

        QFile::copy(chosen, elsewhere.filePath(QStringLiteral("tarama")));
        QCOMPARE(AttachmentFiles::copyInto(clinic.path(), AttachmentFiles::Folder::Documents,
                                           QStringLiteral("tarama"),
                                           elsewhere.filePath(QStringLiteral("tarama")))
                     .usedName,
                 QStringLiteral("tarama (2)"));
    }

    // Where a row's stored path finds its file in the clinic folder in use.
    void storedPaths_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("file"); // relative to the clinic folder; empty: none
        QTest::newRow("relative") << "HASTAMUAYENEBELGELERI/rapor1.pdf"
                                  << "HASTAMUAYENEBELGELERI/rapor1.pdf";
        QTest::newRow("relative, staff") << "BELGE/PERSONEL/SÖZLEŞME.pdf"
                                         << "BELGE/PERSONEL/SÖZLEŞME.pdf";
        QTest::newRow("Windows, letter case of its time")
            << "C:\\KORVELAKLINIK\\HastaMuayeneResimleri\\usg.png"
            << "HASTAMUAYENERESIMLERI/usg.png";
        QTest::newRow("network share") << "\\\\SUNUCU\\klinik\\BELGE\\PERSONEL\\a.pdf"
                                       << "BELGE/PERSONEL/a.pdf";
        QTest::newRow("another mount") << "/mnt/eski/KORVELAKLINIK/HASTAMUAYENEBELGELERI/b.pdf"
                                       << "HASTAMUAYENEBELGELERI/b.pdf";
        QTest::newRow("a file of the home folder") << "/home/ayse/.bashrc"
                                                   << "";
        QTest::newRow("the clinic folder itself") << "/home/ayse/KORVELAKLINIK/veritabani.db"
                                                  << "";
        QTest::newRow("up from an attachment folder") << "HASTAMUAYENEBELGELERI/../veritabani.db"
                                                      << "";
        QTest::newRow("the folder above the file") << "/x/HASTAMUAYENEBELGELERI/.."
                                                   << "";
        QTest::newRow("relative, deeper") << "a/HASTAMUAYENEBELGELERI/b.pdf"
                                          << "";
        QTest::newRow("a folder alone") << "HASTAMUAYENEBELGELERI"
                                        << "";
        QTest::newRow("nothing") << ""
                                 << "";
    }
    void storedPaths()
    {
        QFETCH(QString, stored);
        QFETCH(QString, file);
        const QString clinic = QStringLiteral("/srv/klinik");
        const std::optional<QString> resolved = AttachmentFiles::resolve(clinic, stored);
        if (file.isEmpty())
            QCOMPARE(resolved, std::nullopt);
        else
            QCOMPARE(resolved, std::optional<QString>(clinic + u'/' + file));
    }
};

QTEST_APPLESS_MAIN(TestAttachmentFiles)
#include "tst_attachmentfiles.moc"
