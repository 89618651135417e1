#include "TMdiForm.h"

#include "app/DatabaseFolderWorkflow.h"
#include "app/LoginWorkflow.h"
#include "app/TANAFORM.h"
#include "core/ClinicPaths.h"
#include "core/ScreenScale.h"
#include "core/UserSettings.h"
#include "core/Version.h"
#include "db/ClinicContext.h"
#include "db/ConnectionGuard.h"
#include "ui/BilledOnlyKey.h"
#include "ui/ClinicLogo.h"
#include "ui/Theme.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString loginCaption = QStringLiteral("SİSTEME  \nGİR ");
const QString cancelCaption = QStringLiteral("VAZGEÇ  ");
constexpr int digitPixels = 28;
constexpr int wordPixels = 15;
} // namespace

TMdiForm::TMdiForm(ClinicContext &ctx, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_ctx(ctx)
    , m_scale(ScreenScale::factor(QGuiApplication::primaryScreen()->geometry().width(),
                                  ScreenScale::LoginWindow))
    , m_endProgram([] { QCoreApplication::exit(0); })
{
    setObjectName(QStringLiteral("TMdiForm"));
    setWindowTitle(QStringLiteral("ZIZOZU v1"));
    setFocusPolicy(Qt::StrongFocus);
    // The theme is read once, when the program starts.
    Theme::apply(ctx.settings().text(SettingKeys::TEMA));

    m_picture = new QLabel;
    m_picture->setObjectName(QStringLiteral("girisResmi"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFixedSize(scaled(380), scaled(120));

    auto *prompt = new QLabel(QStringLiteral("Giriş şifrenizi tuşlayınız"));
    prompt->setAlignment(Qt::AlignCenter);
    setScaledFont(prompt, 17, true);

    m_codeLength = new QLabel;
    m_codeLength->setObjectName(QStringLiteral("sifreUzunlugu"));
    m_codeLength->setAlignment(Qt::AlignCenter);
    m_codeLength->setFixedHeight(scaled(40));
    Theme::setRole(m_codeLength, Theme::Role::Panel);
    setScaledFont(m_codeLength, 24);

    m_info = new QLabel(DatabaseFolderWorkflow::ConnectingText);
    m_info->setObjectName(QStringLiteral("bilgilendirme"));
    m_info->setWordWrap(true);
    m_info->setAlignment(Qt::AlignCenter);
    m_info->setMargin(scaled(8));
    Theme::setRole(m_info, Theme::Role::Panel);
    setScaledFont(m_info, 13);
    m_info->hide();

    auto *footer = new QLabel(
        QStringLiteral("%1   Sürüm %2").arg(windowTitle(), QString::fromLatin1(ProgramVersion)));
    footer->setObjectName(QStringLiteral("surum"));
    footer->setAlignment(Qt::AlignCenter);
    setScaledFont(footer, 12);
    footer->setEnabled(false);

    // The state the rest of the program reads, kept in hidden controls.
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("Edit1"));
    m_code->hide();
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("sEdit9"));
    m_folder->hide();
    m_firstLogin = new QCheckBox(this);
    m_firstLogin->setObjectName(QStringLiteral("İlkGiris"));
    m_firstLogin->setChecked(true);
    m_firstLogin->hide();
    m_billedOnly = new QCheckBox(this);
    m_billedOnly->setObjectName(QStringLiteral("SadeceFaturali"));
    m_billedOnly->setChecked(ctx.billedOnly().isOn());
    m_billedOnly->hide();
    m_remoteSwitch = new QPushButton(QStringLiteral("Kaydet"), this);
    m_remoteSwitch->setObjectName(QStringLiteral("sBitBtn7"));
    m_remoteSwitch->hide();
    connect(m_remoteSwitch, &QPushButton::clicked, this, &TMdiForm::remoteConnect);

    auto *frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(scaled(26), scaled(18), scaled(26), scaled(12));
    column->setSpacing(scaled(10));
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    column->addWidget(prompt);
    column->addWidget(m_codeLength);
    column->addWidget(m_info);
    column->addWidget(buildKeypad(), 0, Qt::AlignHCenter);
    column->addWidget(footer);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    m_info->setFixedWidth(m_picture->width());
    showCodeLength();

    installBilledOnlyKey(this, ctx.billedOnly());
    connect(&ctx.billedOnly(), &BilledOnlyMode::changed, m_billedOnly, &QCheckBox::setChecked);
    // The settings screen may replace the login picture while this window stays open.
    connect(&ctx.events(), &ClinicEvents::logosChanged, this, &TMdiForm::loadLoginPicture);
}

QWidget *TMdiForm::buildKeypad()
{
    auto *keypad = new QWidget;
    auto *grid = new QGridLayout(keypad);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(scaled(12));
    auto key = [&](int number, const QString &caption, int fontPixels) {
        auto *button = new QPushButton(caption);
        button->setObjectName(QStringLiteral("BitBtn%1").arg(number));
        button->setFixedSize(scaled(112), scaled(62));
        setScaledFont(button, fontPixels, true);
        button->setFocusPolicy(Qt::TabFocus);
        Theme::setRole(button, Theme::Role::Keypad);
        return button;
    };
    for (int digit = 1; digit <= 9; ++digit) {
        QPushButton *button = key(digit, QString::number(digit), digitPixels);
        connect(button, &QPushButton::clicked, this,
                [this, digit] { appendDigit(QString::number(digit)); });
        grid->addWidget(button, (digit - 1) / 3, (digit - 1) % 3);
    }
    QPushButton *cancel = key(12, cancelCaption, wordPixels);
    connect(cancel, &QPushButton::clicked, this, [this] { m_endProgram(); });
    grid->addWidget(cancel, 3, 0);
    QPushButton *zero = key(10, QStringLiteral("0"), digitPixels);
    connect(zero, &QPushButton::clicked, this, [this] { appendDigit(QStringLiteral("0")); });
    grid->addWidget(zero, 3, 1);
    QPushButton *enter = key(11, loginCaption, wordPixels);
    connect(enter, &QPushButton::clicked, this, &TMdiForm::login);
    grid->addWidget(enter, 3, 2);
    return keypad;
}

int TMdiForm::scaled(double designPixels) const
{
    return qRound(designPixels * m_scale);
}

void TMdiForm::setScaledFont(QWidget *widget, int designPixels, bool bold) const
{
    QFont font = widget->font();
    font.setPixelSize(scaled(designPixels));
    font.setBold(bold);
    widget->setFont(font);
}

TANAFORM *TMdiForm::mainMenu() const
{
    return m_mainMenu;
}

void TMdiForm::setEndProgram(std::function<void()> endProgram)
{
    m_endProgram = std::move(endProgram);
}

void TMdiForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    centerOnScreen();
    // No key looks pressed at the start; Tab still walks the keypad.
    setFocus();
    // Let the window appear before a remote connection may keep it busy.
    QTimer::singleShot(0, this, &TMdiForm::formShow);
}

