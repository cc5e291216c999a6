// Reads AMF from bytes that nobody vouches for. Every length and reference is checked, nothing is allocated from a
// declared count, and both the number of values and their depth are bounded. Faults are thrown as FormatError.
#pragma once

#include "platform/amf/Value.h"

#include <QHash>
#include <QStringList>

namespace zun::amf {

// The application's externalizable classes, each with the number of values that it writes.
using ExternalClasses = QHash<QString, int>;

class Reader {
public:
    explicit Reader(QByteArrayView bytes, ExternalClasses externalClasses = {});

    quint8 readByte();
    quint16 readShort();
    quint32 readLong();
    QString readShortText();

    Value readValue();

    // One header or body of an envelope: AMF0 that may switch to AMF3, with reference tables of its own.
    Value readEnvelopeValue();

private:
    struct Traits {
        QString className;
        QStringList sealedNames;
        bool external = false;
        bool dynamic = false;
    };

    // References can stack values deeper than the text nests them, so each remembers how many levels it holds.
    struct Referable {
        Value value;
        int height = 0;
    };

    class Level;

    QByteArrayView take(qsizetype count);
    quint32 readU29();
    double readDouble();
    QString readText(qsizetype byteCount);
    QString readString();
    void countItem();
    void reachDepth(int depth);

    Value readReferable(Value (Reader::*readInline)(quint32));
    Value readXml(quint32 byteCount);
    Value readDate(quint32);
    Value readByteArray(quint32 byteCount);
    Value readArray(quint32 denseCount);
    Value readObject(quint32 traitsInfo);
    Traits readTraits(quint32 info);
    void readNamedMembers(Object& object);
    Value readExternal(const QString& className);

    Value readValue0();
    Value readArray0();
    Value readObject0(const QString& className);

    QByteArrayView m_rest;
    ExternalClasses m_externalClasses;
    QStringList m_strings;
    std::vector<Traits> m_traits;
    std::vector<Referable> m_referables;
    int m_depth = 0;
    int m_deepest = 0;
    int m_items = 0;
};

} // namespace zun::amf
