#include "MessageBoxPrompter.h"

#include <QApplication>
#include <QMessageBox>

namespace {
QWidget *parentFor(QWidget *parent)
{
    return parent ? parent : QApplication::activeWindow();
}
} // namespace

void MessageBoxPrompter::inform(const QString &text, const QString &title)
{
    QMessageBox::information(parentFor(m_parent), title, text);
}

void MessageBoxPrompter::warn(const QString &text, const QString &title)
{
    QMessageBox::warning(parentFor(m_parent), title, text);
}

bool MessageBoxPrompter::ask(const QString &text, const QString &title)
{
    return QMessageBox::question(parentFor(m_parent), title, text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
