/*
 * Reserves room at the right of a line edit for the measurement's unit and paints the unit there
 * in the disabled text colour. unitWidth gives that room both as a text margin and in
 * minimumSizeHint. Judging the text is left to MeasurementInput: refusal names the box through
 * InputRules::labelOf, and focusOutEvent marks a refusal when the box is left.
 */
#include "MeasurementEdit.h"

#include "ui/InputRules.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
// Room for "1.559 g" or "262,5 mm" and the unit besides.
constexpr int ShortestText = 7;
constexpr int UnitGap = 6;
} // namespace

MeasurementEdit::MeasurementEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // The default rule is applied through setRule so that the margin and geometry are set from the
    // start.
    setRule(m_rule);
}

void MeasurementEdit::setRule(const MeasurementInput::Rule &rule)
{
    m_rule = rule;
    // The right margin keeps typed text from running under the unit.
    setTextMargins(0, 0, unitWidth(), 0);
    updateGeometry();
    update();
}

QString MeasurementEdit::refusal() const
{
    return MeasurementInput::refusal(InputRules::labelOf(this), text(), m_rule);
}

int MeasurementEdit::unitWidth() const
{
    // One gap on each side of the unit text.
    return fontMetrics().horizontalAdvance(m_rule.unitText()) + 2 * UnitGap;
}

QSize MeasurementEdit::minimumSizeHint() const
{
    QSize size = QLineEdit::minimumSizeHint();
    // Wide enough for seven digits, the unit and one more gap pair, even if the style asks for
    // less.
    size.setWidth(
        std::max(size.width(), fontMetrics().horizontalAdvance(QString(ShortestText, u'0')) +
                                   unitWidth() + 2 * UnitGap));
    return size;
}

void MeasurementEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect inside = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    // The unit ends one gap short of the content area's right edge, so it stays inside the
    // reserved margin.
    painter.drawText(inside.adjusted(0, 0, -UnitGap, 0), Qt::AlignRight | Qt::AlignVCenter,
                     m_rule.unitText());
}

void MeasurementEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (const QString message = refusal(); !message.isEmpty())
        InputRules::markRefusal(this, message);
}
