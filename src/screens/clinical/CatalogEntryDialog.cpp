/*
 * Base for two-field entry dialogs: a subclass decides in store whether the texts are valid and
 * kept, and in afterAdding what follows. save runs store first, and only when it returns true does
 * it emit added and call afterAdding. A refused entry therefore leaves both texts and the dialog
 * as they were.
 */
#include "CatalogEntryDialog.h"

#include "ui_CatalogEntryDialog.h"

#include "screens/clinical/CatalogSearchScreen.h"
#include "ui/ScreenLauncher.h"

CatalogEntryDialog::CatalogEntryDialog(const QString &title, const QString &firstLabel,
                                       const QString &secondLabel, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_ui(std::make_unique<Ui::CatalogEntryDialog>())
{
    m_ui->setupUi(this);
    setWindowTitle(title);
    m_ui->label_5->setText(firstLabel);
    m_ui->label_6->setText(secondLabel);
    connect(m_ui->sBitBtn1, &QPushButton::clicked, this, &CatalogEntryDialog::save);
    connect(m_ui->sBitBtn2, &QPushButton::clicked, this, &QWidget::close);
    // qOverload<> selects the setFocus that takes no argument.
    connect(m_ui->sEdit1, &QLineEdit::returnPressed, m_ui->sEdit2, qOverload<>(&QWidget::setFocus));
    connect(m_ui->sEdit2, &QLineEdit::returnPressed, this, &CatalogEntryDialog::save);
    ScreenLauncher::scaleToScreen(this, CatalogSearchScreen::CatalogScreens);
}

CatalogEntryDialog::~CatalogEntryDialog() = default;

void CatalogEntryDialog::empty()
{
    m_ui->sEdit1->clear();
    m_ui->sEdit2->clear();
    m_ui->sEdit1->setFocus();
}

void CatalogEntryDialog::save()
{
    if (!store(m_ui->sEdit1->text(), m_ui->sEdit2->text()))
        return;
    emit added();
    afterAdding();
}
