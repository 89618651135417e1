#pragma once

#include "core/Prompter.h"

class QWidget;

// Prompter on real message boxes. Questions answer Yes/No with a question icon.
class MessageBoxPrompter final : public Prompter
{
public:
    explicit MessageBoxPrompter(QWidget *parent = nullptr)
        : m_parent(parent)
    {
    }

    void inform(const QString &text, const QString &title) override;
    void warn(const QString &text, const QString &title) override;
    bool ask(const QString &text, const QString &title) override;

private:
    QWidget *m_parent;
};
