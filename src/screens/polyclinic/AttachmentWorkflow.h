#pragma once

#include "core/AttachmentFiles.h"
#include "db/AttachmentRepository.h"

#include <optional>

class ClinicContext;
struct ExaminationState;

// What sets the examination's images apart from its documents: the table, the folder and the
// texts. The two tabs share everything else.
struct AttachmentKind
{
    AttachmentRepository::Table table;
    AttachmentFiles::Folder folder;
    QString chooseTitle;
    QString emptyFile;
    QString emptyName;
    QString deleteQuestion;
    QString deleteAction;
    const char *saveCode;
    const char *nameFilterCode;
    const char *allCode;
    const char *dateFilterCode;
    const char *openCode;

    static const AttachmentKind Images;
    static const AttachmentKind Documents;
};

// Attaching files to the examination in progress: the chosen file is copied into the clinic
// folder in use (so every workstation reaches it) under the typed name as its record is saved,
// opened with the desktop's application, and deleted with the last record naming it.
class AttachmentWorkflow
{
public:
    AttachmentWorkflow(ClinicContext &context, const ExaminationState &state,
                       const AttachmentKind &kind);

    // The kind's folder in the clinic folder in use.
    QString folder() const;

    // The checks and the file dialog: the chosen file, waiting for "KAYDET"; none when stopped
    // (the user was told why). Nothing is copied yet.
    std::optional<QString> choose(const QString &typedName);
    // Copies the chosen file and records it for the examination, both or neither; true when
    // recorded and the user was told so. A name already taken in the folder gets a number; the
    // user is told the name used.
    bool save(const QString &typedName, const QString &note, const std::optional<QString> &chosen);
    // Asks, then deletes the record and its file (the file only when it is the record's alone
    // in the clinic's attachment folders; the user is told what became of it). True when the
    // record was deleted.
    bool remove(qint64 no, const QString &stored);
    // Opens the file a record's stored path names.
    void open(const QString &stored);

private:
    ClinicContext &m_context;
    const ExaminationState &m_state;
    const AttachmentKind &m_kind;
};
