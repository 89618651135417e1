#pragma once

#include <QString>
#include <QStringList>

#include "core/ServerAddress.h"

#include <functional>
#include <optional>

class ClinicContext;

// The settings screen's first tab: the login code, the theme, the folder of a database on
// another computer and the database server. All live in the per-user settings.
class BasicSettingsWorkflow
{
public:
    // The first entry of the theme list: no theme, the plain look (TEMA "0").
    static inline const QString PlainChoice = QStringLiteral("Sade görünüm (tema yok)");

    // endProgram ends the program after the database folder was changed.
    BasicSettingsWorkflow(ClinicContext &ctx, std::function<void()> endProgram);

    void setEndProgram(std::function<void()> endProgram) { m_endProgram = std::move(endProgram); }

    // sBitBtn1: stores the digest of a new login code after the question; true when stored.
    // The keypad offers digits only, so a code of other characters is refused, and the code
    // is typed twice because it is never shown.
    bool changeLoginCode(const QString &code, const QString &repeated);

    // The entries of the theme list: the plain look, then every built-in theme in order.
    static QStringList themeChoices();
    // The entry of the theme in use.
    int currentThemeChoice() const;
    // sBitBtn9: stores the theme of entry choice (-1: nothing chosen; 0: the plain look).
    void saveTheme(int choice);
    // sBitBtn10: the plain look from now on. The caller switches the look off at once.
    void resetTheme();

    // The folder of the database on another computer; empty when none is set.
    QString databaseFolder() const;
    // sBitBtn7: stores the folder and ends the program; false (nothing stored) when empty.
    bool connectDatabaseFolder(const QString &folder);
    // sBitBtn8: forgets the folder and ends the program.
    void disconnectDatabaseFolder();

    // The database server in the settings; none when the clinic database is the file.
    std::optional<ServerAddress> databaseServer() const;
    // sunucuBaglanButton: tries the server first (its empty database becomes a clinic
    // database); when it answers as a clinic database, stores it and ends the program. A wrong
    // address, password or database is told in plain words and nothing is stored.
    bool connectDatabaseServer(const ServerAddress &server);
    // sunucuKesButton: back to the clinic file from the next start; ends the program.
    void disconnectDatabaseServer();

    // The chat ids: this workstation's and the other's, as in use.
    QString chatOwnId() const;
    QString chatOtherId() const;
    // Stores both chat ids and uses them from now on; refused (false, the user told) when one
    // is empty or both are the same.
    bool saveChatIds(const QString &own, const QString &other);

private:
    ClinicContext &m_ctx;
    std::function<void()> m_endProgram;
};
