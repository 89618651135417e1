#pragma once

#include <QTabWidget>

class AttachmentPanel;

// The "BELGE/RESİM" examination tab: the pictures and the documents of the visit.
class AttachmentsTab : public QTabWidget
{
    Q_OBJECT

public:
    explicit AttachmentsTab(QWidget *parent = nullptr);

    AttachmentPanel *pictures() const { return m_pictures; }
    AttachmentPanel *documents() const { return m_documents; }

private:
    AttachmentPanel *m_pictures;
    AttachmentPanel *m_documents;
};
