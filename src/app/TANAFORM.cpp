/*
 * The frameless main menu window: a grid of screen tiles on the left, the clinic logo on the
 * right, and a top bar with chat, desktop and exit buttons. Clicks go through openScreen(), which
 * looks the button up in MenuScreens and launches the screen it lists. The layout is recomputed
 * from the screen size on every resize. Results from the clinic poller feed UnreadChatPoll, which
 * drives the chat badge and the tray balloon; that feed is cut while a chat window is open. Exit
 * runs the backup workflow before calling the endProgram callback.
 */
#include "TANAFORM.h"

#include "app/MainMenuWorkflow.h"
#include "app/MenuScreens.h"
#include "app/UnreadChatPoll.h"
#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "db/ClinicPoller.h"
#include "db/ConnectionGuard.h"
#include "db/SafeAction.h"
#include "ui/BadgeButton.h"
#include "ui/BilledOnlyKey.h"
#include "ui/ClinicLogo.h"
#include "ui/ShellIcons.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QToolButton>

using ShellIcons::Kind;

namespace {
int barHeight(const QRect &screen)
{
    // At least 48 px; e.g. a 1080 px screen gives round(70.2) = 70.
    return qMax(48, qRound(screen.height() * 0.065));
}
} // namespace

TANAFORM::TANAFORM(ClinicContext &ctx, std::function<void()> endProgram, QWidget *loginWindow)
    : QWidget(loginWindow, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_ctx(ctx)
    , m_endProgram(std::move(endProgram))
    , m_poll(std::make_unique<UnreadChatPoll>(ctx))
{
    setObjectName(QStringLiteral("TANAFORM"));
    setWindowTitle(QStringLiteral("ZIZOZU KORVELA  v1"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_DeleteOnClose);

    // This must run first, because the poller and the hidden id labels below read ctx.chatOwnId
    // and ctx.chatOtherId.
    SafeAction::run(ctx.prompter(), [&ctx] { MainMenuWorkflow(ctx).establishChatIds(); });
    ctx.poller().setChatId(ctx.chatOwnId);
    auto *ownId = new QLabel(ctx.chatOwnId, this);
    ownId->setObjectName(QStringLiteral("CHAT_BENIM_ID"));
    ownId->hide();
    auto *otherId = new QLabel(ctx.chatOtherId, this);
    otherId->setObjectName(QStringLiteral("CHAT_DIGER_ID"));
    otherId->hide();

    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("anasayfaLogo"));
    m_logo->setAlignment(Qt::AlignCenter);

    // Order sets each tile's place: index i goes to row i/3 and column i%3 in layoutTiles(), so
    // seven tiles make three rows.
    m_tiles = {{addTile("sPanel0", QStringLiteral("HASTA KABUL")), Kind::PatientAdmission},
               {addTile("sPanel2", QStringLiteral("POLIKLINIK")), Kind::Polyclinic},
               {addTile("sPanel11", QStringLiteral("RANDEVU TAKİP")), Kind::Appointments},
               {addTile("sPanel1", QStringLiteral("İNSAN KAYNAKLARI")), Kind::HumanResources},
               {addTile("sPanel5", QStringLiteral("MASRAF && GİDER")), Kind::Expenses},
               {addTile("sPanel7", QStringLiteral("AYARLAR")), Kind::Settings},
               {addTile("sPanel10", QStringLiteral("HASTA ÇİZELGE")), Kind::Ledger}};

    m_topBar = buildTopBar();

    installBilledOnlyKey(this, ctx.billedOnly());

    // Without a system tray, m_tray stays null, and every later use checks it.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray =
            new QSystemTrayIcon(ShellIcons::icon(Kind::Chat, Theme::current().accent, 32), this);
        m_tray->setObjectName(QStringLiteral("TrayIcon1"));
        connect(m_tray, &QSystemTrayIcon::activated, this, &TANAFORM::openChat);
        connect(m_tray, &QSystemTrayIcon::messageClicked, this, &TANAFORM::openChat);
    }

    // The connection is kept so openChat() can cut it and make it again.
    m_pollConnection = connect(&ctx.poller(), &ClinicPoller::polled, this, &TANAFORM::pollUnread);
    // After a reconnection the logo may come from a database that was out of reach.
    connect(&ctx.connection(), &ConnectionGuard::reconnected, this, &TANAFORM::loadLogo);
    connect(&ctx.events(), &ClinicEvents::logosChanged, this, &TANAFORM::loadLogo);
}

TANAFORM::~TANAFORM() = default;

QToolButton *TANAFORM::addTile(const char *name, const QString &caption)
{
    auto *tile = new QToolButton(this);
    tile->setObjectName(QLatin1String(name));
    tile->setText(caption);
    tile->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tile->setFocusPolicy(Qt::TabFocus);
    Theme::setRole(tile, Theme::Role::Tile);
    // Each tile opens the screen listed under its own object name.
    connect(tile, &QToolButton::clicked, this, [this, tile] { openScreen(tile->objectName()); });
    return tile;
}

