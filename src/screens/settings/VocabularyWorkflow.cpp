/*
 * Adds, renames and removes the phrases of one vocabulary kind. Each operation builds a new
 * VocabularyRepository for m_kind. Add and rename trim the text, check it with acceptable(), then
 * write it. A DatabaseError is caught here and shown as a warning, and the operation returns
 * false.
 */
#include "VocabularyWorkflow.h"

#include "core/Prompter.h"
#include "db/ClinicContext.h"

namespace {
QString failedText(const DatabaseError &error)
{
    return QStringLiteral("Tanım kaydedilemedi: ") + error.message();
}
} // namespace

VocabularyRepository VocabularyWorkflow::repository() const
{
    // A new repository object is made for each call; the workflow caches no entries.
    return VocabularyRepository(m_ctx.db(), m_kind);
}

QList<VocabularyWorkflow::Entry> VocabularyWorkflow::entries() const
{
    try {
        return repository().all();
    } catch (const DatabaseError &error) {
        m_ctx.prompter().warn(QStringLiteral("Tanımlar okunamadı: ") + error.message());
        return {};
    }
}

// Empty and repeated phrases are refused; throws DatabaseError.
bool VocabularyWorkflow::acceptable(const QString &text, qint64 exceptKimlik) const
{
    // Callers trim the text first, so a phrase of only spaces counts as empty.
    if (text.isEmpty()) {
        m_ctx.prompter().warn(m_kind == Kind::Quantity
                                  ? QStringLiteral("ADET TANIM BOŞ OLAMAZ.")
                                  : QStringLiteral("KULLANIM ŞEKLİ TANIM BOŞ OLAMAZ."));
        return false;
    }
    // The row being renamed is passed as exceptKimlik, so it is not counted as a duplicate of
    // itself.
    if (repository().contains(text, exceptKimlik)) {
        m_ctx.prompter().warn(QStringLiteral("Aynısından zaten var. Tekrar kaydedemezsiniz."));
        return false;
    }
    return true;
}

bool VocabularyWorkflow::add(const QString &text)
{
    const QString phrase = text.trimmed();
    try {
        // 0 is passed as the kimlik to skip when adding.
        if (!acceptable(phrase, 0))
            return false;
        repository().add(phrase);
    } catch (const DatabaseError &error) {
        m_ctx.prompter().warn(failedText(error));
        return false;
    }
    return true;
}

bool VocabularyWorkflow::rename(qint64 kimlik, const QString &text)
{
    const QString phrase = text.trimmed();
    try {
        if (!acceptable(phrase, kimlik))
            return false;
        // The repository's own result is returned. A false result here gives no message, and the
        // model keeps the old phrase.
        return repository().rename(kimlik, phrase);
    } catch (const DatabaseError &error) {
        m_ctx.prompter().warn(failedText(error));
        return false;
    }
}

void VocabularyWorkflow::remove(qint64 kimlik)
{
    try {
        repository().remove(kimlik);
    } catch (const DatabaseError &error) {
        // A failed removal is only reported. The panel reloads the grid afterwards either way.
        m_ctx.prompter().warn(QStringLiteral("Tanım silinemedi: ") + error.message());
    }
}
