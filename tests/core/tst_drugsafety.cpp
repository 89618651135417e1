/*
 * Checks DrugSafety's reading of free-text allergy notes against drugs, with notes typed in any
 * mix of Turkish letters and plain capitals. Each Drug is built from a product name, a substance
 * text, a class code (empty for drugs the clinic entered itself) and a pregnancy value.
 * allergyMatches returns, in order, each listed word found in the note with the class it names.
 * recordsAllergy tells an empty or negative note from a real one, and classes and classOf give the
 * class table and its lookup by code.
 */
#include "core/DrugSafety.h"

#include <QTest>

using DrugSafety::AllergyMatch;
using DrugSafety::Drug;

// Registering Drug as a metatype lets it serve as a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(DrugSafety::Drug)

namespace {

// These fixtures carry a class code, so a match can come from the code alone.
const Drug coAmoxiclav{QStringLiteral("Amoksisilin + Klavulanik Asit 1000 mg Film Tablet"),
                       QStringLiteral("Amoksisilin, klavulanik asit"), QStringLiteral("PENISILIN"),
                       DrugSafety::Pregnancy::None};
const Drug ampicillin{QStringLiteral("Ampisilin 1 g Flakon"), QStringLiteral("Ampisilin sodyum"),
                      QStringLiteral("PENISILIN"), DrugSafety::Pregnancy::None};
const Drug cefuroxime{QStringLiteral("Sefuroksim 500 mg Film Tablet"),
                      QStringLiteral("Sefuroksim aksetil"), QStringLiteral("SEFALOSPORIN"),
                      DrugSafety::Pregnancy::None};
const Drug ibuprofen{QStringLiteral("İbuprofen 400 mg Film Tablet"), QStringLiteral("İbuprofen"),
                     QStringLiteral("NSAII"), DrugSafety::Pregnancy::Avoid};
const Drug diclofenac{QStringLiteral("Diklofenak Sodyum 75 mg Ampul"),
                      QStringLiteral("Diklofenak sodyum"), QStringLiteral("NSAII"),
                      DrugSafety::Pregnancy::Avoid};
const Drug cotrimoxazole{QStringLiteral("Trimetoprim + Sülfametoksazol 160/800 mg Tablet"),
                         QStringLiteral("Trimetoprim, sülfametoksazol"),
                         QStringLiteral("SULFONAMID"), DrugSafety::Pregnancy::Avoid};
const Drug azithromycin{QStringLiteral("Azitromisin 500 mg Film Tablet"),
                        QStringLiteral("Azitromisin"), QStringLiteral("MAKROLID"),
                        DrugSafety::Pregnancy::None};
// Drugs of the clinic's own, entered without a class.
const Drug ownCefazolin{QStringLiteral("SEFAZOL 1 G"), QStringLiteral("Sefazolin sodyum"),
                        QString(), DrugSafety::Pregnancy::None};
const Drug ownMetronidazole{QStringLiteral("Metronidazol 500 mg"), QStringLiteral("Metronidazol"),
                            QString(), DrugSafety::Pregnancy::None};
// Has neither a class code nor a substance tied to a class, so a note naming aspirin must give it
// no match.
const Drug paracetamol{QStringLiteral("Parasetamol 500 mg Tablet"), QStringLiteral("Parasetamol"),
                       QString(), DrugSafety::Pregnancy::None};

} // namespace

// Which allergy notes concern which drugs.
class TestDrugSafety : public QObject
{
    Q_OBJECT

private slots:
    void allergyMatches_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<Drug>("drug");
        QTest::addColumn<QList<AllergyMatch>>("matches");
        const QString penicillins = QStringLiteral("Penisilinler");
        const QString nsaids = QStringLiteral("NSAİİ (steroid olmayan antiinflamatuvarlar)");
        const QString sulfonamides = QStringLiteral("Sülfonamidler");
        const QString cephalosporins = QStringLiteral("Sefalosporinler");

