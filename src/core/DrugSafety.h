#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What a prescriber is warned of before a drug goes on a prescription: an allergy the patient's
// note names (the drug's active substance or its class), and a drug to be avoided or not to be
// used in pregnancy. Allergy notes are free Turkish text, typed in any letter case, with or
// without Turkish letters ("PENİSİLİN", "penisiline alerji", "sulfa", "NSAİİ").
namespace DrugSafety {

// A class of drugs and the words that name it in an allergy note: its names in Turkish and
// English and its members' substances.
struct DrugClass
{
    QString code; // as stored with the drug (ilacListesi.ilacSinifi)
    QString name; // as the user reads it
    QStringList words;
};

// Every class a drug can be given, in the order the drug editor lists them.
const QList<DrugClass> &classes();
// The class of a stored code; none for an empty or unknown code.
const DrugClass *classOf(const QString &code);

// What the drug's label says of pregnancy (ilacListesi.gebelikUyarisi).
enum class Pregnancy
{
    None = 0,
    Avoid = 1,           // only when the benefit clearly outweighs the risk
    Contraindicated = 2, // not to be used
};
// The stored value; anything unknown reads as None.
Pregnancy pregnancyOf(int stored);
QString pregnancyName(Pregnancy pregnancy);

struct Drug
{
    QString name;
    QString substances; // etkenMadde: "Amoksisilin, klavulanik asit"
    QString classCode;
    Pregnancy pregnancy = Pregnancy::None;
};

// One reason the allergy note concerns the drug: the word of the note (as the table or the drug
// spells it) and the class it names, or no class when the note names the substance itself.
struct AllergyMatch
{
    QString word;
    QString className;

    bool operator==(const AllergyMatch &) const = default;
};

// False for a note that records no allergy: empty, "Yok", "bilinmiyor", "-".
bool recordsAllergy(const QString &allergyNote);

// The reasons the allergy note concerns the drug, none when it names nothing of it. The drug's
// classes are its stored class and those its substances belong to, so that a drug of the
// clinic's own without a class is still recognised by its substance.
QList<AllergyMatch> allergyMatches(const QString &allergyNote, const Drug &drug);

} // namespace DrugSafety
