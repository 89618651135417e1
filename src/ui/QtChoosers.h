/*
 * Choosers implementation that keeps the widget given at construction, null by default, in
 * m_parent for its colour, open-file and save-file overrides.
 */
#pragma once

#include "core/Choosers.h"

class QWidget;

class QtChoosers final : public Choosers
{
public:
    explicit QtChoosers(QWidget *parent = nullptr)
        : m_parent(parent)
    {
    }

    QColor chooseColour(const QColor &initial, const QString &title) override;
    QString openFile(const QString &title, const QString &filter) override;
    QString saveFile(const QString &title, const QString &proposedName,
                     const QString &filter) override;

private:
    QWidget *m_parent;
};
