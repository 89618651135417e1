/*
 * Draws single-colour line icons in a 100×100 coordinate space. icon scales a painter so those 100
 * units fill the requested size, then sets a round pen 7 units wide with no brush so every shape
 * is outline only. It renders each Kind at 1× and 2× into one QIcon. person and gear are shapes
 * that draw reuses for several kinds.
 */
#include "ShellIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace ShellIcons {

namespace {

// A person seen from the front: head and shoulders.
void person(QPainter &p, QPointF head, double scale)
{
    // The head has a radius of 12 units times scale.
    p.drawEllipse(head, 12 * scale, 12 * scale);
    QPainterPath body;
    const double width = 26 * scale;
    // The shoulders arch from a point 26·scale left of the head to 26·scale right of it, 50·scale
    // below its centre. Example: a head at (40,32) at scale 1 gives an arch from (14,82) to
    // (66,82) whose control points are 30 units higher.
    const QPointF start(head.x() - width, head.y() + 50 * scale);
    body.moveTo(start);
    body.cubicTo(start + QPointF(0, -30 * scale), start + QPointF(2 * width, -30 * scale),
                 start + QPointF(2 * width, 0));
    p.drawPath(body);
}

void gear(QPainter &p)
{
    QPainterPath outline;
    const int teeth = 8;
    // There are 16 steps of π/8 (22.5°). Even steps sit at tooth tips with radius 40 and odd steps
    // at roots with radius 31. Each step adds two points at ±0.35 of a step, so every tooth has a
    // flat top.
    for (int i = 0; i < teeth * 2; ++i) {
        const double radius = i % 2 == 0 ? 40 : 31;
        for (double edge : {-0.5, 0.5}) {
            const double angle = (i + edge * 0.7) * M_PI / teeth;
            const QPointF point(50 + radius * qCos(angle), 50 + radius * qSin(angle));
            // The first point starts the path; every later point extends it.
            if (outline.elementCount() == 0)
                outline.moveTo(point);
            else
                outline.lineTo(point);
        }
    }
    // Closing joins the last root back to the first tooth.
    outline.closeSubpath();
    p.drawPath(outline);
    // The hole in the middle has a radius of 12.
    p.drawEllipse(QPointF(50, 50), 12, 12);
}

void draw(QPainter &p, Kind kind)
{
    switch (kind) {
    case Kind::PatientAdmission:
        // A person with a plus sign to the right.
        person(p, {40, 32}, 1.0);
        p.drawLine(QPointF(82, 26), QPointF(82, 50));
        p.drawLine(QPointF(70, 38), QPointF(94, 38));
        break;
    case Kind::Polyclinic:
        p.drawRoundedRect(QRectF(14, 14, 72, 72), 16, 16);
        p.drawLine(QPointF(50, 30), QPointF(50, 70));
        p.drawLine(QPointF(30, 50), QPointF(70, 50));
        break;
    case Kind::Appointments:
        p.drawRoundedRect(QRectF(14, 22, 72, 64), 8, 8);
        p.drawLine(QPointF(14, 40), QPointF(86, 40));
        p.drawLine(QPointF(34, 12), QPointF(34, 30));
        p.drawLine(QPointF(66, 12), QPointF(66, 30));
        // The calendar gets two rows of three dots below its header line.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                p.drawPoint(QPointF(32 + col * 18, 56 + row * 16));
        break;
    case Kind::HumanResources:
        person(p, {34, 34}, 0.8);
        person(p, {64, 30}, 0.9);
        break;
    case Kind::Expenses:
        p.drawRoundedRect(QRectF(10, 28, 80, 46), 8, 8);
        p.drawEllipse(QPointF(50, 51), 11, 11);
        p.drawPoint(QPointF(24, 51));
        p.drawPoint(QPointF(76, 51));
        break;
    case Kind::Settings:
        gear(p);
        break;
    case Kind::Ledger:
        p.drawRoundedRect(QRectF(22, 12, 56, 76), 8, 8);
        for (int line = 0; line < 4; ++line)
            p.drawLine(QPointF(34, 30 + line * 14), QPointF(66, 30 + line * 14));
        break;
    case Kind::Chat: {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(10, 16, 80, 54), 14, 14);
        p.drawPath(bubble);
        p.drawLine(QPointF(30, 70), QPointF(24, 88));
        p.drawLine(QPointF(24, 88), QPointF(46, 70));
        for (int dot = 0; dot < 3; ++dot)
            p.drawPoint(QPointF(32 + dot * 18, 43));
        break;
    }
    case Kind::Desktop:
        p.drawRoundedRect(QRectF(12, 16, 76, 52), 6, 6);
        p.drawLine(QPointF(50, 68), QPointF(50, 82));
        p.drawLine(QPointF(32, 84), QPointF(68, 84));
        break;
    case Kind::Exit:
        // Angles are in sixteenths of a degree. The arc starts at 125° and runs 250° clockwise,
        // which leaves an opening at the top where the vertical line comes down.
        p.drawArc(QRectF(20, 24, 60, 60), 125 * 16, -250 * 16);
        p.drawLine(QPointF(50, 14), QPointF(50, 50));
        break;
    }
}

} // namespace

QIcon icon(Kind kind, const QColor &color, int size)
{
    QIcon result;
    for (int scale : {1, 2}) {
        QPixmap pixmap(size * scale, size * scale);
        // The fill must be transparent before painting; a new pixmap's contents are undefined.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Example: size 24 at scale 2 is a 48-pixel pixmap, and the factor of 0.48 maps 100 units
        // onto it.
        painter.scale(size * scale / 100.0, size * scale / 100.0);
        // The pen width is scaled along with everything else, so at size 24 and 1× it is 1.68
        // pixels.
        QPen pen(color, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        draw(painter, kind);
        // The painter is ended before the pixmap is changed and handed to the icon.
        painter.end();
        // The device pixel ratio gives the 2× pixmap the same logical size, so QIcon can choose it
        // on high-density screens.
        pixmap.setDevicePixelRatio(scale);
        result.addPixmap(pixmap);
    }
    return result;
}

} // namespace ShellIcons
