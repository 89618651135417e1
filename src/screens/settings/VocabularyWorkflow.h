#pragma once

#include "db/VocabularyRepository.h"

class ClinicContext;

// One prescription vocabulary of the definitions tab: adding, renaming in place and deleting
// phrases. No phrase is listed twice.
class VocabularyWorkflow
{
public:
    using Kind = VocabularyRepository::Kind;
    using Entry = VocabularyRepository::Entry;

    VocabularyWorkflow(ClinicContext &ctx, Kind kind)
        : m_ctx(ctx)
        , m_kind(kind)
    {
    }

    Kind kind() const { return m_kind; }
    // Every phrase in table order; empty, after a message, when the database fails.
    QList<Entry> entries() const;
    // sBitBtn5 / sBitBtn6: true when added. The caller empties the box either way.
    bool add(const QString &text);
    // An edit in the grid: true when stored.
    bool rename(qint64 kimlik, const QString &text);
    // ADET TANIMI SİL / KULLANIM ŞEKLİ TANIMI SİL.
    void remove(qint64 kimlik);

private:
    bool acceptable(const QString &text, qint64 exceptKimlik) const;
    VocabularyRepository repository() const;

    ClinicContext &m_ctx;
    Kind m_kind;
};
