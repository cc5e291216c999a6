#include "parse/node/value/SymNode.h"

#include "misc/Ascii.h"
#include "parse/node/type/TypeNode.h"

#include <QHash>

namespace zun {
namespace {

QHash<QString, Ref<SymNode>>& symbols()
{
    static Immortal<QHash<QString, Ref<SymNode>>> table;
    return *table;
}

} // namespace

SymNode* SymNode::intern(const QString& name, bool validate)
{
    Ref<SymNode>& symbol = symbols()[name];
    if (!symbol)
        symbol = new SymNode(name, validate && !Ascii::validIdName(name));
    return symbol.get();
}

SymNode* SymNode::lookup(const QString& name)
{
    return symbols().value(name).get();
}

bool SymNode::validSymName(QStringView text)
{
    return !text.isEmpty() && std::ranges::none_of(text, [](QChar c) { return c == '\t' || c == '\n' || c == '\r'; });
}

bool SymNode::isSymNamed(const AbsNode& node, const QString& name)
{
    const auto* symbol = node.as<SymNode>();
    return symbol && symbol->m_name == name;
}

TypeNode* SymNode::getType() const
{
    return TypeNode::symbolType;
}

int SymNode::compareTo(const AbsNode& other) const
{
    const auto* symbol = other.as<SymNode>();
    return symbol ? m_name.compare(symbol->m_name) : compareClasses(other);
}

QString SymNode::toString() const
{
    return m_escape ? "${" + m_name + '}' : '$' + m_name;
}

void SymNode::pp(Env&, int margin, StrBuffer& buffer, PrintFlags) const
{
    indent(margin, buffer);
    buffer.append(toString());
}

} // namespace zun
