/*
 * FileDialogs implementation holding the widget given at construction for its open and save
 * dialogs, which fall back to the active window when it is null.
 */
#pragma once

#include "core/FileDialogs.h"

class QWidget;

class QtFileDialogs final : public FileDialogs
{
public:
    explicit QtFileDialogs(QWidget *parent = nullptr)
        : m_parent(parent)
    {
    }

    QString openFile(const QString &title, const QString &filter) override;
    QString saveFile(const QString &title, const QString &proposedName,
                     const QString &filter) override;

private:
    QWidget *m_parent;
};
