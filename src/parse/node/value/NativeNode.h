// Values that carry something of the host: a pattern, a position, a timer, a GUI component. And the native literal,
// as which such a value comes back from the server.
#pragma once

#include "parse/node/AbsNode.h"

#include <QHash>

namespace zun {

struct NamedValue {
    QString name;
    Value value;
};

// A subclass holds the host object itself. Two native values are equal when they are the same node.
class NativeNode : public DebugNode {
public:
    static constexpr Kinds<NativeNode> kinds{NodeKind::Native, NodeKind::Component};

    // What scripts see of the host object when they print it.
    virtual QString hostClassName() const = 0;

    // What the literal form lists: the properties of a component's definition.
    virtual std::vector<NamedValue> printedProperties() const { return {}; }

    TypeNode* getType() const override;
    bool equals(const AbsNode& other) const override { return this == &other; }
    QString toString() const override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

protected:
    explicit NativeNode(Location location = {}, NodeKind kind = NodeKind::Native) : DebugNode(location, kind) {}
};

// A native value around a plain C++ value: `make<HostValue<QByteArray>>("ByteArray", bytes)`.
template <class T>
class HostValue final : public NativeNode {
public:
    HostValue(const char* className, T value) : m_className(className), m_value(std::move(value)) {}

    const T& getNativeVal() const { return m_value; }
    QString hostClassName() const override { return m_className; }

private:
    const char* m_className;
    T m_value;
};

// [@@Identifier name=>value, ...] in a message. Its values stay the expressions that were read.
class InternalNativeNode final : public DebugNode {
public:
    static constexpr Kinds<InternalNativeNode> kinds{NodeKind::InternalNative};

    InternalNativeNode(Location location, QString id)
        : DebugNode(location, NodeKind::InternalNative), m_id(std::move(id))
    {}

    void setProperty(const QString& name, Value value);

    bool isComposite() const override { return true; }
    bool equals(const AbsNode& other) const override { return this == &other; }
    int compareTo(const AbsNode& other) const override { return compareClasses(other); }
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    QString m_id;
    std::vector<NamedValue> m_properties;
    QHash<QString, size_t> m_positions;
};

} // namespace zun
