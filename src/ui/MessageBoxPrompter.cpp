#include "MessageBoxPrompter.h"

#include <QApplication>
#include <QMessageBox>

namespace {
// The program's texts break lines with "\r\n"; a label wants "\n" alone.
QString shown(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QMessageBox::StandardButton showBox(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                    const QString &text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, shown(text), buttons,
                    parent ? parent : QApplication::activeWindow());
    // The main menu stays on top of everything; a box with no window to sit on must too.
    if (!box.parentWidget())
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

void MessageBoxPrompter::inform(const QString &text, const QString &title)
{
    showBox(m_parent, QMessageBox::Information, title, text, QMessageBox::Ok);
}

void MessageBoxPrompter::warn(const QString &text, const QString &title)
{
    showBox(m_parent, QMessageBox::Warning, title, text, QMessageBox::Ok);
}

bool MessageBoxPrompter::ask(const QString &text, const QString &title)
{
    return showBox(m_parent, QMessageBox::Question, title, text,
                   QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
