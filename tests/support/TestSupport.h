// What the tests of every layer share.
#pragma once

#include <QString>

#include <iosfwd>

// Lets GoogleTest show texts when an expectation fails.
void PrintTo(const QString& text, std::ostream* out);

namespace zun::test {

// The absolute path of a file of the project, such as "tests/fixtures/hello.amf".
QString sourcePath(const QString& relativePath);

// Empty when the file cannot be read.
QByteArray readFile(const QString& path);

} // namespace zun::test
