/*
 * Gives chosen columns a display form: data() looks up the column's format, and columns without
 * one, and every role but display, go to PagedQueryModel unchanged. The one exception is
 * alignment, which money columns answer themselves. A stored null shows as an empty string rather
 * than as a zero amount or a date.
 */
#include "FormattedListModel.h"

#include "core/DateText.h"
#include "core/Money.h"

FormattedListModel::FormattedListModel(QObject *parent)
    : PagedQueryModel(parent)
{
}

void FormattedListModel::setFormat(int column, Format format)
{
    m_formats.insert(column, format);
}

QVariant FormattedListModel::data(const QModelIndex &index, int role) const
{
    const auto format = m_formats.constFind(index.column());
    if (format == m_formats.cend())
        return PagedQueryModel::data(index, role);
    if (role == Qt::TextAlignmentRole && *format == Format::Money)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return PagedQueryModel::data(index, role);
    const QVariant stored = value(index.row(), index.column());
    if (stored.isNull())
        return QString();
    switch (*format) {
    case Format::Money:
        return Money::fromUnits(stored.toLongLong()).toDisplay();
    case Format::Date:
        return DateText::toText(DateText::fromSqlDate(stored));
    case Format::Stamp:
        // Only Stamp gets here, since Money and Date return inside the switch; it falls through to
        // the stamp formatting below.
        break;
    }
    return DateText::fromSqlStamp(stored).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}
