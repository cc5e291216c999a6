// Strings: UTF-16 text, compared and counted by unit. Every string is a node of its own.
#pragma once

#include "parse/node/AbsNode.h"

namespace zun {

class VectorNode;

class StrNode : public AbsNode {
public:
    static constexpr Kinds<StrNode> kinds{NodeKind::Str, NodeKind::DelayedStr};

    explicit StrNode(QString value) : AbsNode(NodeKind::Str), m_value(std::move(value)) {}

    const QString& getValue() const { return m_value; }

    // Strings never change. This is for one that only the caller can still see, and that it passes off as a new one.
    QString& unseenValue()
    {
        m_hash = 0;
        return m_value;
    }

    uint32_t hash() const
    {
        return m_hash ? m_hash : m_hash = static_cast<uint32_t>(qHash(m_value, QHashSeed::globalSeed()));
    }

    // A vector<string> of the pieces, empty ones included. An empty separator means ".".
    static Ref<VectorNode> split(const QString& text, const QString& separator);
    static QString fullTrim(QString text);
    static QString nameCase(const QString& text);

    // Writes the text as a string literal.
    static void ppText(const QString& text, StrBuffer& buffer, PrintFlags flags);

    bool isAtomic() const override { return true; }
    bool validKey() const override { return true; }
    TypeNode* getType() const override;
    bool equals(const AbsNode& other) const override;
    int compareTo(const AbsNode& other) const override;
    QString strValue(Env&, Location) const override { return m_value; }
    QString getName() const override { return m_value; }
    QString toString() const override { return m_value; }
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

protected:
    explicit StrNode(NodeKind kind) : AbsNode(kind) {}

private:
    mutable uint32_t m_hash = 0; // 0 until it is needed
    QString m_value;
};

} // namespace zun