QWidget *TANAFORM::buildTopBar()
{
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("ustBar"));
    bar->setAutoFillBackground(true);
    QPalette barPalette = bar->palette();
    barPalette.setColor(QPalette::Window, Theme::current().accent);
    barPalette.setColor(QPalette::WindowText, Theme::current().accentText);
    bar->setPalette(barPalette);

    auto *title = new QLabel(windowTitle(), bar);
    title->setObjectName(QStringLiteral("baslik"));
    title->setPalette(barPalette);

    m_chatButton = new BadgeButton(bar);
    m_chatButton->setObjectName(QStringLiteral("sSpeedButton1"));
    m_chatButton->setToolTip(QStringLiteral("Klinik Mesajlaşma"));
    connect(m_chatButton, &QToolButton::clicked, this, &TANAFORM::openChat);

    auto *desktop = new QToolButton(bar);
    desktop->setObjectName(QStringLiteral("sPanel81"));
    desktop->setText(QStringLiteral("MASA ÜSTÜ"));
    connect(desktop, &QToolButton::clicked, this, &TANAFORM::toDesktop);

    auto *exit = new QToolButton(bar);
    exit->setObjectName(QStringLiteral("sPanel151"));
    exit->setText(QStringLiteral("ÇIKIŞ"));
    connect(exit, &QToolButton::clicked, this, &TANAFORM::exitProgram);

    auto *row = new QHBoxLayout(bar);
    row->addWidget(title);
    row->addStretch();
    // The cast gives all three buttons one element type for the initializer list.
    for (QToolButton *button : {static_cast<QToolButton *>(m_chatButton), desktop, exit}) {
        Theme::setRole(button, Theme::Role::Bar);
        button->setFocusPolicy(Qt::TabFocus);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        row->addWidget(button);
    }
    // This is set after the loop, so only the chat button shows its icon alone.
    m_chatButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return bar;
}

void TANAFORM::showOnScreen()
{
    setGeometry(screen()->availableGeometry());
    showMaximized();
    raise();
    activateWindow();
    // No tile looks chosen at the start; Tab still walks the tiles.
    setFocus();
}

void TANAFORM::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Layout comes before the logo, because loadLogo() sizes the logo from the label geometry that
    // layoutTiles() sets.
    layoutTiles();
    loadLogo();
}

// Sizes come from the screen, not the window: rows of three buttons on the left half, the logo
// on the right.
void TANAFORM::layoutTiles()
{
    const QRect screen = this->screen()->geometry();
    const int w = screen.width();
    const int h = screen.height();
    const int bar = barHeight(screen);
    const double tileWidth = w * 0.1453;
    const double tileHeight = h * 0.2117;
    const double gap = w * 0.0167;
    const double left = w * 0.0271;
    const int rows = int((m_tiles.size() + 2) / 3);
    // Rows are centred in the screen height less 50 px; e.g. on 1920x1080 with seven tiles, rows =
    // 3, tileHeight ≈ 228.6, gap ≈ 32.1, and top = (1030 − 750.0)/2 ≈ 140.
    const double top = (h - 50 - (rows * tileHeight + (rows - 1) * gap)) / 2;

    // A third of one sixth of the screen width.
    const int iconSize = w / 18;
    QFont tileFont = font();
    tileFont.setBold(true);
    // On 1920x1080: min(228.6*0.095 = 21.7, 279.0*0.075 = 20.9) rounds to 21 px.
    tileFont.setPixelSize(qMax(12, qRound(qMin(tileHeight * 0.095, tileWidth * 0.075))));
    const QColor ink = Theme::current().accentText;
    for (int i = 0; i < m_tiles.size(); ++i) {
        QToolButton *tile = m_tiles[i].button;
        const int column = i % 3;
        const int row = i / 3;
        tile->setGeometry(qRound(left + column * (tileWidth + gap)),
                          qRound(top + row * (tileHeight + gap)), qRound(tileWidth),
                          qRound(tileHeight));
        tile->setFont(tileFont);
        tile->setIconSize(QSize(iconSize, iconSize));
        tile->setIcon(ShellIcons::icon(m_tiles[i].icon, ink, iconSize));
        tile->raise();
    }

    // The logo's middle lines up with the middle of the rows.
    const int columnsRight = qRound(left + 3 * tileWidth + 2 * gap);
    // The tile block's right edge, plus 52 px for widths strictly between 1900 and 2000, or 82 px
    // above 2000. At 1920 wide: round(52.0 + 836.9 + 64.1) = 953, then +52 gives 1005. Exactly
    // 2000 adds nothing.
    const int logoWidth = columnsRight + (w > 1900 && w < 2000 ? 52 : w > 2000 ? 82 : 0);
    // The logo is anchored to the window's right edge, with the screen height less 50 as its
    // height.
    m_logo->setGeometry(width() - logoWidth, 0, logoWidth, h - 50);

    m_topBar->setGeometry(0, 0, width(), bar);
    QFont barFont = font();
    barFont.setBold(true);
    barFont.setPixelSize(qRound(bar * 0.3));
    QFont titleFont = barFont;
    titleFont.setPixelSize(qRound(bar * 0.36));
    m_topBar->findChild<QLabel *>(QStringLiteral("baslik"))->setFont(titleFont);
    // With a 70 px bar, the margins are 23, 8, 14, 8 and the spacing is 14.
    m_topBar->layout()->setContentsMargins(bar / 3, bar / 8, bar / 5, bar / 8);
    m_topBar->layout()->setSpacing(bar / 5);
    const int barIcon = qRound(bar * 0.42);
    const QColor barInk = Theme::current().buttonText;
    const std::pair<const char *, Kind> barButtons[] = {
        {"sSpeedButton1", Kind::Chat}, {"sPanel81", Kind::Desktop}, {"sPanel151", Kind::Exit}};
    for (auto [name, kind] : barButtons) {
        auto *button = m_topBar->findChild<QToolButton *>(QLatin1String(name));
        button->setFont(barFont); // a style sheet rule on the button stops inheritance
        button->setFixedHeight(qRound(bar * 0.72));
        button->setIconSize(QSize(barIcon, barIcon));
        button->setIcon(ShellIcons::icon(kind, barInk, barIcon));
    }
    m_chatButton->setFixedWidth(qRound(bar * 1.1));
    // Raised last, so the bar stays above the tiles and the logo.
    m_topBar->raise();
}

