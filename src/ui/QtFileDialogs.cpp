#include "QtFileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

namespace {
QWidget *parentFor(QWidget *parent)
{
    return parent ? parent : QApplication::activeWindow();
}
} // namespace

QString QtFileDialogs::openFile(const QString &title, const QString &filter)
{
    return QFileDialog::getOpenFileName(parentFor(m_parent), title, QString(), filter);
}

QString QtFileDialogs::saveFile(const QString &title, const QString &proposedName,
                                const QString &filter)
{
    // A bare proposed name starts in the user's home folder, not wherever the program started.
    const QString start =
        QDir::isRelativePath(proposedName) ? QDir::home().filePath(proposedName) : proposedName;
    return QFileDialog::getSaveFileName(parentFor(m_parent), title, start, filter);
}
