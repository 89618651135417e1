#pragma once

#include "db/ClinicSettingsRepository.h"

class ClinicContext;

// The clinic tab: the identity printed on every document and the three logo pictures.
// Logos are copied into the clinic folder as GIRIS_LOGO, ANASAYFA_LOGO and CIKTI_LOGO with
// the chosen file's extension, and the settings row keeps the copy's path.
class ClinicSettingsWorkflow
{
public:
    using Identity = ClinicSettingsRepository::Identity;
    using Logo = ClinicSettingsRepository::Logo;

    // The file chooser offers pictures the program can show.
    static inline const QString PictureFilter =
        QStringLiteral("Resim dosyaları (*.png *.jpg *.jpeg *.bmp *.gif)");

    explicit ClinicSettingsWorkflow(ClinicContext &ctx)
        : m_ctx(ctx)
    {
    }

    // Empty fields, after a message, when the database fails.
    Identity identity() const;
    // sButton5: true when stored. The first save on a new database creates the row.
    bool saveIdentity(const Identity &identity);

    // The stored path of a logo; empty when none is set or the database fails.
    QString logoPath(Logo logo) const;
    // A logo button: lets the user choose a picture, copies it into the clinic folder, stores
    // the copy's path and tells the open windows. False when cancelled or failed (the stored
    // path is then unchanged).
    bool changeLogo(Logo logo);

    // The copy's name without extension: GIRIS_LOGO, ANASAYFA_LOGO or CIKTI_LOGO.
    static QString fileBaseName(Logo logo);

private:
    ClinicContext &m_ctx;
};
