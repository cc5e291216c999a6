#include "parse/node/value/BinNode.h"

#include "misc/Errors.h"
#include "parse/Lexer.h"
#include "parse/node/type/TypeNode.h"

namespace zun {

Ref<BinNode> BinNode::hexToBinNode(QStringView text, qsizetype count)
{
    count = count == 0 ? text.size() : std::min(count, text.size());
    if (count % 2 != 0)
        throw Error("hex data must have even length: " + QString::number(count));
    QByteArray bytes;
    for (qsizetype i = 0; i < count; i += 2)
        bytes.append(
            static_cast<char>(16 * Lexer::hexValue(text[i].unicode()) + Lexer::hexValue(text[i + 1].unicode())));
    return make<BinNode>(std::move(bytes));
}

const QByteArray& BinNode::getBinData(const AbsNode* value)
{
    if (const auto* binary = value ? value->as<BinNode>() : nullptr)
        return binary->m_bytes;
    throw ZunThrow(value, "binary data expected");
}

TypeNode* BinNode::getType() const
{
    return TypeNode::vagueType;
}

void BinNode::pp(Env&, int margin, StrBuffer& buffer, PrintFlags) const
{
    indent(margin, buffer);
    buffer.append("[##").append(QLatin1String(m_bytes.toHex().toUpper())).append(']');
}

} // namespace zun
