/*
 * Turns one detailed ultrasound row's typed texts into numbers: the fixed list of text columns,
 * the measurements parsed by their MeasurementInput rules, the pregnancy's age from the S.A.T and
 * report dates, and the FetalBiometry reading built from all three.
 */
#include "DetailedUltrasound.h"

#include "core/MeasurementInput.h"

const QStringList &DetailedUltrasound::textColumns()
{
    // Built once on first call and shared after that; the repository reads and writes exactly
    // these columns, so a column added here is read and saved too.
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
    const auto typed = [this](const char *column, const MeasurementInput::Rule &rule) {
        return MeasurementInput::parse(text(QString::fromLatin1(column)), rule);
    };
    using namespace MeasurementInput;
    // The braces fill Measurements by position, so this order has to follow the order of its
    // members.
    return {typed("BPD", Bpd), typed("HC", Hc), typed("AC", Ac), typed("FL", Fl),
            typed("CRL", Crl)};
}

std::optional<double> DetailedUltrasound::typedWeight() const
{
    return MeasurementInput::parse(text(QStringLiteral("EFW")), MeasurementInput::Efw);
}

std::optional<double> DetailedUltrasound::weeksByDates() const
{
    // A missing date or an S.A.T after the report date gives no age; equal dates give 0 weeks.
    if (!SAT.isValid() || !TARIH.isValid() || SAT > TARIH)
        return std::nullopt;
    // Fractional weeks: dates 100 days apart give 100 / 7, about 14.29 weeks.
    return SAT.daysTo(TARIH) / 7.0;
}

FetalBiometry::Reading DetailedUltrasound::reading() const
{
    const std::optional<double> weight = typedWeight();
    // The weight is parsed once, and the same value goes to the reading and to the check below.
    FetalBiometry::Reading reading = FetalBiometry::read(measurements(), weeksByDates(), weight);
    // A weight typed that cannot be read places no other weight in its stead.
    if (!weight && !text(QStringLiteral("EFW")).trimmed().isEmpty())
        reading.percentile.reset();
    return reading;
}
