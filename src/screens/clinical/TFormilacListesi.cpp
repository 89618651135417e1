/*
 * Configures the shared catalogue search screen for drugs, with the Turkish captions below. A
 * picked row's name is sent on as drugPicked. The add button opens the drug entry dialog and
 * relists the catalogue after an addition.
 */
#include "TFormilacListesi.h"

#include "screens/clinical/TFormYeniilacEkleme.h"
#include "ui/ScreenLauncher.h"

namespace {

const CatalogSearchScreen::Texts texts{
    QStringLiteral("İLAÇ LİSTESİ"),
    QStringLiteral("İlaç Adı :"),
    QStringLiteral("Etken Madde :"),
    QStringLiteral("Sık Kullanılan İlaçlar"),
    QStringLiteral("Tüm İlaçlar"),
    QStringLiteral("İlacı reçeteye eklemek için satırına çift tıklayınız."),
    QStringLiteral("YENİ İLAÇ EKLE"),
    {QStringLiteral("İLAÇ ADI"), QStringLiteral("ETKEN MADDE"), QStringLiteral("FAVORİ")}};

} // namespace

TFormilacListesi::TFormilacListesi(ClinicContext &context, QWidget *parent)
    : CatalogSearchScreen(context, CatalogRepository::Drugs, texts, parent)
{
    setObjectName(QStringLiteral("TFormilacListesi"));
}

// The second value is ignored; only the drug name is emitted.
void TFormilacListesi::pick(const QString &name, const QString &)
{
    emit drugPicked(name);
}

void TFormilacListesi::openAddDialog()
{
    auto *dialog = new TFormYeniilacEkleme(context());
    // The catalogue is relisted on each added signal, so the new drug shows in the list.
    connect(dialog, &CatalogEntryDialog::added, this, &CatalogSearchScreen::relist);
    ScreenLauncher::open(dialog, this, ScreenLauncher::Show::Centered);
}
