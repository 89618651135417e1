#pragma once

#include "core/Prompter.h"

#include <QStringList>

// Answers every question Yes, as a user who goes on with each action. Keeps the warnings, which
// in an unattended run mean that an action failed, and the last text shown, which says why an
// action stopped.
class AnsweringPrompter final : public Prompter
{
public:
    void inform(const QString &text, const QString &) override { last = text; }
    void warn(const QString &text, const QString &) override
    {
        last = text;
        warnings << text;
    }
    bool ask(const QString &text, const QString &) override
    {
        last = text;
        return true;
    }

    QStringList warnings;
    QString last;
};
