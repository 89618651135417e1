#pragma once

#include <QString>
#include <QStringView>

// The digest the clinic stores instead of a login code: MD5 over the text with one byte
// position per 16-bit character, written as 32 lowercase hexadecimal characters. For texts
// whose characters are all below 256 (every keypad code) it is the standard MD5 of the text's
// Latin-1 bytes. A character at or above 256 spills its high byte into the next position,
// as the stored digests of earlier installations were made that way.
namespace Digest {

QString of(QStringView text);

} // namespace Digest
