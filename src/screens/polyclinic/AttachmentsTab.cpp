/*
 * Holds the picture and document panels as the two pages of one tab widget; each is built from its
 * own name and caption tables and owned by the tab widget.
 */
#include "AttachmentsTab.h"

#include "screens/polyclinic/AttachmentPanel.h"

AttachmentsTab::AttachmentsTab(QWidget *parent)
    : QTabWidget(parent)
    , m_pictures(new AttachmentPanel(AttachmentPanel::PictureNames,
                                     AttachmentPanel::PictureCaptions, this))
    , m_documents(new AttachmentPanel(AttachmentPanel::DocumentNames,
                                      AttachmentPanel::DocumentCaptions, this))
{
    addTab(m_pictures, QStringLiteral("Resimler"));
    addTab(m_documents, QStringLiteral("Belgeler   "));
}
