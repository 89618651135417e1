#pragma once

#include "db/DatabaseLocation.h"

#include <QString>

// The backup of a clinic database on a PostgreSQL server: a dump in pg_dump's custom format
// (one consistent snapshot, taken while others go on writing), which pg_restore reads back.
// The password reaches the tools through their environment, never their command line.
namespace ServerDump {

// Writes the dump of the location's database to file; throws DatabaseError with the tool's
// own words when it fails.
void write(const DatabaseLocation &location, const QString &file);
// Throws DatabaseError unless pg_restore reads the dump's whole table of contents.
void check(const QString &file);

} // namespace ServerDump
