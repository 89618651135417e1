#pragma once

#include <QString>

#include <stdexcept>

// A database operation that failed; message() is ready to be shown to the user.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString &message, bool busy = false)
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_busy(busy)
    {
    }
    const QString &message() const { return m_message; }
    // The file was locked by another workstation's write for longer than the wait allowed.
    bool isBusy() const { return m_busy; }

private:
    QString m_message;
    bool m_busy;
};
