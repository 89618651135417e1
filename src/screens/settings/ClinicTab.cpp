/*
 * Shows and edits the clinic identity and the logo previews through a ClinicSettingsWorkflow. The
 * constructor sets Enter to move through the identity fields to the save button and connects the
 * three logo buttons. It then loads the identity and draws each preview. A preview is redrawn only
 * after the workflow reports a successful change.
 */
#include "ClinicTab.h"

#include "core/ClinicPaths.h"
#include "ui/ClinicLogo.h"
#include "ui/EnterNavigator.h"

#include <QDir>

namespace {
// The order in which the constructor draws the three previews.
constexpr ClinicSettingsRepository::Logo logos[] = {ClinicSettingsRepository::Logo::Login,
                                                    ClinicSettingsRepository::Logo::MainMenu,
                                                    ClinicSettingsRepository::Logo::Output};
} // namespace

ClinicTab::ClinicTab(ClinicContext &ctx, QWidget *parent)
    : FormWidget(parent)
    , m_workflow(ctx)
{
    ui().logoNotu->setText(
        QStringLiteral("Seçilen resim %1 klasörüne kopyalanır. Giriş logosu giriş ekranında, "
                       "anasayfa logosu ana menüde, çıktı üst logosu bütün çıktıların üst "
                       "kısmında görünür.")
            .arg(QDir::toNativeSeparators(ClinicPaths::clinicFolder())));
    auto *navigator = new EnterNavigator(this);
    // Enter in each field moves to the next one, and the chain ends on the save button.
    navigator->chain({ui().unvan, ui().doktorAdi, ui().meslekAdi, ui().adres, ui().telefon,
                      ui().webSite, ui().sButton5});
    connect(ui().sButton5, &QPushButton::clicked, this,
            [this] { m_workflow.saveIdentity(readIdentity()); });
    connect(ui().girisLogoButonu, &QPushButton::clicked, this, [this] { changeLogo(Logo::Login); });
    connect(ui().anasayfaLogoButonu, &QPushButton::clicked, this,
            [this] { changeLogo(Logo::MainMenu); });
    connect(ui().ciktiLogoButonu, &QPushButton::clicked, this,
            [this] { changeLogo(Logo::Output); });
    loadIdentity();
    for (const Logo logo : logos)
        showLogo(logo);
}

void ClinicTab::loadIdentity()
{
    const ClinicSettingsWorkflow::Identity identity = m_workflow.identity();
    ui().unvan->setText(identity.UNVAN);
    ui().doktorAdi->setText(identity.DOKTOR_ADI);
    ui().meslekAdi->setText(identity.MESLEK_ADI);
    ui().adres->setText(identity.ADRES);
    ui().telefon->setText(identity.TELEFON);
    ui().webSite->setText(identity.WEBSITE);
}

ClinicSettingsWorkflow::Identity ClinicTab::readIdentity() const
{
    // The values must follow the order in which Identity takes its fields.
    return {ui().unvan->text(), ui().doktorAdi->text(), ui().meslekAdi->text(),
            ui().adres->text(), ui().telefon->text(),   ui().webSite->text()};
}

QLabel *ClinicTab::pictureOf(Logo logo) const
{
    switch (logo) {
    case Logo::Login:
        return ui().girisLogoResmi;
    case Logo::MainMenu:
        return ui().anasayfaLogoResmi;
    case Logo::Output:
        return ui().ciktiLogoResmi;
    }
    Q_UNREACHABLE();
}

void ClinicTab::showLogo(Logo logo)
{
    QLabel *picture = pictureOf(logo);
    const QPixmap pixmap = ClinicLogo::load(m_workflow.logoPath(logo));
    if (pixmap.isNull()) {
        // The empty pixmap makes sure no earlier logo stays visible behind the text.
        picture->setPixmap(QPixmap());
        picture->setText(QStringLiteral("Logo seçilmedi"));
        return;
    }
    // expandedTo keeps the size at least the label's minimum, so a label that is not yet laid out
    // and has a zero contents size still gets a usable size.
    const QSize room = picture->contentsRect().size().expandedTo(picture->minimumSize());
    picture->setPixmap(pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ClinicTab::changeLogo(Logo logo)
{
    // On cancel or failure the old preview stays, matching the stored path, which is unchanged.
    if (m_workflow.changeLogo(logo))
        showLogo(logo);
}
