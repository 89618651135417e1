#include "QtFileDialogs.h"

#include <QApplication>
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
    return QFileDialog::getSaveFileName(parentFor(m_parent), title, proposedName, filter);
}