void TANAFORM::loadLogo()
{
    // The room leaves a tenth of the logo's width and twice the bar's height free.
    const QSize room = m_logo->size() - QSize(m_logo->width() / 10, 2 * m_topBar->height());
    ClinicLogo::show(m_logo, m_ctx.db(), ClinicSettingsRepository::Logo::MainMenu, room,
                     qMax(24, m_logo->width() / 8));
}

QWidget *TANAFORM::openScreen(const QString &button)
{
    const MenuScreen *entry = MenuScreens::find(button);
    if (!entry)
        return nullptr;
    QWidget *screen = nullptr;
    // When creation fails, screen stays null and nothing is launched.
    if (!SafeAction::run(m_ctx.prompter(), [&] { screen = entry->create(m_ctx); }))
        return nullptr;
    if (entry->lowersMenu) {
        setStayOnTop(false);
        // The always-on-top state returns only when that screen is destroyed.
        connect(screen, &QObject::destroyed, this, [this] { setStayOnTop(true); });
    }
    ScreenLauncher::open(screen, this, entry->show);
    return screen;
}

void TANAFORM::setStayOnTop(bool onTop)
{
    // Qt hides a visible widget when its window flags change, so showOnScreen() brings the menu
    // back.
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    showOnScreen();
}

void TANAFORM::openChat()
{
    // The badge is cleared before opening, even if the chat screen then fails to open.
    m_chatButton->hideBadge();
    QWidget *chat = openScreen(m_chatButton->objectName());
    if (!chat)
        return;
    // The chat window marks the messages read; the menu stops announcing them until it closes.
    disconnect(m_pollConnection);
    if (m_tray)
        m_tray->hide();
    // Unread polling resumes only when this chat window is destroyed.
    connect(chat, &QObject::destroyed, this, [this] {
        m_pollConnection =
            connect(&m_ctx.poller(), &ClinicPoller::polled, this, &TANAFORM::pollUnread);
    });
}

void TANAFORM::pollUnread(const PollResult &polled)
{
    const std::optional<UnreadChatPoll::Result> result = m_poll->take(polled);
    if (!result)
        return;
    // Zero unread hides the badge and shows no tray balloon.
    if (result->unread == 0) {
        m_chatButton->hideBadge();
        return;
    }
    m_chatButton->showBadge(QString::number(result->unread));
    // A balloon appears only for a new message and only when a tray icon exists; otherwise only
    // the badge count changes.
    if (result->newMessage && m_tray) {
        m_tray->show();
        m_tray->showMessage(QStringLiteral("Yeni Mesaj!"),
                            QStringLiteral("Yeni bir mesajınız var!"), QSystemTrayIcon::Information,
                            5000);
    }
}

void TANAFORM::toDesktop()
{
    // Every visible top-level window of the program is minimised, this menu included.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            window->showMinimized();
    }
}

void TANAFORM::exitProgram()
{
    // m_endProgram runs only when the workflow says the program ends; answering no at the prompt
    // keeps the menu open.
    if (MainMenuWorkflow(m_ctx).exitWithBackup())
        m_endProgram();
}

void TANAFORM::closeEvent(QCloseEvent *event)
{
    // The tray icon is hidden so it does not stay behind after the menu closes.
    if (m_tray)
        m_tray->hide();
    QWidget::closeEvent(event);
}
