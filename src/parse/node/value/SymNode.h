// Symbols: one node for each name, kept for the whole run, so that two symbols can be compared by address.
#pragma once

#include "parse/node/AbsNode.h"

namespace zun {

class SymNode final : public AbsNode {
public:
    static constexpr Kinds<SymNode> kinds{NodeKind::Sym};

    // Whoever makes a symbol first decides how it prints: only defineAndValidate() puts a name that is no identifier
    // in braces.
    static SymNode* define(const QString& name) { return intern(name, false); }
    static SymNode* defineAndValidate(const QString& name) { return intern(name, true); }

    // Null when no such symbol has been made.
    static SymNode* lookup(const QString& name);

    static bool validSymName(QStringView text);
    static bool isSymNamed(const AbsNode& node, const QString& name);

    const QString& name() const { return m_name; }

    bool isAtomic() const override { return true; }
    bool validKey() const override { return true; }
    TypeNode* getType() const override;
    bool equals(const AbsNode& other) const override { return this == &other; }
    int compareTo(const AbsNode& other) const override;
    QString strValue(Env&, Location) const override { return m_name; }
    QString getName() const override { return m_name; }
    QString toString() const override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    SymNode(QString name, bool escape) : AbsNode(NodeKind::Sym), m_name(std::move(name)), m_escape(escape) {}

    static SymNode* intern(const QString& name, bool validate);

    QString m_name;
    bool m_escape;
};

} // namespace zun
