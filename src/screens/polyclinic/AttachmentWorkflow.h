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
    QString folderName;
    QString chooseTitle;
    QString emptyFile;
    QString emptyName;
    QString deleteQuestion;
    QString deleteAction;
    const char *chooseCode;
    const char *saveCode;
    const char *nameFilterCode;
    const char *allCode;
    const char *dateFilterCode;
    const char *openCode;

    static const AttachmentKind Images;
    static const AttachmentKind Documents;
};

// Attaching files to the examination in progress: the chosen file is copied into the clinic
// folder in use (so every workstation reaches it) under the typed name, the copy is recorded,
// opened with the desktop's application, and deleted with its record.
class AttachmentWorkflow
{
public:
    // A chosen file and its copy, waiting for "KAYDET".
    using Copy = AttachmentFiles::Copy;

    AttachmentWorkflow(ClinicContext &context, const ExaminationState &state,
                       const AttachmentKind &kind);

    // The kind's folder in the clinic folder in use.
    QString folder() const;

    // The checks, the file dialog and the copy; none when stopped or failed (the user was told
    // why). A name already taken in the folder gets a number; the user is told the name used.
    std::optional<Copy> choose(const QString &typedName);
    // Records the copy for the examination; true when recorded and the user was told so.
    bool save(const QString &typedName, const QString &note, const std::optional<Copy> &copy);
    // Asks, then deletes the file and its record (the record also when the file could not be
    // deleted, saying so). True when the record was deleted.
    bool remove(qint64 no, const QString &file);
    void open(const QString &file);

private:
    ClinicContext &m_context;
    const ExaminationState &m_state;
    const AttachmentKind &m_kind;
};
