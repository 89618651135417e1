#pragma once

#include <QString>

class ClinicContext;

// Which database the login window works on. The local clinic database is open from the start
// (unless the program opened a database server); when a folder on another computer is
// configured (VeritabaniYOLU) and holds a database, the connection switches to it before anyone
// logs in. Otherwise work goes on locally.
class DatabaseFolderWorkflow
{
public:
    static inline const QString ConnectingText =
        QStringLiteral("Uzaktan bağlantı gerçekleştiriyoruz, biraz zaman alabilir. Lütfen "
                       "Bekleyiniz ve müdahale etmeyiniz.");
    static inline const QString FallbackText =
        QStringLiteral("Uzak Veritabanı, bağlantıda problem yaşıyoruz. İşleyişi aksatmamak adına "
                       "işleminize devam ediliyor ama veriler uzak bağlantı cihazı yerine yerel "
                       "cihazınıza kaydediliyor olacaktır.");

    static inline const QString ServerText = QStringLiteral("Veritabanı sunucusuna bağlı: %1");

    // What the login window shows when it opens.
    struct Choice
    {
        bool infoVisible = false; // the bilgilendirme line
        QString infoText;
        QString folder; // sEdit9: the folder the program works on
        bool connectRemote = false;
    };

    explicit DatabaseFolderWorkflow(ClinicContext &ctx)
        : m_ctx(ctx)
    {
    }

    // The choice for the configured folder, with localFolder as the fallback.
    Choice choose(const QString &localFolder) const;

    // Switches the connection to the database in folder (sBitBtn7); returns the information
    // line's new text.
    QString connectRemote(const QString &folder);

private:
    ClinicContext &m_ctx;
};