        QTest::newRow("class in lower case")
            << "penisilin alerjisi" << coAmoxiclav
            << QList<AllergyMatch>{{QStringLiteral("penisilin"), penicillins}};
        // Dotted capital İ must fold so the note still yields the word penisilin.
        QTest::newRow("class in Turkish capitals")
            << "PENİSİLİN" << coAmoxiclav
            << QList<AllergyMatch>{{QStringLiteral("penisilin"), penicillins}};
        QTest::newRow("class in capitals without Turkish letters")
            << "PENISILIN ALERJISI VAR" << ampicillin
            << QList<AllergyMatch>{{QStringLiteral("penisilin"), penicillins}};
        // The match is reported by the listed word even though the note carries a suffix after it.
        QTest::newRow("class with a suffix")
            << "Penisiline karşı döküntü" << ampicillin
            << QList<AllergyMatch>{{QStringLiteral("penisilin"), penicillins}};
        // Naming one member of a class reaches every drug of that class: amoksisilin in the note
        // matches ampicillin through the penicillin class.
        QTest::newRow("a member names its class")
            << "amoksisiline alerji" << ampicillin
            << QList<AllergyMatch>{{QStringLiteral("amoksisilin"), penicillins}};
        QTest::newRow("brand name of a penicillin")
            << "Augmentin kullanınca kaşıntı" << coAmoxiclav
            << QList<AllergyMatch>{{QStringLiteral("augmentin"), penicillins}};
        QTest::newRow("aspirin names the NSAIDs")
            << "Aspirin" << ibuprofen << QList<AllergyMatch>{{QStringLiteral("aspirin"), nsaids}};
        QTest::newRow("NSAİİ") << "NSAİİ'ye alerji" << diclofenac
                               << QList<AllergyMatch>{{QStringLiteral("nsaii"), nsaids}};
        // The hyphen in the note is read as a space, so the reported word is the listed form 'non
        // steroid'.
        QTest::newRow("non-steroid")
            << "non-steroid antiinflamatuar" << diclofenac
            << QList<AllergyMatch>{{QStringLiteral("non steroid"), nsaids}};
        QTest::newRow("sülfa") << "sülfa" << cotrimoxazole
                               << QList<AllergyMatch>{{QStringLiteral("sülfa"), sulfonamides}};
        // The word reported is the list's own spelling with Turkish letters, not the note's plain
        // capitals.
        QTest::newRow("sulfa typed plain")
            << "SULFALI ILACLAR" << cotrimoxazole
            << QList<AllergyMatch>{{QStringLiteral("sülfalı"), sulfonamides}};
        // The substance 'sülfat' begins with the note's word, yet a sulfate is not counted as a
        // sulfonamide.
        QTest::newRow("sulfate is no sulfonamide")
            << "sülfa"
            << Drug{QStringLiteral("Magnezyum Sülfat %15 Ampul"),
                    QStringLiteral("Magnezyum sülfat"), QString(), DrugSafety::Pregnancy::None}
            << QList<AllergyMatch>{};
        QTest::newRow("a macrolide names the macrolides")
            << "Klaritromisin" << azithromycin
            << QList<AllergyMatch>{
                   {QStringLiteral("klaritromisin"), QStringLiteral("Makrolidler")}};
        // With no stored code, the class is found from the substance, here sefazolin.
        QTest::newRow("class of a substance without a stored class")
            << "sefalosporin" << ownCefazolin
            << QList<AllergyMatch>{{QStringLiteral("sefalosporin"), cephalosporins}};
        QTest::newRow("substance of a drug without a class")
            << "metronidazol (bulantı)" << ownMetronidazole
            << QList<AllergyMatch>{
                   {QStringLiteral("metronidazol"), QStringLiteral("Nitroimidazoller")}};
        // The class match comes first. The second match is on the substance itself, which carries
        // no class name.
        QTest::newRow("two reasons")
            << "Penisilin ve Klavulanik asit" << coAmoxiclav
            << QList<AllergyMatch>{{QStringLiteral("penisilin"), penicillins},
                                   {QStringLiteral("klavulanik asit"), QString()}};

