/*
 * Binds the basic settings form to a BasicSettingsWorkflow. The constructor fills the widgets from
 * the workflow's stored values, hides the database folder and server groups, and connects each
 * button to a workflow call. The tab only reads widget text and passes it on. Checks, messages,
 * storing and ending the program all happen in the workflow. The end-program callback starts as a
 * plain application exit, and setEndProgram can replace it before any database button is used.
 */
#include "BasicSettingsTab.h"

#include "ui/InputRules.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QCoreApplication>

BasicSettingsTab::BasicSettingsTab(ClinicContext &ctx, QWidget *parent)
    : FormWidget(parent)
    , m_workflow(ctx, [] { QCoreApplication::exit(0); })
{
    InputRules::digitsOnly(ui().yeniSifre);
    InputRules::digitsOnly(ui().yeniSifreTekrar);
    ui().temaListesi->addItems(BasicSettingsWorkflow::themeChoices());
    // currentThemeChoice counts the plain look as row 0, which matches the list that themeChoices
    // has just filled.
    ui().temaListesi->setCurrentRow(m_workflow.currentThemeChoice());
    // Both groups stay hidden until showDatabaseFolder is called.
    ui().veritabaniGrubu->hide();
    ui().sunucuGrubu->hide();
    ui().sEdit9->setText(m_workflow.databaseFolder());
    // The server fields keep their form defaults when the settings hold no parsable server.
    if (const std::optional<ServerAddress> server = m_workflow.databaseServer()) {
        ui().sunucuAdi->setText(server->host);
        ui().sunucuPortu->setValue(server->port);
        ui().sunucuVeritabani->setText(server->database);
        ui().sunucuKullanici->setText(server->user);
    }
    ui().chatBenimId->setText(m_workflow.chatOwnId());
    ui().chatDigerId->setText(m_workflow.chatOtherId());

    // Enter in the first code box moves to the repeat box, and Enter there submits, the same as
    // pressing sBitBtn1.
    connect(ui().yeniSifre, &QLineEdit::returnPressed, ui().yeniSifreTekrar,
            qOverload<>(&QWidget::setFocus));
    connect(ui().yeniSifreTekrar, &QLineEdit::returnPressed, this,
            &BasicSettingsTab::changeLoginCode);
    connect(ui().sBitBtn1, &QPushButton::clicked, this, &BasicSettingsTab::changeLoginCode);
    connect(ui().sBitBtn9, &QPushButton::clicked, this, &BasicSettingsTab::saveTheme);
    connect(ui().sBitBtn10, &QPushButton::clicked, this, &BasicSettingsTab::resetTheme);
    connect(ui().sBitBtn7, &QPushButton::clicked, this,
            [this] { m_workflow.connectDatabaseFolder(ui().sEdit9->text()); });
    connect(ui().sBitBtn8, &QPushButton::clicked, this,
            [this] { m_workflow.disconnectDatabaseFolder(); });
    connect(ui().sunucuBaglanButton, &QPushButton::clicked, this, [this] {
        ServerAddress server;
        server.host = ui().sunucuAdi->text().trimmed();
        server.port = ui().sunucuPortu->value();
        server.database = ui().sunucuVeritabani->text().trimmed();
        server.user = ui().sunucuKullanici->text().trimmed();
        m_workflow.connectDatabaseServer(server);
    });
    connect(ui().sunucuKesButton, &QPushButton::clicked, this,
            [this] { m_workflow.disconnectDatabaseServer(); });
    connect(ui().chatKaydetButton, &QPushButton::clicked, this,
            [this] { m_workflow.saveChatIds(ui().chatBenimId->text(), ui().chatDigerId->text()); });
}

void BasicSettingsTab::setEndProgram(std::function<void()> endProgram)
{
    m_workflow.setEndProgram(std::move(endProgram));
}

void BasicSettingsTab::showDatabaseFolder()
{
    ui().veritabaniGrubu->show();
    ui().sunucuGrubu->show();
    ui().sEdit9->setFocus();
}

void BasicSettingsTab::changeLoginCode()
{
    // The beep comes before the checks, so every attempt beeps whether or not the code is stored.
    QApplication::beep();
    // The boxes are cleared only when the code was stored, so after a refusal the typed text stays
    // for correcting.
    if (m_workflow.changeLoginCode(ui().yeniSifre->text(), ui().yeniSifreTekrar->text())) {
        ui().yeniSifre->clear();
        ui().yeniSifreTekrar->clear();
    }
}

void BasicSettingsTab::saveTheme()
{
    m_workflow.saveTheme(ui().temaListesi->currentRow());
}

void BasicSettingsTab::resetTheme()
{
    // The look switches to plain at once here, while the workflow only stores the setting and
    // reports.
    Theme::apply(Theme::PlainName);
    ui().temaListesi->setCurrentRow(0);
    m_workflow.resetTheme();
}
