#include "core/SmsDocument.h"

#include <QTest>
#include <QXmlStreamReader>

namespace {

// The text of each element that holds only text, as a reader of the document gets it.
QMap<QString, QString> leafTexts(const QByteArray &document)
{
    static const QStringList leaves{"kno", "kulad", "sifre", "gonderen", "tel", "mesaj", "tur"};
    QMap<QString, QString> texts;
    QXmlStreamReader xml(document);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            leaves.contains(xml.name().toString()))
            texts[xml.name().toString()] = xml.readElementText();
    }
    if (xml.hasError())
        qWarning() << "document not readable:" << xml.errorString();
    return xml.hasError() ? QMap<QString, QString>() : texts;
}

} // namespace

class TestSmsDocument : public QObject
{
    Q_OBJECT

private slots:
    // Whatever a value holds, the document stays one readable line and gives the value back.
    void valuesComeBackAsTyped_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("ampersand and less-than") << "AYŞE & <FATMA>"
                                                 << "AYŞE & <FATMA>";
        QTest::newRow("quotes") << "O'NEIL \"X\""
                                << "O'NEIL \"X\"";
        QTest::newRow("markup") << "</mesaj><tel>0"
                                << "</mesaj><tel>0";
        QTest::newRow("entity") << "&amp; &#60;"
                                << "&amp; &#60;";
        QTest::newRow("line break and tab") << "A\r\nB\tC"
                                            << "A\r\nB\tC";
        QTest::newRow("control characters left out") << QStringLiteral("A\x01"
                                                                       "B\x1F")
                                                     << "AB";
    }
    void valuesComeBackAsTyped()
    {
        QFETCH(QString, value);
        QFETCH(QString, readBack);
        const QByteArray document = SmsDocument::build(
            {value, value, value, value}, value, SmsDocument::cancellationMessage(value, value));
        QVERIFY(!document.contains('\n'));
        const QMap<QString, QString> texts = leafTexts(document);
        QCOMPARE(texts.value("kno"), readBack);
        QCOMPARE(texts.value("kulad"), readBack);
        QCOMPARE(texts.value("sifre"), readBack);
        QCOMPARE(texts.value("gonderen"), readBack);
        QCOMPARE(texts.value("tel"), readBack);
        QCOMPARE(texts.value("mesaj"), " Sayın " + readBack + ", " + readBack + " ");
        QCOMPARE(texts.value("tur"), QStringLiteral("Turkce"));
    }
};

QTEST_GUILESS_MAIN(TestSmsDocument)
#include "tst_smsdocument.moc"
