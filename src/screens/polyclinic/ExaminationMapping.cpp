/*
 * Maps examination columns to form fields with one static table, so loading and saving visit the
 * same fields in the same order. Each Link holds a pointer to an Examination string member, the
 * field that shows it and a carry-over rule. load and store themselves never read the carry-over
 * rule. load writes through ExaminationForm::setValue with its default Program origin, so the
 * epicrisis memos are rebuilt as fields arrive, but the typed flag is not set.
 */
#include "ExaminationMapping.h"

namespace ExaminationMapping {

const QList<Link> &links()
{
    using F = ExaminationForm;
    using E = Examination;
    // A function-local static is built once, on the first call. The order of its entries is the
    // order in which load fills fields, and so the order in which the derived memos are rebuilt.
    static const QList<Link> table{
        {&E::MUAYENE_NOT, F::MuayeneNotu, CarryOver::WhenNotEmpty},
        {&E::SIKAYET_HIKAYESI, F::Sikayet, CarryOver::Complaint},
        {&E::HASTA_G, F::G, CarryOver::WhenNotEmpty},
        {&E::HASTA_P, F::P, CarryOver::WhenNotEmpty},
        {&E::HASTA_O, F::O, CarryOver::WhenNotEmpty},
        {&E::HASTA_Y, F::Y, CarryOver::WhenNotEmpty},
        {&E::HASTA_DC, F::DC, CarryOver::WhenNotEmpty},
        {&E::HASTA_A, F::A, CarryOver::WhenNotEmpty},
        {&E::HASTA_EXU, F::EXU, CarryOver::WhenNotEmpty},
        {&E::HASTA_TA, F::Tansiyon, CarryOver::WhenNotEmpty},
        {&E::HASTA_KILO, F::Kilo, CarryOver::WhenNotEmpty},
        {&E::HASTA_KADINKANGRUBU, F::KadinKanGrubu, CarryOver::WhenNotEmpty},
        {&E::HASTA_ERKEKKANGRUBU, F::ErkekKanGrubu, CarryOver::WhenNotEmpty},
        {&E::HASTA_AILEVIHASTALIKLAR, F::AileviHastaliklar, CarryOver::WhenNotEmpty},
        {&E::HASTA_GECIRDIGIHASTALIKLAR, F::GecmisHastaliklar, CarryOver::WhenNotEmpty},
        {&E::HASTA_OPERASYONLAR, F::Operasyonlar, CarryOver::WhenNotEmpty},
        {&E::HASTA_KULLANDIGIILACLAR, F::KullandigiIlaclar, CarryOver::WhenNotEmpty},
        {&E::HASTA_TERMIN, F::KayitliTermin, CarryOver::WhenNotEmpty},
        {&E::HASTA_MEDENIDURUM, F::MedeniDurum, CarryOver::WhenNotEmpty},
        {&E::HASTA_ADETDUZENI, F::AdetDuzeni, CarryOver::WhenNotEmpty},
        {&E::HASTA_KORUNMAYONTEMI, F::KorunmaYontemi, CarryOver::WhenNotEmpty},
        {&E::HASTA_FIZIKMUAYENE, F::FizikMuayene, CarryOver::Always},
        {&E::HASTA_EGO, F::EGO, CarryOver::Always},
        {&E::HASTA_VAJEN, F::Vajen, CarryOver::Always},
        {&E::HASTA_SERVIKS, F::Serviks, CarryOver::Always},
        {&E::HASTA_UTERUS, F::Uterus, CarryOver::Always},
        {&E::HASTA_ADNEKSLER, F::Adneksler, CarryOver::Always},
        {&E::HASTA_USG, F::USG, CarryOver::Always},
        {&E::HASTA_DIGER, F::Diger, CarryOver::Always},
        {&E::HASTA_NST, F::NST, CarryOver::Always},
        {&E::HASTA_TEDAVI, F::Tedavi, CarryOver::Always},
        {&E::HASTA_ENSONDOGUMSEKLI, F::SonDogumSekli, CarryOver::Always},
        {&E::HASTA_ANNEDERISKFAKTORU, F::RiskFaktoru, CarryOver::Always},
        {&E::GEBELIK_RUTINLERI, F::GebelikRutinleri, CarryOver::Always},
        {&E::OGTT, F::OGTT, CarryOver::Always},
        {&E::IKILI_TARAMA, F::IkiliTarama, CarryOver::Always},
        {&E::UCLUDORTLU_TARAMA, F::UcluDortluTarama, CarryOver::Always},
        {&E::JMUAYENE, F::JMuayene, CarryOver::Always},
        {&E::JUSG, F::JUSG, CarryOver::Always},
        {&E::JDIGER, F::JDiger, CarryOver::Always},
        {&E::JSONUC, F::JSonuc, CarryOver::Always},
    };
    return table;
}

void load(const Examination &examination, ExaminationForm &form)
{
    for (const Link &link : links()) {
        // The column is read through the pointer to member, so a single loop serves every string
        // column.
        form.setValue(link.field, examination.*link.column);
        // The twin is set here because setValue with Program origin does not mirror, and
        // followLinks copies only user edits.
        if (const auto twin = ExaminationForm::twinOf(link.field))
            form.setValue(*twin, examination.*link.column);
    }
}

void store(const ExaminationForm &form, Examination &examination)
{
    // Only the linked columns are written; the key, patient, date and billing columns are left for
    // the caller. Shared fields are taken from the pregnancy copy only.
    for (const Link &link : links())
        examination.*link.column = form.value(link.field);
}

} // namespace ExaminationMapping
