/*
 * Holds every examination text in one array and keeps the linked texts in step. setValue stores a
 * changed text, marks the epicrisis as typed when the user edits one of its eight memos, emits
 * valueChanged and then runs followLinks. followLinks copies a user's edit into the other tab's
 * twin and rebuilds the epicrisis memo built from the changed field. The chain ends because
 * setValue returns early on an unchanged text, and the twin is written with Program origin, so it
 * is never mirrored back.
 */
#include "ExaminationForm.h"

namespace {

const QString lineBreak = QStringLiteral("\r\n");

bool isFindingsTrigger(ExaminationForm::Field field)
{
    using F = ExaminationForm;
    switch (field) {
    case F::FizikMuayene:
    case F::GebelikRutinleri:
    case F::USG:
    case F::Diger:
    case F::NST:
    case F::Vajen:
    case F::Serviks:
    case F::Uterus:
    case F::Adneksler:
    case F::JMuayene:
    case F::JUSG:
    case F::JDiger:
    case F::EGO:
        return true;
    default:
        return false;
    }
}

} // namespace

ExaminationForm::ExaminationForm(QObject *parent)
    : QObject(parent)
{
}

std::optional<ExaminationForm::Field> ExaminationForm::twinOf(Field field)
{
    // Only the shared fields up to JKullandigiIlaclar have twins; the even/odd pairing gives, for
    // example, Kilo (8) → JKilo (9) and JKilo (9) → Kilo (8).
    if (field > JKullandigiIlaclar)
        return std::nullopt;
    // Shared fields come in pairs: the pregnancy copy, then the gynaecology copy.
    return Field(field % 2 == 0 ? field + 1 : field - 1);
}

void ExaminationForm::setValue(Field field, const QString &text, Origin origin)
{
    // This early return ends the two-way links: Sikayet sets EpiSikayet, which tries to set
    // Sikayet back to the same text and stops here.
    if (m_values[field] == text)
        return;
    m_values[field] = text;
    // Only a user's edit counts as typed. Memos that followLinks fills are written with Program
    // origin, so they never set the flag.
    if (origin == Origin::User && field >= EpiSikayet && field <= EpiOneriler)
        m_epicrisisTyped = true;
    emit valueChanged(field, text);
    followLinks(field, origin);
}

void ExaminationForm::clear()
{
    for (int field = 0; field < FieldCount; ++field)
        setValue(Field(field), QString());
    m_epicrisisTyped = false;
}

QString ExaminationForm::findingsText() const
{
    QString text;
    for (Field field :
         {FizikMuayene, JMuayene, Vajen, Serviks, Uterus, Adneksler, USG, JUSG, Diger, JDiger}) {
        if (!m_values[field].isEmpty())
            text += m_values[field] + lineBreak;
    }
    // Each non-empty field ends with a line break; NST comes last and gets no break. For example,
    // FizikMuayene "a", USG "b" and an empty NST give "a\r\nb\r\n".
    return text + m_values[NST];
}

void ExaminationForm::followLinks(Field field, Origin origin)
{
    // The mirror copies only what the user types; its own writes are program changes.
    if (origin == Origin::User)
        if (const std::optional<Field> twin = twinOf(field))
            setValue(*twin, m_values[field]);

    switch (field) {
    case Sikayet:
        setValue(EpiSikayet, m_values[Sikayet]);
        break;
    case EpiSikayet:
        setValue(Sikayet, m_values[EpiSikayet]);
        break;
    case GecmisHastaliklar:
    case Operasyonlar:
        // Both parts are joined even when one is empty. For example, GecmisHastaliklar "x" and an
        // empty Operasyonlar give "x\r\n".
        setValue(EpiOzgecmis, m_values[GecmisHastaliklar] + lineBreak + m_values[Operasyonlar]);
        break;
    case AileviHastaliklar:
        setValue(EpiSoygecmis, m_values[AileviHastaliklar]);
        break;
    case KullandigiIlaclar:
    case OGTT:
    case IkiliTarama:
    case UcluDortluTarama:
        setValue(EpiKullandigiIlaclar, m_values[KullandigiIlaclar]);
        break;
    case Tedavi:
    case JSonuc:
        setValue(EpiKararSonuc, m_values[Tedavi] + lineBreak + m_values[JSonuc]);
        break;
    default:
        if (isFindingsTrigger(field))
            setValue(EpiMuayeneBulgulari, findingsText());
        break;
    }
}
