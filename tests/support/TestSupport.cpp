/*
 * Prints Qt strings in quotes for GoogleTest, resolves paths against the source folder and reads
 * whole files, with unreadable ones coming back empty.
 */
#include "support/TestSupport.h"

#include <QFile>

#include <ostream>

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace zun::test {

QString sourcePath(const QString& relativePath)
{
    return ZUNARI_SOURCE_DIR "/" + relativePath;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace zun::test
