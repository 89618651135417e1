/*
 * The diagnosis search screen, built on the shared catalogue search screen with the diagnosis
 * catalogue and its texts. A picked row is attached to the examination in progress through
 * DiagnosisSearchWorkflow, and the screen signals when that succeeds. The add dialog stores a new
 * code, after which the list is queried again.
 */
#include "TFormICDTESHIS.h"

#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "screens/clinical/DiagnosisSearchWorkflow.h"
#include "screens/clinical/TFormYeniICDEkle.h"
#include "ui/ScreenLauncher.h"

namespace {

// Brace-initialised by position, so the order must follow the fields of
// CatalogSearchScreen::Texts. The last three strings are the column titles.
const CatalogSearchScreen::Texts texts{
    QStringLiteral("TEŞHİS ARAMA"),
    QStringLiteral("Teşhis Adı :"),
    QStringLiteral("ICD Kodu :"),
    QStringLiteral("Sık Kullanılan Teşhisler"),
    QStringLiteral("Tüm Teşhisler"),
    QStringLiteral("Teşhisi muayeneye eklemek için satırına çift tıklayınız."),
    QStringLiteral("YENİ ICD-10 EKLE"),
    {QStringLiteral("TEŞHİS ADI"), QStringLiteral("ICD KODU"), QStringLiteral("FAVORİ")}};

} // namespace

TFormICDTESHIS::TFormICDTESHIS(ClinicContext &context, const ExaminationState &state,
                               QWidget *parent)
    : CatalogSearchScreen(context, CatalogRepository::Diagnoses, texts, parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("TFormICDTESHIS"));
}

void TFormICDTESHIS::pick(const QString &name, const QString &detail)
{
    try {
        // attach takes the detail first and the name second, the reverse of pick's order. The
        // signal goes out only when attach returns true.
        if (DiagnosisSearchWorkflow(context(), m_state).attach(detail, name))
            emit diagnosisAttached();
    } catch (const DatabaseError &error) {
        // A database error becomes a warning, and the screen stays open.
        context().prompter().warn(QStringLiteral("Teşhis eklenemedi: %1").arg(error.message()));
    }
}

void TFormICDTESHIS::openAddDialog()
{
    auto *dialog = new TFormYeniICDEkle(context(), m_state);
    // Each code the dialog adds makes this screen relist, so the new code shows at once.
    connect(dialog, &CatalogEntryDialog::added, this, &CatalogSearchScreen::relist);
    ScreenLauncher::open(dialog, this, ScreenLauncher::Show::Centered);
}
