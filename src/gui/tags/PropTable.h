// A tag's properties, each declared once: the kind that analysis checks, and how it is read and written.
//
//     static const auto table = extend<GuiSlider>(GuiComp::props(), {
//         {Globals::MIN, Kind::Int, &GuiSlider::minimum, &GuiSlider::setMinimum},
//         {Globals::SNAP, Kind::Boolean, &GuiSlider::m_snap},
//         {Globals::COUNT, Kind::Int, &GuiSlider::count, Refuse{"can't set 'count' property"}},
//     });
//
// A getter or setter is a member function, a data member, or a lambda that takes the tag first.
//
// A getter may take the Location. It gives bool, a number, QString, QColor, a ScriptMethod, a Ref or pointer to a node,
// or an optional of one of these; nothing becomes null, and the kind decides between int and real, string and symbol.
//
// A setter takes what it wants the value turned into:
//     bool           whether it is the true value        QString        strValue()
//     int, double    intValue(), realValue()             QColor         parseColor()
//     Value          the value itself                    ScriptMethod   (data member) the name, checked
//     PropWrite      the value with its location, for a setter that checks or reports
// The assignment then has the value `true`, unless the setter returns another.
#pragma once

#include "Globals.h"
#include "parse/node/value/Values.h"
#include "run/Component.h"
#include "run/Env.h"

#include <QColor>
#include <QHash>

#include <functional>

namespace zun {

class GuiAbsComp;
class ScriptMethod;

enum class Kind {
    Boolean,
    Int,
    Real,
    Char,
    String,
    Symbol,
    Date,
    List,
    Vector,
    Map,
    Native,
    Vague,
    Identifier, // the name of a method
    Type,
};

// One write of a property.
struct PropWrite {
    Env& env;
    Location location;
    AbsNode& value;

    bool isNull() const { return value.isNull(); }
    bool isTrue() const { return value.isTrue(); }

    // A value that does not convert is reported and counts as 0, "" or white. Inside a `try` every report here ends
    // the write at once.
    int toInt() const { return value.intValue(env, location); }
    double toReal() const { return value.realValue(env, location); }
    QString text() const { return value.strValue(env, location); }
    QColor colour() const;

    void error(const QString& message) const { env.error(location, message); }

    // Reports the message followed by the printed value.
    void refuse(const QString& message) const { env.error(location, message, &value); }
};

// In place of a getter or a setter: the access is reported with this message, and answers `true`.
struct Refuse {
    const char* message;
};

// In place of a setter: the write is accepted and changes nothing.
struct Ignore {};

struct Prop {
    std::optional<PropKind> kind; // without one only gui.get and gui.set reach the property
    std::function<Value(GuiAbsComp&, Env&, Location)> get;
    std::function<Value(GuiAbsComp&, const PropWrite&)> set;
};

class PropTable {
public:
    const Prop* find(const QString& name) const;
    QStringList names() const { return m_props.keys(); }
    void put(const QString& name, Prop prop) { m_props.emplace(name, std::move(prop)); }

    // The same table, but analysis no longer knows these names.
    PropTable unlisting(std::initializer_list<QString> names) const;

    // For a tag that redefines a property and hands some cases back: GuiComp::props().write(*this, name, write).
    Value read(GuiAbsComp& tag, const QString& name, Env& env, Location location) const;
    Value write(GuiAbsComp& tag, const QString& name, const PropWrite& write) const;

private:
    QHash<QString, Prop> m_props;
};

// A kind, or a composite type such as vector<string>.
struct KindOrType : PropKind {
    KindOrType(Kind kind);
    KindOrType(const Ref<TypeNode>& type);
};

namespace propdetail {

Value toValue(bool flag, const TypeNode* type);
Value toValue(double number, const TypeNode* type);
Value toValue(const QString& text, const TypeNode* type);
Value toValue(const QColor& colour, const TypeNode* type);
Value toValue(const ScriptMethod& method, const TypeNode* type);
Value toValue(AbsNode* node, const TypeNode* type);
Value toValue(const char* text, const TypeNode* type) = delete; // it would be taken for true

inline Value toValue(std::integral auto number, const TypeNode* type)
{
    return toValue(static_cast<double>(number), type);
}

template <class Node>
Value toValue(const Ref<Node>& node, const TypeNode* type)
{
    return toValue(node.get(), type);
}

template <class T>
Value toValue(const std::optional<T>& maybe, const TypeNode* type)
{
    return maybe ? toValue(*maybe, type) : NullNode::self;
}

inline void convert(const PropWrite& write, bool& flag)
{
    flag = write.isTrue();
}
inline void convert(const PropWrite& write, int& number)
{
    number = write.toInt();
}
inline void convert(const PropWrite& write, double& number)
{
    number = write.toReal();
}
inline void convert(const PropWrite& write, QString& text)
{
    text = write.text();
}
inline void convert(const PropWrite& write, QColor& colour)
{
    colour = write.colour();
}
inline void convert(const PropWrite& write, Value& value)
{
    value = &write.value;
}
void convert(const PropWrite& write, ScriptMethod& method);

template <class T>
void convert(const PropWrite& write, std::optional<T>& maybe)
{
    T converted{};
    convert(write, converted);
    maybe = std::move(converted);
}

// Becomes whatever the setter's parameter is.
struct Argument {
    const PropWrite& write;

