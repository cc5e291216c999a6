// Writes AMF3. A string, a class description, an array or an object that was written before goes as a reference.
#pragma once

#include "platform/amf/Markers.h"
#include "platform/amf/Value.h"

#include <QHash>
#include <QStringList>

namespace zun::amf {

class Writer {
public:
    // Appends to the bytes. Objects are recognised by address, so all that is written must outlive the writer.
    explicit Writer(QByteArray& bytes) : m_bytes(bytes) {}

    void writeValue(const Value& value);

private:
    void write(std::monostate);
    void write(bool flag);
    void write(double number);
    void write(const QString& text);
    void write(const QDateTime& date);
    void write(const QByteArray& bytes);
    void write(const Value::ArrayPtr& array);
    void write(const Value::ObjectPtr& object);

    void writeMarker(Marker marker);
    void writeU29(quint32 number);
    void writeInlineCount(qsizetype count);
    void writeDouble(double number);
    void writeString(const QString& text);
    bool writeReference(const void* composite);
    void writeTraits(const Object& object);

    QByteArray& m_bytes;
    QHash<QString, quint32> m_strings;
    QHash<QStringList, quint32> m_traits;
    QHash<const void*, quint32> m_composites;
    quint32 m_referableCount = 0;
};

} // namespace zun::amf
