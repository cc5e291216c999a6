// A name with its source line: a property of a tag, or a path in a <load> element.
#pragma once

#include "parse/node/AbsNode.h"

namespace zun {

class NameNode final : public DebugNode {
public:
    NameNode(Location location, QString name) : DebugNode(location), m_name(std::move(name)) {}

    QString getName() const override { return m_name; }
    QString toString() const override { return m_name; }
    void pp(Env&, int margin, StrBuffer& buffer, PrintFlags) const override
    {
        indent(margin, buffer);
        buffer.append(m_name);
    }

private:
    QString m_name;
};

} // namespace zun
