#pragma once

#include <QString>

// File choosers as the workflows see them. An empty result means the user cancelled.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    virtual QString openFile(const QString &title, const QString &filter) = 0;
    virtual QString saveFile(const QString &title, const QString &proposedName,
                             const QString &filter) = 0;
};
