/*
 * Turns stored colour text and Windows BGR values into QColor, and picks a worklist row's
 * background from the service colour, the control flag and the status word.
 */
#include "ClinicColours.h"

#include <QHash>

namespace ClinicColours {

QColor fromBgr(quint32 bgr)
{
    // The low byte is red, the next green, the third blue: 0x000080FF gives red 255, green 128,
    // blue 0.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QColor parseStored(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QColor();
    bool isNumber = false;
    // A "$" prefix means hexadecimal, so "$00FF0000" gives blue; plain digits are decimal, so 255
    // gives red.
    if (trimmed.startsWith(u'$')) {
        const quint32 value = trimmed.mid(1).toUInt(&isNumber, 16);
        return isNumber ? fromBgr(value) : QColor();
    }
    const quint32 value = trimmed.toUInt(&isNumber, 10);
    if (isNumber)
        return fromBgr(value);
    return QColor::fromString(trimmed);
}

QString toStored(const QColor &colour)
{
    return colour.name(QColor::HexRgb).toUpper();
}

QColor visitRow(const QString &statusWord, bool controlVisit, const QColor &serviceColour)
{
    static const QHash<QString, QColor> byStatus{
        {QStringLiteral("Bekliyor"), fromBgr(0x0061C281)},
        {QStringLiteral("Bitti"), fromBgr(0x00FFA500)},
        {QStringLiteral("Gelmedi"), fromBgr(0x009895FF)},
        {QStringLiteral("İptal"), fromBgr(0x00725AE0)},
        {QStringLiteral("Kontrol"), fromBgr(0x0046B56A)},
    };
    if (serviceColour.isValid())
        return serviceColour;
    if (controlVisit)
        return fromBgr(0x000080FF);
    return byStatus.value(statusWord);
}

} // namespace ClinicColours
