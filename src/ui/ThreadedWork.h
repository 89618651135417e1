#pragma once

#include "core/BackgroundWork.h"

class QWidget;

// Runs the work on a thread of its own while a progress box keeps the window painted and
// answering; the user cannot start anything else meanwhile.
class ThreadedWork : public BackgroundWork
{
public:
    void run(const Job &job) override;
};
