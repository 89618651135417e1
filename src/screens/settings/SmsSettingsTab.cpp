/*
 * The SMS settings form. load() fills the fields from SmsSettingsWorkflow::load(), and read()
 * copies them back into an SmsSettings value that the workflow's save() checks and stores. After a
 * successful save the form is reloaded from the database, so it shows the host and path as they
 * were stored. Enter moves through the fields in order and ends on the save button.
 */
#include "SmsSettingsTab.h"

#include "ui/EnterNavigator.h"
#include "ui/InputRules.h"

SmsSettingsTab::SmsSettingsTab(ClinicContext &ctx, QWidget *parent)
    : FormWidget(parent)
    , m_workflow(ctx)
{
    // The note names the default gateway path taken from SmsSettings, so the text matches the path
    // load() fills in.
    ui().smsNotu->setText(
        QStringLiteral("Mesajlar SMS sağlayıcısının HTTP ağ geçidine (varsayılan yol %1) XML "
                       "olarak gönderilir. Her mesaj \"Sayın\" ve hastanın adıyla başlar; "
                       "randevu mesajının sonuna randevu günü ve saati eklenir.")
            .arg(SmsSettings::DefaultGatewayPath));
    // The path is stored with a leading "/".
    InputRules::limitText(ui().apiYolu, InputRules::ShortTextLimit - 1);
    // The chain lists the fields in screen order; Enter on the last one lands on the save button.
    auto *navigator = new EnterNavigator(this);
    navigator->chain({ui().apiKullaniciNo, ui().apiKullaniciAdi, ui().apiSifre, ui().orginator,
                      ui().apiSunucu, ui().apiYolu, ui().randevuKayitMesaji,
                      ui().randevuIptalMesaji, ui().smsGonderilsin, ui().sBitBtn4});
    connect(ui().sBitBtn4, &QPushButton::clicked, this, [this] {
        if (m_workflow.save(read()))
            load();
    });
    load();
}

void SmsSettingsTab::load()
{
    // Each widget must map to the same SmsSettings field here and in read(), or a save would move
    // a text into another field.
    const SmsSettings settings = m_workflow.load();
    ui().apiKullaniciNo->setText(settings.API_KUL_NO);
    ui().apiKullaniciAdi->setText(settings.API_KUL_ADI);
    ui().apiSifre->setText(settings.API_SIFRE);
    ui().orginator->setText(settings.ORGINATOR);
    ui().apiSunucu->setText(settings.API_SUNUCU);
    ui().apiYolu->setText(settings.API_YOLU);
    ui().randevuKayitMesaji->setText(settings.SMS_RANDEVU_KAYIT);
    ui().randevuIptalMesaji->setText(settings.SMS_RANDEVU_YAKLASTI);
    ui().smsGonderilsin->setChecked(settings.AKTIFLIK);
}

SmsSettings SmsSettingsTab::read() const
{
    SmsSettings settings;
    settings.API_KUL_NO = ui().apiKullaniciNo->text();
    settings.API_KUL_ADI = ui().apiKullaniciAdi->text();
    settings.API_SIFRE = ui().apiSifre->text();
    settings.ORGINATOR = ui().orginator->text();
    settings.API_SUNUCU = ui().apiSunucu->text();
    settings.API_YOLU = ui().apiYolu->text();
    settings.SMS_RANDEVU_KAYIT = ui().randevuKayitMesaji->text();
    settings.SMS_RANDEVU_YAKLASTI = ui().randevuIptalMesaji->text();
    settings.AKTIFLIK = ui().smsGonderilsin->isChecked();
    return settings;
}