    template <class T>
    requires requires(const PropWrite& from, T& to) { convert(from, to); }
    operator T() const
    {
        T converted{};
        convert(write, converted);
        return converted;
    }
};

template <class Tag, class Getter>
Value get(const Getter& getter, Tag& tag, Env& env, Location location, const TypeNode* type)
{
    if constexpr (std::same_as<Getter, Refuse>)
        return env.error(location, getter.message), TrueNode::self;
    else if constexpr (std::invocable<Getter, Tag&, Location>)
        return toValue(std::invoke(getter, tag, location), type);
    else
        return toValue(std::invoke(getter, tag), type);
}

template <class Tag, class Setter>
auto set(const Setter& setter, Tag& tag, const PropWrite& write)
{
    if constexpr (std::same_as<Setter, Refuse>)
        return write.error(setter.message);
    else if constexpr (std::same_as<Setter, Ignore>)
        return;
    else if constexpr (std::is_member_object_pointer_v<Setter>)
        return convert(write, tag.*setter);
    else if constexpr (std::invocable<Setter, Tag&, const PropWrite&>)
        return std::invoke(setter, tag, write);
    else
        return std::invoke(setter, tag, Argument{write});
}

} // namespace propdetail

// One row of a table.
template <class Tag>
struct PropOf {
    template <class Getter, class Setter>
    PropOf(const QString& name, KindOrType kind, Getter getter, Setter setter) : name(name), prop{kind}
    {
        prop.get = [getter, type = kind.type](GuiAbsComp& tag, Env& env, Location location) {
            return propdetail::get(getter, static_cast<Tag&>(tag), env, location, type);
        };
        prop.set = [setter](GuiAbsComp& tag, const PropWrite& write) -> Value {
            const auto apply = [&] { return propdetail::set(setter, static_cast<Tag&>(tag), write); };
            if constexpr (std::convertible_to<decltype(apply()), Value>)
                return apply();
            else
                return apply(), TrueNode::self;
        };
    }

    // A data member that is read and written as it is.
    template <class Member, class Owner>
    PropOf(const QString& name, KindOrType kind, Member Owner::*member) : PropOf(name, kind, member, member)
    {}

    // A name that analysis accepts and that the tag does not serve.
    PropOf(const QString& name, KindOrType kind) : name(name), prop{kind} {}

    QString name;
    Prop prop;
};

// The base's table with these rows added. A row with one of the base's names replaces it.
template <class Tag>
PropTable extend(PropTable base, std::initializer_list<PropOf<Tag>> rows)
{
    for (const PropOf<Tag>& row : rows)
        base.put(row.name, row.prop);
    return base;
}

// The symbols that a property takes, each with its meaning:
//
//     static const Choices<Qt::Orientation> ways{{"horizontal", Qt::Horizontal}, {"vertical", Qt::Vertical}};
template <class Meaning>
class Choices {
public:
    Choices(std::initializer_list<std::pair<QString, Meaning>> rows) : m_rows(rows) {}

    std::optional<Meaning> find(const QString& name) const
    {
        const auto row = std::ranges::find(m_rows, name, &Row::first);
        return row == m_rows.end() ? std::nullopt : std::optional(row->second);
    }

    std::optional<QString> nameOf(const Meaning& meaning) const
    {
        const auto row = std::ranges::find(m_rows, meaning, &Row::second);
        return row == m_rows.end() ? std::nullopt : std::optional(row->first);
    }

private:
    using Row = std::pair<QString, Meaning>;

    std::vector<Row> m_rows;
};

} // namespace zun
