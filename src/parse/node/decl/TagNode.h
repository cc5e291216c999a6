// A markup element: its qualifiers, and its properties in the order in which they were first set. Scripts, <load>
// elements and messages are such elements; GUI and text definitions have one.
#pragma once

#include "parse/Qualifiers.h"
#include "parse/node/value/NativeNode.h"

namespace zun {

class TagNode : public DebugNode {
public:
    explicit TagNode(Location location) : DebugNode(location) {}

    const TagQualifiers& getQualifiers() const { return m_qualifiers; }
    void setQualifiers(TagQualifiers qualifiers) { m_qualifiers = std::move(qualifiers); }
    bool hasQualifiers() const { return !m_qualifiers.isEmpty(); }

    // "Pane.scroll" and "Pane_scroll".
    QString getQualifiedName(const QString& name) const;
    QString getQualifiedId(const QString& name) const { return getQualifiedId(m_qualifiers, name); }
    static QString getQualifiedId(const TagQualifiers& qualifiers, const QString& name);

    // The values are as written, not evaluated.
    const std::vector<NamedValue>& getProps() const { return m_props; }
    bool hasProperties() const { return !m_props.empty(); }
    bool hasProp(const QString& name) const { return m_positions.contains(name); }

    // The null value for an absent property.
    AbsNode* getProp(const QString& name) const;
    // For host code: an exception that the value's code throws continues as a C++ exception.
    Value evalProp(Env& env, const QString& name) const;

    // A property that is set again keeps its place.
    void putProp(const QString& name, Value value);

    // name=value name=value
    void ppProperties(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const;

    // The same behind a blank, or nothing without properties.
    void ppPropertiesAfter(Env& env, StrBuffer& buffer, PrintFlags flags) const;

protected:
    virtual void ppPropValue(Env& env, const NamedValue& property, StrBuffer& buffer, PrintFlags flags) const;

private:
    TagQualifiers m_qualifiers;
    std::vector<NamedValue> m_props;
    QHash<QString, size_t> m_positions;
};

} // namespace zun
