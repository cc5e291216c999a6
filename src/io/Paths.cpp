#include "io/Paths.h"

#include "Globals.h"
#include "parse/node/value/Values.h"
#include "run/Util.h"

namespace zun::IOUtil {
namespace {

// -1 when there is none. A "/" wins over a later backslash.
qsizetype lastSeparator(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash >= 0 ? slash : path.lastIndexOf(u'\\');
}

} // namespace

QString normPath(const QString& path, const QString& prefix, bool dos)
{
    const QString converted = dos ? QString(path).replace(u'/', u'\\') : unixPath(path);
    const qsizetype start = converted.indexOf(prefix);
    return start > 0 ? converted.sliced(start) : converted;
}

QString unixPath(const QString& path)
{
    return QString(path).replace("\\\\", "/").replace(u'\\', u'/');
}

QString pathConc(const QString& a, const QString& b)
{
    const QString tail = Util::trimStr(b);
    if (a.isEmpty() || tail.isEmpty())
        return a + tail;
    return (a.endsWith(u'/') ? a : a + u'/') + tail.sliced(tail.startsWith(u'/') ? 1 : 0);
}

QString pathMinus(const QString& path, const QString& prefix)
{
    const QString leading = path.startsWith(prefix) ? prefix : unixPath(prefix);
    const QString rest = path.startsWith(leading) ? path.sliced(leading.size()) : path;
    return rest.startsWith(u'/') || rest.startsWith(u'\\') ? rest.sliced(1) : rest;
}

QString getDirDomain(const QString& path, const QString& prefix)
{
    const QString rest = pathMinus(path, prefix);
    return rest.startsWith(u'/') ? rest.sliced(1) : rest;
}

Ref<MapNode> pathParts(const QString& path)
{
    const QString file = path.indexOf(u'.') > 0 ? getFileName(path) : QString();
    auto parts = make<MapNode>(MapTypeNode::create({}, TypeNode::symbolType, TypeNode::stringType));
    parts->putNamed(Globals::DIR, make<StrNode>(path.chopped(file.size())));
    parts->putNamed(Globals::NAME, make<StrNode>(file.left(file.lastIndexOf(u'.'))));
    parts->putNamed(Globals::EXT, make<StrNode>(getFileExtension(file)));
    return parts;
}

QString getFileDir(const QString& path)
{
    return path.first(std::max<qsizetype>(lastSeparator(path), 0));
}

QString getFileName(const QString& path)
{
    return path.sliced(lastSeparator(path) + 1);
}

QString getFileTitle(const QString& path)
{
    return dropFileExtension(getFileName(path));
}

QString dropFileExtension(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot > 0 ? path.first(dot) : path;
}

QString getFileExtension(const QString& path)
{
    return path.contains(u'.') ? getPathExt(path) : QString();
}

QString getPathExt(const QString& path)
{
    return path.sliced(path.lastIndexOf(u'.') + 1);
}

bool isUrl(const QString& text)
{
    return std::ranges::any_of(std::array{Globals::HTTP, Globals::HTTPS}, [&](const QString& scheme) {
        return text.contains(scheme) || text.contains(scheme.toUpper());
    });
}

bool isZunFile(const QString& path)
{
    return path.endsWith(u'.' + Globals::ZUN);
}

bool isZuxFile(const QString& path)
{
    return path.endsWith(u'.' + Globals::ZUX);
}

} // namespace zun::IOUtil
