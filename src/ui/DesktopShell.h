/*
 * A Shell that hands files and URLs to the desktop.
 */
#pragma once

#include "core/Shell.h"

class DesktopShell final : public Shell
{
public:
    bool open(const QString &fileOrUrl) override;
};
