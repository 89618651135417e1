#include "MessageBoxPrompter.h"

#include <QApplication>
#include <QMessageBox>

namespace {
QWidget *parentFor(QWidget *parent)
{
    return parent ? parent : QApplication::activeWindow();
}

// The program's texts break lines with "\r\n"; a label wants "\n" alone.
QString shown(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
} // namespace

void MessageBoxPrompter::inform(const QString &text, const QString &title)
{
    QMessageBox::information(parentFor(m_parent), title, shown(text));
}

void MessageBoxPrompter::warn(const QString &text, const QString &title)
{
    QMessageBox::warning(parentFor(m_parent), title, shown(text));
}

bool MessageBoxPrompter::ask(const QString &text, const QString &title)
{
    return QMessageBox::question(parentFor(m_parent), title, shown(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
