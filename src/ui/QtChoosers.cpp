/*
 * Opens Qt's standard colour and file dialogs, each on the given parent or, if there is none, on
 * the active window. On cancel the Qt calls give an invalid colour or an empty file name, which is
 * passed on unchanged.
 */
#include "QtChoosers.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>

namespace {
QWidget *parentFor(QWidget *parent)
{
    return parent ? parent : QApplication::activeWindow();
}
} // namespace

QColor QtChoosers::chooseColour(const QColor &initial, const QString &title)
{
    return QColorDialog::getColor(initial, parentFor(m_parent), title);
}

QString QtChoosers::openFile(const QString &title, const QString &filter)
{
    // An empty start folder leaves the choice of starting folder to the dialog.
    return QFileDialog::getOpenFileName(parentFor(m_parent), title, QString(), filter);
}

QString QtChoosers::saveFile(const QString &title, const QString &proposedName,
                             const QString &filter)
{
    // A bare proposed name starts in the user's home folder, not wherever the program started.
    const QString start =
        QDir::isRelativePath(proposedName) ? QDir::home().filePath(proposedName) : proposedName;
    return QFileDialog::getSaveFileName(parentFor(m_parent), title, start, filter);
}
