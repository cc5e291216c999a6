#include "platform/amf/Value.h"

namespace zun::amf {

Value::Value(Array elements) : m_variant(std::make_shared<const Array>(std::move(elements))) {}

Value::Value(Object object) : m_variant(std::make_shared<const Object>(std::move(object))) {}

const Array& Value::toArray() const
{
    static const Array none;
    const ArrayPtr* array = std::get_if<ArrayPtr>(&m_variant);
    return array ? **array : none;
}

const Object& Value::toObject() const
{
    static const Object none;
    const ObjectPtr* object = std::get_if<ObjectPtr>(&m_variant);
    return object ? **object : none;
}

Value Value::operator[](QStringView name) const
{
    for (const Member& member : toObject().members) {
        if (member.name == name)
            return member.value;
    }
    return {};
}

} // namespace zun::amf
