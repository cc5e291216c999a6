// Binary data, written [##...]. It has no type of its own: scripts see it as vague.
#pragma once

#include "parse/node/AbsNode.h"

#include <QByteArray>

namespace zun {

class BinNode final : public AbsNode {
public:
    static constexpr Kinds<BinNode> kinds{NodeKind::Bin};

    explicit BinNode(QByteArray bytes) : AbsNode(NodeKind::Bin), m_bytes(std::move(bytes)) {}

    // Reads the first `count` digits, or all for 0. Throws for an odd count.
    static Ref<BinNode> hexToBinNode(QStringView text, qsizetype count = 0);

    // Throws for whatever is no binary value.
    static const QByteArray& getBinData(const AbsNode* value);

    bool isComposite() const override { return true; }
    TypeNode* getType() const override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    QByteArray m_bytes;
};

} // namespace zun
