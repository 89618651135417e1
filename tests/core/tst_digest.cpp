#include "core/Digest.h"

#include <QCryptographicHash>
#include <QTest>

class TestDigest : public QObject
{
    Q_OBJECT

private slots:
    void knownDigests_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digest");
        QTest::newRow("empty") << QString() << "d41d8cd98f00b204e9800998ecf8427e";
        QTest::newRow("one digit") << "1"
                                   << "c4ca4238a0b923820dcc509a6f75849b";
        QTest::newRow("rfc abc") << "abc"
                                 << "900150983cd24fb0d6963f7d28e17f72";
        // Characters at or above 256 spill into the next byte position.
        QTest::newRow("s cedilla") << u"ş"_qs << "b974a4d9e14a36eaffb4cc3a9a979457";
        QTest::newRow("spill into next") << u"aĞb"_qs << "d10ee5e093f59c813b3cb73c12d2675b";
        QTest::newRow("Turkish word") << u"Şifre123"_qs << "7936937baa44cc6d0ea74cc20c589bf6";
        QTest::newRow("two blocks")
            << QString(60, QChar(0x130)) << "8e94e7d0a7d6a6d5c4a88ca6f93536eb";
    }
    void knownDigests()
    {
        QFETCH(QString, text);
        QFETCH(QString, digest);
        QCOMPARE(Digest::of(text), digest);
    }

    // Below 256 the digest is standard MD5 of the Latin-1 bytes, at every padding boundary.
    void latin1TextsAreStandardMd5()
    {
        for (int length : {1, 3, 55, 56, 63, 64, 65, 119, 120, 200}) {
            QString text;
            for (int i = 0; i < length; ++i)
                text += QChar(u'0' + (i * 7) % 10 + (i % 3 == 0 ? 0x90 : 0));
            const QByteArray expected =
                QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Md5).toHex();
            QCOMPARE(Digest::of(text), QString::fromLatin1(expected));
        }
    }

    // At the last position of a word the high byte of a wide character falls off.
    void highByteBeyondTheWordIsDropped() { QCOMPARE(Digest::of(u"abcİ"), Digest::of(u"abc0")); }
};

QTEST_APPLESS_MAIN(TestDigest)
#include "tst_digest.moc"
