#include "support/TestSupport.h"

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

} // namespace zun::test
