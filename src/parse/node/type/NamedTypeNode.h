// A type written as the name of a class, and tied to that class by analysis. Every class is itself a named type.
#pragma once

#include "parse/node/type/TypeNode.h"

namespace zun {

class IdNode;

class NamedTypeNode : public TypeNode {
public:
    static constexpr Kinds<NamedTypeNode> kinds{NodeKind::NamedType, NodeKind::Class};

    NamedTypeNode(Location location, Ref<IdNode> classId);

    IdNode* getClassId() const;

    // toString() and getName() give the full name: the domain, a backslash and the short name.
    QString getShortName() const;

    // Empty without a domain.
    QString getDomain() const;

    // Null until a lookup has succeeded. A failed lookup is not remembered.
    ClassNode* getResolvedTo() const { return m_resolvedTo; }

    // Reports an undefined class and gives null.
    ClassNode* resolveClass(Parser& parser);
    ClassNode* resolveNoErr(Parser& parser);

    TypeNode* resolve(Parser& parser) override;
    bool canConvertTo(Parser& parser, const AbsNode* value, TypeNode* target) override;
    bool equivalent(Parser& parser, TypeNode* other) override;
    TypeNode* getType() const override;
    void analyze(Parser& parser) override { resolveClass(parser); }
    bool equals(const AbsNode& other) const override;
    QString toString() const override { return m_fullName; }

protected:
    NamedTypeNode(Location location, Ref<IdNode> classId, NodeKind kind);

    ClassNode* m_resolvedTo = nullptr;

private:
    Ref<IdNode> m_classId;
    QString m_fullName;
};

} // namespace zun
