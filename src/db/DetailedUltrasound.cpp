#include "DetailedUltrasound.h"

const QStringList &DetailedUltrasound::textColumns()
{
    static const QStringList columns{
        QStringLiteral("HAFTA"),
        QStringLiteral("TERMIN"),
        QStringLiteral("BPD"),
        QStringLiteral("HC"),
        QStringLiteral("AC"),
        QStringLiteral("FL"),
        QStringLiteral("EFW"),
        QStringLiteral("CRL"),
        QStringLiteral("BEYIN"),
        QStringLiteral("KAFA"),
        QStringLiteral("DUDAK"),
        QStringLiteral("BURUN"),
        QStringLiteral("KALP"),
        QStringLiteral("AKCIGER"),
        QStringLiteral("ABDOMEN"),
        QStringLiteral("OMURGA"),
        QStringLiteral("EKSTREMITE"),
        QStringLiteral("GENITAL"),
        QStringLiteral("PLASENTA_LOKALIZOSYONU"),
        QStringLiteral("PLASENTA_GRADE"),
        QStringLiteral("AFI"),
        QStringLiteral("RISK"),
        QStringLiteral("ANOMALILER"),
        QStringLiteral("IKIZCOGUL_GEBELIK"),
        QStringLiteral("NORMAL_BULGULAR"),
        QStringLiteral("ANORMAL_BULGULAR"),
        QStringLiteral("GENEL_DEGERLENDIRME"),
        QStringLiteral("TAKIP_PLANI"),
        QStringLiteral("HASTA_BILGILENDIRME"),
        QStringLiteral("ACIKLAMA"),
    };
    return columns;
}

FetalBiometry::Measurements DetailedUltrasound::measurements() const
{
    const auto typed = [this](const char *column) {
        return FetalBiometry::millimetres(text(QString::fromLatin1(column)));
    };
    return {typed("BPD"), typed("HC"), typed("AC"), typed("FL"), typed("CRL")};
}

std::optional<double> DetailedUltrasound::weeksByDates() const
{
    if (!SAT.isValid() || !TARIH.isValid() || SAT > TARIH)
        return std::nullopt;
    return SAT.daysTo(TARIH) / 7.0;
}

FetalBiometry::Reading DetailedUltrasound::reading() const
{
    return FetalBiometry::read(measurements(), weeksByDates(),
                               FetalBiometry::grams(text(QStringLiteral("EFW"))));
}