void TMdiForm::formShow()
{
    const DatabaseFolderWorkflow::Choice choice =
        DatabaseFolderWorkflow(m_ctx).choose(ClinicPaths::clinicFolder());
    m_info->setVisible(choice.infoVisible);
    m_info->setText(choice.infoText);
    m_folder->setText(choice.folder);
    if (choice.connectRemote) {
        m_info->repaint();
        m_remoteSwitch->click();
    }
    loadLoginPicture();
    centerOnScreen();
    // The connection watchdog and every badge follow the background poll from now on.
    m_ctx.startPolling();
}

void TMdiForm::centerOnScreen()
{
    layout()->activate();
    adjustSize();
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                    QGuiApplication::primaryScreen()->availableGeometry()));
}

void TMdiForm::remoteConnect()
{
    m_info->setText(DatabaseFolderWorkflow(m_ctx).connectRemote(m_folder->text()));
    m_firstLogin->setChecked(m_ctx.connection().warningArmed());
}

void TMdiForm::loadLoginPicture()
{
    ClinicLogo::show(m_picture, m_ctx.db(), ClinicSettingsRepository::Logo::Login,
                     m_picture->size(), scaled(54));
}

void TMdiForm::appendDigit(const QString &digit)
{
    m_code->setText(m_code->text() + digit);
    showCodeLength();
}

void TMdiForm::showCodeLength()
{
    // One dot per digit typed, so a slip shows without showing the code.
    constexpr int shown = 10;
    const int typed = int(m_code->text().size());
    QString dots = QString(QStringLiteral("● ")).repeated(qMin(typed, shown)).trimmed();
    if (typed > shown)
        dots += QStringLiteral(" +");
    m_codeLength->setText(dots);
}

void TMdiForm::login()
{
    switch (LoginWorkflow(m_ctx.settings(), m_ctx.prompter()).login(m_code->text())) {
    case LoginWorkflow::Result::Empty:
        return;
    case LoginWorkflow::Result::Refused:
        m_code->clear();
        showCodeLength();
        return;
    case LoginWorkflow::Result::Opened:
        break;
    }
    if (!m_mainMenu)
        m_mainMenu = new TANAFORM(m_ctx, m_endProgram, this);
    m_mainMenu->showOnScreen();
}

void TMdiForm::closeEvent(QCloseEvent *event)
{
    event->ignore();
    m_endProgram();
}
