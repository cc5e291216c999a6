// The byte that stands before each value, in the two generations of the format.
#pragma once

#include <QtGlobal>

namespace zun::amf {

enum class Marker : quint8 {
    Undefined,
    Null,
    False,
    True,
    Integer,
    Double,
    String,
    XmlDocument,
    Date,
    Array,
    Object,
    Xml,
    ByteArray,
};

// Envelopes are AMF0 even when their bodies are AMF3.
enum class Marker0 : quint8 {
    Number = 0,
    Boolean = 1,
    String = 2,
    Object = 3,
    Null = 5,
    Undefined = 6,
    EcmaArray = 8,
    ObjectEnd = 9,
    StrictArray = 10,
    LongString = 12,
    TypedObject = 16,
    SwitchToAmf3 = 17,
};

} // namespace zun::amf
