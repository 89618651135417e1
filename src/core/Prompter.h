#pragma once

#include <QString>

// Message boxes as the workflows see them. Questions are Yes/No with a question icon.
class Prompter
{
public:
    static inline const QString DefaultTitle = QStringLiteral("KORVELA");

    virtual ~Prompter() = default;
    virtual void inform(const QString &text, const QString &title = DefaultTitle) = 0;
    virtual void warn(const QString &text, const QString &title = DefaultTitle) = 0;
    virtual bool ask(const QString &text, const QString &title = DefaultTitle) = 0;
};
