/*
 * Builds one attachment tab's widgets from a table of object names and a table of captions, so the
 * picture and document tabs share one layout and differ only in those tables and in whether a
 * preview label is made. The widgets are handed out through accessors for AttachmentCommands to
 * connect. The panel itself handles only two things: it turns clicks and keys on the choose area
 * into chooseRequested, and it draws a given preview image into its fixed label.
 */
#include "AttachmentPanel.h"

#include "ui/InputRules.h"
#include "ui/TypedDateTimeEdit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

// These become the widgets' object names, in the field order of Names: name box, note, choose box,
// path label, save button, grid, filter box, date picker, filter button and all button.
const AttachmentPanel::Names AttachmentPanel::PictureNames{
    "Edit1",   "Memo11", "Edit2",           "Label31",  "BitBtn1",
    "DBGrid5", "Edit15", "DateTimePicker9", "BitBtn15", "BitBtn14"};
// The fields are, in order, the name label, the note label, the choose label, the hint under the
// grid, the all button, the four column titles, and whether to make a preview. Only pictures set
// preview.
const AttachmentPanel::Captions AttachmentPanel::PictureCaptions{
    QStringLiteral("Resim Adı :"),
    QStringLiteral("Resim\nNotu"),
    QStringLiteral("RESIM SEÇ"),
    QStringLiteral("NOT : Çift Tıklayarak Resmi Açabilirsiniz."),
    QStringLiteral("Tüm\nResimler"),
    {QStringLiteral("TARİH"), QStringLiteral("RESIM ADI"), QStringLiteral("RESIM NOTU"),
     QStringLiteral("RESIM KONUMU")},
    true};
const AttachmentPanel::Names AttachmentPanel::DocumentNames{
    "Edit3",   "Memo10", "Edit4",           "Label6",  "BitBtn2",
    "DBGrid3", "Edit5",  "DateTimePicker3", "BitBtn4", "BitBtn3"};
// Preview is false here, so m_preview stays null and every preview call on the document panel does
// nothing.
const AttachmentPanel::Captions AttachmentPanel::DocumentCaptions{
    QStringLiteral("Belge Adı :"),
    QStringLiteral("Belge\nNotu"),
    QStringLiteral("BELGE SEÇ"),
    QStringLiteral("NOT : Çift Tıklayarak Belgeyi Açabilirsiniz."),
    QStringLiteral("Tüm\nBelgeler"),
    {QStringLiteral("TARİH"), QStringLiteral("BELGE ADI"), QStringLiteral("BELGE NOTU"),
     QStringLiteral("BELGE KONUMU")},
    false};

namespace {
// Returning the widget lets the name be set inside the member initializer list.
template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
} // namespace

