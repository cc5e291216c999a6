// A name in markup, with its source line: the key of a tag's property, or a file name in <load>.
#pragma once

#include "parse/node/AbsNode.h"

namespace zun {

class NameNode final : public DebugNode {
public:
    NameNode(Location location, QString name) : DebugNode(location), m_name(std::move(name)) {}

    // Whether the name is this path, one leading "/" aside.
    bool sameAs(QStringView path) const;

    bool isAtomic() const override { return true; }
    bool validKey() const override { return true; }
    TypeNode* getType() const override;
    bool equals(const AbsNode& other) const override;
    int compareTo(const AbsNode& other) const override;
    QString getName() const override { return m_name; }
    QString toString() const override { return m_name; }
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    QString m_name;
};

} // namespace zun
