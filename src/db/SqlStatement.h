#pragma once

#include <QString>
#include <QVariantList>

// One SELECT with its positional ('?') parameters, not yet run: a list model runs it page by
// page.
struct SqlStatement
{
    QString sql;
    QVariantList params;
};
