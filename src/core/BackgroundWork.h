#pragma once

#include <QString>

#include <functional>

// Long work (a backup, a check of the whole database) as the workflows see it: it runs away
// from the window's thread while the user sees what is going on, and run() returns when it is
// done, passing on whatever the work threw. The work opens its own database connection.
class BackgroundWork
{
public:
    struct Job
    {
        QString label;                  // what the user is told is going on
        std::function<void()> work;     // runs on another thread
        std::function<int()> percent;   // how far it is (0..100), asked now and then; may be empty
        std::function<QString()> stage; // what it does now, in place of label; may be empty
    };

    virtual ~BackgroundWork() = default;
    virtual void run(const Job &job) = 0;
};
