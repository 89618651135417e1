/*
 * Builds the settings window: six tabs, each built on the shared ClinicContext. The window closes
 * when a service is deleted. A hidden shortcut shows the database folder group on the basic tab,
 * and setEndProgram() passes the program-ending function on to that tab. m_basic is kept as a
 * member because the shortcut and setEndProgram() both reach it after construction.
 */
#include "TFormAyarlar.h"

#include "screens/settings/BasicSettingsTab.h"
#include "screens/settings/ClinicTab.h"
#include "screens/settings/DrugsTab.h"
#include "screens/settings/ServicesTab.h"
#include "screens/settings/SmsSettingsTab.h"
#include "screens/settings/VocabularyPanel.h"

#include "ui/ScreenLauncher.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

// The Qt::Window flag makes this a separate top-level window even when a parent is given.
TFormAyarlar::TFormAyarlar(ClinicContext &ctx, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_tabs(new QTabWidget)
    , m_basic(new BasicSettingsTab(ctx))
{
    setObjectName(QStringLiteral("TFormAyarlar"));
    setWindowTitle(QStringLiteral("GENEL AYARLAR"));
    m_tabs->setObjectName(QStringLiteral("sPageControl1"));

    auto *services = new ServicesTab(ctx);
    // Deleting a service closes the screen, as the clinic is used to.
    connect(services, &ServicesTab::serviceDeleted, this, &QWidget::close);

    // The definitions tab sets the quantity and usage vocabulary panels side by side, each with
    // its own workflow.
    auto *definitions = new QWidget;
    definitions->setObjectName(QStringLiteral("tanimlarSekmesi"));
    auto *definitionColumns = new QHBoxLayout(definitions);
    definitionColumns->setSpacing(16);
    definitionColumns->addWidget(new VocabularyPanel(ctx, VocabularyWorkflow::Kind::Quantity));
    definitionColumns->addWidget(new VocabularyPanel(ctx, VocabularyWorkflow::Kind::Usage));

    // The order of the addTab calls is the order of the tabs. The tab widget takes ownership of
    // each page.
    m_tabs->addTab(m_basic, QStringLiteral("TEMEL AYARLAR"));
    m_tabs->addTab(services, QStringLiteral("MUAYENE İŞLEMLERI"));
    m_tabs->addTab(new SmsSettingsTab(ctx), QStringLiteral("SMS AYARLARI"));
    m_tabs->addTab(definitions, QStringLiteral("  TANIMLAR  "));
    m_tabs->addTab(new DrugsTab(ctx), QStringLiteral("  İLAÇLAR  "));
    m_tabs->addTab(new ClinicTab(ctx), QStringLiteral("  AYARLAR  "));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(m_tabs);

    // The database folder is for the one who installs the program, so its group is hidden.
    auto *folderKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_E), this);
    folderKey->setContext(Qt::WindowShortcut);
    connect(folderKey, &QShortcut::activated, this, [this] {
        m_tabs->setCurrentWidget(m_basic);
        m_basic->showDatabaseFolder();
    });

    resize(1080, 640);
    ScreenLauncher::scaleToScreen(this, {2021, 1335, 1147});
}

void TFormAyarlar::setEndProgram(std::function<void()> endProgram)
{
    m_basic->setEndProgram(std::move(endProgram));
}
