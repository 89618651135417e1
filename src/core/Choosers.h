#pragma once

#include <QColor>
#include <QString>

// The file and colour choosers as the screens and workflows see them. An empty name or an
// invalid colour means the user cancelled.
class Choosers
{
public:
    virtual ~Choosers() = default;
    virtual QColor chooseColour(const QColor &initial, const QString &title) = 0;
    virtual QString openFile(const QString &title, const QString &filter) = 0;
    virtual QString saveFile(const QString &title, const QString &proposedName,
                             const QString &filter) = 0;
};