// The members are initialised in their declaration order, which this list follows. Every widget is
// parented to the panel, which deletes them.
AttachmentPanel::AttachmentPanel(const Names &names, const Captions &captions, QWidget *parent)
    : QWidget(parent)
    , m_nameEdit(named(new QLineEdit(this), names.nameEdit))
    , m_noteMemo(named(new QPlainTextEdit(this), names.noteMemo))
    , m_chooseEdit(named(new QLineEdit(this), names.chooseEdit))
    , m_pathLabel(named(new QLabel(this), names.pathLabel))
    , m_saveButton(named(new QPushButton(QStringLiteral("KAYDET"), this), names.saveButton))
    , m_grid(named(new QTableView(this), names.grid))
    , m_filterEdit(named(new QLineEdit(this), names.filterEdit))
    , m_datePicker(named(new DateEdit(this), names.datePicker))
    , m_filterButton(named(new QPushButton(QStringLiteral("Filtrele"), this), names.filterButton))
    , m_allButton(named(new QPushButton(captions.all, this), names.allButton))
{
    m_columnTitles = captions.columns;
    // The choose box is read-only because its text comes only from the file dialog; clicks and
    // keys on it open that dialog through the event filter.
    m_chooseEdit->setReadOnly(true);
    m_pathLabel->hide();
    // With tab changing focus, Tab moves on from the note instead of being typed into it.
    m_noteMemo->setTabChangesFocus(true);
    m_noteMemo->setMaximumHeight(70);
    InputRules::limitText(m_noteMemo);
    m_datePicker->setAccessibleName(QStringLiteral("Tarih"));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);

    // The group box acts as one large button: the filter below sees its clicks as well as the line
    // edit's.
    auto *chooseBox = new QGroupBox(this);
    m_chooseArea = chooseBox;
    chooseBox->setCursor(Qt::PointingHandCursor);
    chooseBox->setToolTip(QStringLiteral("Dosya seçmek için tıklayınız"));
    chooseBox->installEventFilter(this);
    m_chooseEdit->installEventFilter(this);
    auto *chooseLayout = new QHBoxLayout(chooseBox);
    chooseLayout->addWidget(new QLabel(captions.choose, chooseBox));
    chooseLayout->addWidget(m_chooseEdit, 1);

    auto *entry = new QFormLayout;
    entry->addRow(captions.name, m_nameEdit);
    entry->addRow(captions.note, m_noteMemo);
    entry->addRow(chooseBox);
    auto *saveRow = new QHBoxLayout;
    saveRow->addStretch();
    saveRow->addWidget(m_saveButton);
    entry->addRow(saveRow);

    auto *filterRow = new QHBoxLayout;
    // The filter row reuses the name caption, since the filter matches on names.
    filterRow->addWidget(new QLabel(captions.name, this));
    filterRow->addWidget(m_filterEdit, 1);
    filterRow->addWidget(m_datePicker);
    filterRow->addWidget(m_filterButton);
    filterRow->addWidget(m_allButton);

    auto *layout = new QVBoxLayout(this);
    if (captions.preview) {
        m_preview = new QLabel(this);
        m_preview->setObjectName(QStringLiteral("onizleme"));
        // The label's fixed 220 by 165 size includes its frame, so previewSize, taken from
        // contentsRect, is slightly smaller.
        m_preview->setFixedSize(220, 165);
        m_preview->setAlignment(Qt::AlignCenter);
        m_preview->setFrameShape(QFrame::StyledPanel);
        auto *top = new QHBoxLayout;
        top->addLayout(entry, 1);
        top->addWidget(m_preview, 0, Qt::AlignTop);
        layout->addLayout(top);
        // The label starts with the "no preview" text until a picture arrives.
        showPreview(QImage());
    } else {
        layout->addLayout(entry);
    }
    layout->addLayout(filterRow);
    layout->addWidget(m_grid, 1);
    layout->addWidget(new QLabel(captions.hint, this));
    layout->addWidget(m_pathLabel);
}

QSize AttachmentPanel::previewSize() const
{
    // The size is empty exactly when no preview label was made.
    return m_preview ? m_preview->contentsRect().size() : QSize();
}

void AttachmentPanel::showPreview(const QImage &picture)
{
    if (!m_preview)
        return;
    // A null image clears any previous pixmap before setting the text, so a stale picture never
    // stays behind the message.
    if (picture.isNull()) {
        m_preview->setPixmap(QPixmap());
        m_preview->setText(QStringLiteral("Önizleme yok"));
        return;
    }
    // The picture is scaled again here with smoothing. This also fits a picture that was read for
    // a size the label no longer has.
    m_preview->setPixmap(QPixmap::fromImage(
        picture.scaled(previewSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

bool AttachmentPanel::eventFilter(QObject *watched, QEvent *event)
{
    // A click is a left-button release on either watched widget; keys count only on the line edit,
    // the part that takes focus.
    const bool click = event->type() == QEvent::MouseButtonRelease &&
                       static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    const bool key = watched == m_chooseEdit && event->type() == QEvent::KeyPress &&
                     QList<int>{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}.contains(
                         static_cast<QKeyEvent *>(event)->key());
    if ((watched == m_chooseArea || watched == m_chooseEdit) && (click || key)) {
        emit chooseRequested();
        // Returning true consumes the event, so the read-only edit does not also process the click
        // or key.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
