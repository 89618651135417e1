#pragma once

#include <QString>

// The desktop's "open" action for files and addresses.
class Shell
{
public:
    virtual ~Shell() = default;
    // False when nothing could open it.
    virtual bool open(const QString &fileOrUrl) = 0;
};
