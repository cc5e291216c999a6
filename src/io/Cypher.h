// The codings behind sys.cypher. Stored hashes depend on the exact way in which each of them turns a text into bytes,
// and no two do it alike.
#pragma once

#include <QString>

namespace zun::Cypher {

// Encodes the low byte of each UTF-16 unit, in lines of 76 characters.
QString base64Encode(const QString& text);

// Reads the decoded bytes as UTF-8. Skips what is not of the alphabet, and raises an Error for a cut last group.
QString base64Decode(const QString& text);

// The Base64 form of the hexadecimal MD5 digest.
QString base64Digest(const QString& text);

// The keyed one-way hash: at least ten characters from "A" to "z".
QString encrypt(const QString& data, const QString& key);

} // namespace zun::Cypher
