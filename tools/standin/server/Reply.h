// An answer of the stand-in server, and its form on the wire. Values are given in their printed form.
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace zun::standin {

// A string literal that holds the text.
QString quoted(const QString& text);

// What travels for one message.
struct Wire {
    QString text;
    QByteArray binary;
};

struct Reply {
    // A call on an object is answered with the object's new state as well.
    static Reply ok(const QString& value = {}, const QString& object = {});
    static Reply error(const QString& text, const QString& exceptionObject = {});
    static Reply file(const QByteArray& bytes);

    // For misbehaving: an element of any shape behind a correct prefix; any text and bytes; no answer.
    static Reply element(const QString& element, const QByteArray& binary = {});
    static Reply raw(const QString& text, const QByteArray& binary = {});
    static Reply none() { return raw({}); }

    // A copy with the property set. A new one goes last.
    Reply with(const QString& name, const QString& printedValue) const;
    Reply with(const QString& name, qint64 number) const { return with(name, QString::number(number)); }

    // A copy whose file, or else whose body, travels as a compressed binary part.
    Reply compressed() const;

    // The session and request ids go first, unless the reply has its own.
    Wire toWire(int sid, const QString& rid) const;

    QList<std::pair<QString, QString>> properties;
    QString body;
    QByteArray binary;
    std::optional<QString> rawText;
};

} // namespace zun::standin
