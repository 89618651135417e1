#pragma once

#include "core/BackgroundWork.h"
#include "core/Choosers.h"
#include "core/Shell.h"

#include <QStringList>

// Choosers that return the names and colours a test queued (an empty name or an invalid
// colour is a cancel) and record what they were asked.
class ScriptedChoosers final : public Choosers
{
public:
    QColor chooseColour(const QColor &initial, const QString &title) override
    {
        asked << title + u'|' + initial.name();
        return colours.isEmpty() ? QColor() : colours.takeFirst();
    }
    QString openFile(const QString &title, const QString &filter) override
    {
        asked << title + u'|' + filter;
        return next();
    }
    QString saveFile(const QString &title, const QString &proposedName,
                     const QString &filter) override
    {
        asked << title + u'|' + proposedName + u'|' + filter;
        return next();
    }

    QStringList answers;
    QList<QColor> colours;
    QStringList asked;

private:
    QString next() { return answers.isEmpty() ? QString() : answers.takeFirst(); }
};

// A shell that records what it was asked to open.
class RecordingShell final : public Shell
{
public:
    bool open(const QString &fileOrUrl) override
    {
        opened << fileOrUrl;
        return succeed;
    }

    QStringList opened;
    bool succeed = true;
};

// Long work run at once on the test's thread.
class InlineWork final : public BackgroundWork
{
public:
    void run(const Job &job) override { job.work(); }
};
