// A client's message as the stand-in server sees it. Values stay in their printed form: the stand-in does not know the
// language, and so cannot share a mistake with the client's parser.
#pragma once

#include <QHash>
#include <QStringList>

namespace zun::standin {

struct Request {
    // Takes the size prefix, the element and the newline after it.
    explicit Request(const QString& framedText);

    bool isHello() const;

    // A property's value: a string without its quotes and escapes, anything else as printed.
    QString operator[](const QString& name) const;

    // How many bytes follow the text.
    qsizetype binarySize() const;
    void setBinaryPart(const QByteArray& bytes);

    QString text;                       // exactly as it came
    QHash<QString, QString> properties; // as printed
    QByteArray data;                    // the binary part, inflated

    // The parts of a remote call, such as `Shop@@"app/Shop.zun"`, "price" and {"\"tea\"", "2"}.
    QString receiver;
    QString method;
    QStringList arguments;

private:
    void readCall(QStringView call);
};

} // namespace zun::standin
