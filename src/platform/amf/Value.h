// The values that AMF carries. Arrays and objects are shared and immutable, so a reference on the wire is a second
// pointer here, and no value can contain itself.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

namespace zun::amf {

// Bytes that are no valid AMF, or a value that AMF cannot carry.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Value;
struct Object;
using Array = std::vector<Value>;

class Value {
public:
    using ArrayPtr = std::shared_ptr<const Array>;
    using ObjectPtr = std::shared_ptr<const Object>;
    using Variant = std::variant<std::monostate, bool, double, QString, QDateTime, QByteArray, ArrayPtr, ObjectPtr>;

    Value() = default; // null, which also stands for undefined
    Value(bool flag) : m_variant(flag) {}
    Value(int number) : m_variant(double(number)) {}
    Value(double number) : m_variant(number) {}
    Value(const char* text) : m_variant(QString(text)) {}
    Value(QString text) : m_variant(std::move(text)) {}
    Value(QDateTime date) : m_variant(std::move(date)) {}
    Value(QByteArray bytes) : m_variant(std::move(bytes)) {}
    Value(Array elements);
    Value(Object object);

    const Variant& variant() const { return m_variant; }
    bool isNull() const { return std::holds_alternative<std::monostate>(m_variant); }

    // A value of another kind gives false, 0 or something empty.
    bool toBool() const { return get<bool>(); }
    double toNumber() const { return get<double>(); }
    QString toString() const { return get<QString>(); }
    QByteArray toBytes() const { return get<QByteArray>(); }
    const Array& toArray() const;
    const Object& toObject() const;

    // The member of an object, or null.
    Value operator[](QStringView name) const;

private:
    template <class T>
    T get() const
    {
        const T* held = std::get_if<T>(&m_variant);
        return held ? *held : T();
    }

    Variant m_variant;
};

struct Member {
    QString name;
    Value value;
};

struct Object {
    QString className; // empty for an anonymous object
    std::vector<Member> members;
    Array externalForm; // instead of members: the values that an externalizable class writes, in order
};

} // namespace zun::amf
