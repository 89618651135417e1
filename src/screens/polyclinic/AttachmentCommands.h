#pragma once

#include "db/AttachmentRepository.h"
#include "screens/polyclinic/AttachmentWorkflow.h"

#include <QObject>

class AttachmentListModel;
class AttachmentPanel;
class ClinicContext;
struct ExaminationState;

// One attachment tab at work: its list of the called examination's files (or all of the
// patient's), the name and date filters, choosing and saving a file, opening and deleting one,
// and the preview of the selected picture, read away from the window's thread.
class AttachmentCommands : public QObject
{
    Q_OBJECT

public:
    AttachmentCommands(ClinicContext &context, const ExaminationState &state,
                       const AttachmentKind &kind, AttachmentPanel *panel);

    // Lists the called examination's files (none when nobody is called) and forgets a file
    // chosen but not saved.
    void showCalled();

private:
    void list(const char *errorCode, const QString &namePart = QString(),
              const std::optional<QDate> &day = std::nullopt);
    void choose();
    void save();
    void removeCurrent();
    void openRow(int row);
    QString storedPathOf(int row) const;
    void showPreview();

    ClinicContext &m_context;
    const ExaminationState &m_state;
    const AttachmentKind &m_kind;
    AttachmentPanel *m_panel;
    AttachmentListModel *m_model;
    AttachmentRepository::Scope m_scope;
    std::optional<QString> m_chosen; // the file chosen, copied when saved
    int m_previewRequest = 0;
};
