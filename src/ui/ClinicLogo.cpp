/*
 * Loads the clinic's logo file and shows it in a label, scaled to fit. It falls back to a styled
 * text wordmark when the settings row cannot be read, the file is missing or unreadable, or the
 * room is empty.
 */
#include "ClinicLogo.h"

#include "db/DatabaseError.h"
#include "ui/Theme.h"

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace ClinicLogo {

QPixmap load(const QString &path)
{
    // Through QImage: QPixmap's file cache could give the picture a replaced file had.
    return QFileInfo::exists(path) ? QPixmap::fromImage(QImage(path)) : QPixmap();
}

void show(QLabel *label, Database &db, ClinicSettingsRepository::Logo logo, QSize room,
          int wordmarkSize)
{
    // On a database error the path stays empty, load finds no file, and the wordmark is shown.
    QString path;
    try {
        path = ClinicSettingsRepository(db).logoPath(logo);
    } catch (const DatabaseError &) {
        // Without the settings row there is no picture to show.
    }
    const QPixmap picture = load(path);
    if (!picture.isNull() && !room.isEmpty()) {
        label->setPixmap(picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        return;
    }
    const Theme::Colors &colors = Theme::current();
    // The accent colour is used only when its contrast with the window background is at least 3.0;
    // otherwise the window text colour is used.
    const QColor ink =
        Theme::contrast(colors.accent, colors.window) >= 3.0 ? colors.accent : colors.windowText;
    // With wordmarkSize 48, the letter spacing is 4 px and the subtitle 12 px.
    label->setText(QStringLiteral("<div style='font-size:%1px; font-weight:bold; "
                                  "letter-spacing:%2px; color:%3'>KORVELA</div>"
                                  "<div style='font-size:%4px'>KLİNİK YÖNETİM SİSTEMİ</div>")
                       .arg(wordmarkSize)
                       .arg(qMax(1, wordmarkSize / 12))
                       .arg(ink.name())
                       .arg(qMax(12, wordmarkSize / 4)));
}

} // namespace ClinicLogo
