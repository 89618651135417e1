#pragma once

#include "ui/ShellIcons.h"

#include <QWidget>

#include <functional>
#include <optional>

class BadgeButton;
class ClinicContext;
class QLabel;
class QSystemTrayIcon;
class QToolButton;
struct PollResult;
class UnreadChatPoll;

// The main menu: six large buttons that open the working screens, a top bar with the chat
// button, "MASA ÜSTÜ" and "ÇIKIŞ", and the clinic's logo. It fills the screen and stays on top.
class TANAFORM : public QWidget
{
    Q_OBJECT

public:
    TANAFORM(ClinicContext &ctx, std::function<void()> endProgram, QWidget *loginWindow);
    ~TANAFORM() override;

    // Shows the menu over the whole screen.
    void showOnScreen();
    // Opens the screen of a main-menu button (by objectName); false when it has none yet.
    // The screen opened, or none when it is not ready or could not be made (the user was told).
    QWidget *openScreen(const QString &button);
    // Shows what one background poll found of the unread chat messages (Timer1's work).
    void pollUnread(const PollResult &polled);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Tile
    {
        QToolButton *button;
        ShellIcons::Kind icon;
    };

    QToolButton *addTile(const char *name, const QString &caption);
    QWidget *buildTopBar();
    void layoutTiles();
    void loadLogo();
    void openChat();
    void exitProgram();
    void toDesktop();
    void setStayOnTop(bool onTop);

    ClinicContext &m_ctx;
    std::function<void()> m_endProgram;
    std::unique_ptr<UnreadChatPoll> m_poll;
    QList<Tile> m_tiles; // in reading order: two rows of three
    QWidget *m_topBar;
    QLabel *m_logo;
    BadgeButton *m_chatButton;
    QMetaObject::Connection m_pollConnection;
    QSystemTrayIcon *m_tray = nullptr;
};
