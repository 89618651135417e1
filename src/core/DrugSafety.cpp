/*
 * Matches a patient's allergy note against a drug by folding both texts the same way and searching
 * one within the other. classes() is a fixed table of drug classes, each with the words that name
 * it; allergyMatches gathers the drug's classes from its stored code and its substances, reports
 * the first word of each class found in the note, then any substance whose own name appears there
 * and was not reported yet. recordsAllergy tells a note that records an allergy from one saying
 * there is none.
 */
#include "DrugSafety.h"

#include "core/TurkishText.h"

#include <QRegularExpression>

namespace DrugSafety {

namespace {

// Turkish letters written without their marks, as notes often are typed.
QChar plainLetter(QChar ch)
{
    // Only lower-case marked letters are mapped, because folded lowers the text first.
    switch (ch.unicode()) {
    case u'ç':
        return u'c';
    case u'ğ':
        return u'g';
    case u'ı':
    case u'î':
        return u'i';
    case u'ö':
        return u'o';
    case u'ş':
        return u's';
    case u'ü':
    case u'û':
        return u'u';
    case u'â':
        return u'a';
    default:
        return ch;
    }
}

// Lower case by Turkish rules, plain letters, the words separated by one blank, with a blank
// before and after: " penisilin alerjisi ".
QString folded(const QString &text)
{
    // Every character that is no letter or digit becomes a blank and simplified collapses the
    // runs: "Penisilin'e alerji!" gives " penisilin e alerji ". The outer blanks let a search for
    // " word " match only at word edges.
    QString lowered = TurkishText::toLower(text);
    for (QChar &ch : lowered)
        ch = ch.isLetterOrNumber() ? plainLetter(ch) : QChar(u' ');
    return u' ' + lowered.simplified() + u' ';
}

// Shorter words ("ace", "arb", "nsai") and those ending in "." ("sülfa.", not "sülfat") only
// count as whole words; longer ones also with a suffix ("penisiline", "amoksisilinli").
constexpr qsizetype ShortestStem = 5;

bool names(const QString &foldedText, const QString &word)
{
    const QString foldedWord = folded(word);
    // The dot of "sülfa." folds to a blank that simplified drops, giving " sulfa "; size minus the
    // two outer blanks is the word's length, so "ace" with 3 must match as a whole word.
    if (word.endsWith(u'.') || foldedWord.size() - 2 < ShortestStem)
        return foldedText.contains(foldedWord);
    // Dropping the closing blank leaves " penisilin", which still needs a word start but allows
    // any ending: " penisiline " matches.
    return foldedText.contains(foldedWord.chopped(1));
}

// A word of the table as the user reads it.
QString shown(const QString &word)
{
    return word.endsWith(u'.') ? word.chopped(1) : word;
}

QStringList substanceList(const QString &substances)
{
    // "Amoksisilin + Klavulanik asit" gives two pieces, each still with its blanks; empty pieces
    // between adjacent separators are dropped.
    static const QRegularExpression separators(QStringLiteral("[,+/;]"));
    return substances.split(separators, Qt::SkipEmptyParts);
}

// A substance's own name: its first word ("amoksisilin" of "Amoksisilin trihidrat"), the salt
// or form after it aside; none when that is too short to tell.
QString substanceName(const QString &substance)
{
    // "Fe sülfat" gives an empty name since "fe" has under four characters; the name is folded,
    // without the outer blanks.
    const QString first = folded(substance).trimmed().section(u' ', 0, 0);
    return first.size() >= 4 ? first : QString();
}

const DrugClass *classNaming(const QString &substance)
{
    const QString text = folded(substance);
    // Classes are tried in table order and the first one naming the substance wins, so the table
    // order settles a substance that names two.
    for (const DrugClass &drugClass : classes())
        for (const QString &word : drugClass.words)
            if (names(text, word))
                return &drugClass;
    return nullptr;
}

QStringList words(const char16_t *list)
{
    // Splitting on '|' keeps multi-word entries such as "lokal anestezik" whole.
    return QString::fromUtf16(list).split(u'|');
}

} // namespace

const QList<DrugClass> &classes()
{
    // Built once on first call; classOf, classNaming and allergyMatches hand out pointers into
    // this list, which stay valid for the rest of the run.
    static const QList<DrugClass> list{
        {QStringLiteral("PENISILIN"), QStringLiteral("Penisilinler"),
         words(u"penisilin|penicilin|penicillin|amoksisilin|amoxicillin|amoksilin|ampisilin|"
               u"ampicillin|benzilpenisilin|benzatin|piperasilin|sultamisilin|augmentin")},
        {QStringLiteral("SEFALOSPORIN"), QStringLiteral("Sefalosporinler"),
         words(u"sefalosporin|cephalosporin|sefazolin|sefaleksin|sefadroksil|sefuroksim|"
               u"sefaklor|seftriakson|sefiksim|sefpodoksim|sefdinir|sefoperazon|seftazidim|"
               u"sefepim|sefotaksim")},
        {QStringLiteral("MAKROLID"), QStringLiteral("Makrolidler"),
         words(u"makrolid|macrolide|klaritromisin|clarithromycin|azitromisin|azithromycin|"
               u"eritromisin|erythromycin|spiramisin|roksitromisin")},
        {QStringLiteral("LINKOZAMID"), QStringLiteral("Linkozamidler"),
         words(u"linkozamid|klindamisin|clindamycin|linkomisin")},
        {QStringLiteral("KINOLON"), QStringLiteral("Kinolonlar"),
         words(u"kinolon|quinolone|florokinolon|siprofloksasin|ciprofloxacin|levofloksasin|"
               u"moksifloksasin|ofloksasin")},
        {QStringLiteral("TETRASIKLIN"), QStringLiteral("Tetrasiklinler"),
         words(u"tetrasiklin|tetracycline|doksisiklin|doxycycline|minosiklin")},
        {QStringLiteral("AMINOGLIKOZID"), QStringLiteral("Aminoglikozidler"),
         words(u"aminoglikozid|aminoglycoside|gentamisin|amikasin|tobramisin|streptomisin|"
               u"neomisin")},
        {QStringLiteral("SULFONAMID"), QStringLiteral("Sülfonamidler"),
         words(u"sülfonamid|sülfa.|sülfalı|sülfaya.|sülfa ilaç|sülfametoksazol|kotrimoksazol|"
               u"trimetoprim|sülfasalazin")},
        {QStringLiteral("NITROIMIDAZOL"), QStringLiteral("Nitroimidazoller"),
         words(u"nitroimidazol|metronidazol|ornidazol|tinidazol|seknidazol")},
        {QStringLiteral("NSAII"), QStringLiteral("NSAİİ (steroid olmayan antiinflamatuvarlar)"),
         words(u"nsaii|nsai|nsaid|nsaids|non steroid|nonsteroid|nonsteroidal|steroid olmayan|"
               u"aspirin|asetilsalisilik|ibuprofen|naproksen|naproxen|diklofenak|diclofenac|"
               u"deksketoprofen|ketoprofen|flurbiprofen|mefenamik|indometazin|meloksikam|"
               u"lornoksikam|etodolak|benzidamin")},
        {QStringLiteral("OPIOID"), QStringLiteral("Opioidler"),
         words(u"opioid|opiat|morfin|kodein|tramadol|petidin|fentanil")},
        {QStringLiteral("LOKAL_ANESTEZIK"), QStringLiteral("Lokal anestezikler"),
         words(u"lokal anestezik|lidokain|lidocaine|prilokain|bupivakain|artikain|aritmal")},
        {QStringLiteral("KORTIKOSTEROID"), QStringLiteral("Kortikosteroidler"),
         words(u"kortikosteroid|kortizon|betametazon|deksametazon|hidrokortizon|"
               u"metilprednizolon|prednizolon|klobetazol")},
        {QStringLiteral("HEPARIN"), QStringLiteral("Heparinler"),
         words(u"heparin|enoksaparin|bemiparin|tinzaparin|nadroparin")},
        {QStringLiteral("IYOT"), QStringLiteral("İyot içerenler"),
         words(u"iyot|iyod|iyodür|povidon")},
        {QStringLiteral("ACE_INHIBITORU"), QStringLiteral("ACE inhibitörleri"),
         words(u"ace|ace inhibitörü|ace inhibitor|enalapril|ramipril|lisinopril|perindopril|"
               u"kaptopril|silazapril|fosinopril")},
        {QStringLiteral("ARB"), QStringLiteral("Anjiyotensin reseptör blokerleri (ARB)"),
         words(u"arb|anjiyotensin reseptör|losartan|valsartan|irbesartan|kandesartan|"
               u"telmisartan|olmesartan")},
        {QStringLiteral("STATIN"), QStringLiteral("Statinler"),
         words(u"statin|atorvastatin|rosuvastatin|simvastatin|pravastatin|fluvastatin")},
        {QStringLiteral("RETINOID"), QStringLiteral("Retinoidler"),
         words(u"retinoid|izotretinoin|isotretinoin|asitretin|tretinoin")},
        {QStringLiteral("KUMARIN"), QStringLiteral("Kumarin antikoagülanlar"),
         words(u"kumarin|varfarin|warfarin|coumadin|asenokumarol")},
        {QStringLiteral("ANTIEPILEPTIK"), QStringLiteral("Antiepileptikler"),
         words(u"antiepileptik|valproat|valproik|karbamazepin|fenitoin|fenobarbital|"
               u"lamotrijin|topiramat")},
        {QStringLiteral("PROSTAGLANDIN"), QStringLiteral("Prostaglandinler"),
         words(u"prostaglandin|misoprostol|dinoproston")},
        {QStringLiteral("ANTIMETABOLIT"), QStringLiteral("Antimetabolitler"),
         words(u"antimetabolit|metotreksat|methotrexate")},
    };
    return list;
}

const DrugClass *classOf(const QString &code)
{
    // Linear search by code; an empty or unknown code gives nullptr, which allergyMatches treats
    // as no stored class.
    for (const DrugClass &drugClass : classes())
        if (drugClass.code == code)
            return &drugClass;
    return nullptr;
}

Pregnancy pregnancyOf(int stored)
{
    // Any stored number other than those of Avoid and Contraindicated, including one outside the
    // enum, reads as None.
    switch (stored) {
    case int(Pregnancy::Avoid):
        return Pregnancy::Avoid;
    case int(Pregnancy::Contraindicated):
        return Pregnancy::Contraindicated;
    default:
        return Pregnancy::None;
    }
}

QString pregnancyName(Pregnancy pregnancy)
{
    switch (pregnancy) {
    case Pregnancy::None:
        return QStringLiteral("Uyarı yok");
    case Pregnancy::Avoid:
        return QStringLiteral("Gebelikte kaçınılmalı");
    case Pregnancy::Contraindicated:
        return QStringLiteral("Gebelikte kontrendike");
    }
    Q_UNREACHABLE();
}

bool recordsAllergy(const QString &allergyNote)
{
    static const QStringList none{QString(),
                                  QStringLiteral("yok"),
                                  QStringLiteral("yoktur"),
                                  QStringLiteral("alerji yok"),
                                  QStringLiteral("alerjisi yok"),
                                  QStringLiteral("bilinen alerji yok"),
                                  QStringLiteral("bilinen alerjisi yok"),
                                  QStringLiteral("bilinmiyor")};
    // The entries are already folded and trimmed: "Bilinen alerjisi yok." folds to "bilinen
    // alerjisi yok" and counts as no allergy, as does an empty or blank note; "yok, bilinmiyor"
    // matches no entry and counts as an allergy.
    return !none.contains(folded(allergyNote).trimmed());
}

QList<AllergyMatch> allergyMatches(const QString &allergyNote, const Drug &drug)
{
    QList<AllergyMatch> matches;
    const QString note = folded(allergyNote);
    if (note.trimmed().isEmpty())
        return matches;

    const QStringList substances = substanceList(drug.substances);
    QList<const DrugClass *> drugClasses;
    // The stored class comes first, then each class a substance names, each class once, so the
    // reports follow that order.
    if (const DrugClass *stored = classOf(drug.classCode))
        drugClasses.append(stored);
    for (const QString &substance : substances)
        if (const DrugClass *named = classNaming(substance); named && !drugClasses.contains(named))
            drugClasses.append(named);

    // A word that names a class of the drug says so; a substance named otherwise stands alone.
    QStringList matchedWords;
    // For each class only the first of its words found in the note is reported, so one class
    // yields at most one match; the word's folded form is kept so it is not reported again as a
    // substance.
    for (const DrugClass *drugClass : std::as_const(drugClasses))
        for (const QString &word : drugClass->words)
            if (names(note, word)) {
                matches.append({shown(word), drugClass->name});
                matchedWords << folded(word).trimmed();
                break;
            }
    for (const QString &substance : substances) {
        const QString name = substanceName(substance);
        // With the note "amoksisilin alerjisi" and the drug "Amoksisilin trihidrat", Penisilinler
        // already reported "amoksisilin", so the substance is skipped; "Klorheksidin glukonat", of
        // no class, with a note naming "klorheksidin" is reported here.
        if (!name.isEmpty() && !matchedWords.contains(name) && names(note, name)) {
            // The empty class name marks a match by the substance alone, shown as the drug lists
            // it, trimmed.
            matches.append({substance.trimmed(), QString()});
            matchedWords << name;
        }
    }
    return matches;
}

} // namespace DrugSafety