        QTest::newRow("another class") << "penisilin" << cefuroxime << QList<AllergyMatch>{};
        // 'steroid' alone must not be taken for the listed 'non steroid'.
        QTest::newRow("steroid is not non-steroid")
            << "steroid" << ibuprofen << QList<AllergyMatch>{};
        QTest::newRow("paracetamol is no NSAID")
            << "Aspirin" << paracetamol << QList<AllergyMatch>{};
        QTest::newRow("yok") << "Yok" << coAmoxiclav << QList<AllergyMatch>{};
        QTest::newRow("bilinmiyor") << "bilinmiyor" << coAmoxiclav << QList<AllergyMatch>{};
        QTest::newRow("empty") << "" << coAmoxiclav << QList<AllergyMatch>{};
        QTest::newRow("blanks and signs") << "  -  " << coAmoxiclav << QList<AllergyMatch>{};
        // A short listed word that occurs only inside a longer word of the note is not a match.
        QTest::newRow("short word inside another")
            << "acele yapılan enjeksiyonda" << coAmoxiclav << QList<AllergyMatch>{};
    }
    void allergyMatches()
    {
        QFETCH(QString, note);
        QFETCH(Drug, drug);
        QFETCH(QList<AllergyMatch>, matches);
        const QList<AllergyMatch> found = DrugSafety::allergyMatches(note, drug);
        QStringList shown;
        // Each found match is flattened to word/class so that a failure message lists what was
        // actually found.
        for (const AllergyMatch &match : found)
            shown << match.word + u'/' + match.className;
        // Comparing the whole list checks both the matches and their order.
        QVERIFY2(found == matches, qPrintable(shown.join(u'|')));
    }

    void recordsAllergy_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("records");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks") << "   " << false;
        QTest::newRow("dash") << "-" << false;
        QTest::newRow("YOK") << "YOK" << false;
        QTest::newRow("Yok.") << "Yok." << false;
        QTest::newRow("bilinmiyor") << "Bilinmiyor" << false;
        QTest::newRow("bilinen alerji yok") << "BİLİNEN ALERJİ YOK" << false;
        QTest::newRow("penicillin") << "Penisilin" << true;
        // A note that also names a drug counts as recorded, even though it opens with 'Yok' and
        // ends with 'bilinmiyor'.
        QTest::newRow("one not known") << "Yok, penisilin bilinmiyor" << true;
    }
    void recordsAllergy()
    {
        QFETCH(QString, note);
        QFETCH(bool, records);
        QCOMPARE(DrugSafety::recordsAllergy(note), records);
    }

    // Every class is found by its code, and its own words name it.
    void classes()
    {
        QStringList codes;
        for (const DrugSafety::DrugClass &drugClass : DrugSafety::classes()) {
            // Codes must be unique, since classOf returns a single entry for a code.
            QVERIFY(!codes.contains(drugClass.code));
            codes << drugClass.code;
            // The pointer comparison only holds if classes() and classOf both refer into the same
            // stored table.
            QCOMPARE(DrugSafety::classOf(drugClass.code), &drugClass);
            // A drug whose name and substance are the class's last word, with no code, must be
            // matched by a note of the class's first word, so each class is reachable through its
            // own words.
            const Drug member{drugClass.words.last(), drugClass.words.last(), QString(),
                              DrugSafety::Pregnancy::None};
            QVERIFY2(!DrugSafety::allergyMatches(drugClass.words.first(), member).isEmpty(),
                     qPrintable(drugClass.code));
        }
        // An unknown code and an empty code both give nullptr.
        QCOMPARE(DrugSafety::classOf(QStringLiteral("YOK")), nullptr);
        QCOMPARE(DrugSafety::classOf(QString()), nullptr);
    }
};

QTEST_APPLESS_MAIN(TestDrugSafety)
#include "tst_drugsafety.moc"
