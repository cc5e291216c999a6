// A file behind a stream. Text is always written as UTF-8, and reaches the file at once.
//
// It is read one character at a time, without a decoder that looks ahead, because scripts skip by bytes.
#pragma once

#include "io/StreamBackend.h"

#include <QFile>
#include <QStringEncoder>

namespace zun {

class FileBackend final : public StreamBackend {
public:
    enum class Access { Read, Write, Append };

    // An encoding with "WIN" after its first character starts an empty file with a byte-order mark. One with "UTF"
    // before that reads UTF-16 where the name, a mark or zero bytes show it. Raises an Error when it cannot open.
    void open(const QString& path, Access access, QString encoding);

    int readChar() override;
    void skip(qint64 count) override;
    void print(const QString& text) override { printBin(m_encoder(text)); }
    void printBin(const QByteArray& bytes) override;
    void close(Env&, bool) override { m_file.close(); }

private:
    enum class Coding { Utf8, Utf16LE, Utf16BE };

    void detectCoding(const QString& encoding);
    int readByte();
    int readUtf8();
    int readUtf16();

    QFile m_file;
    QString m_path;
    QStringEncoder m_encoder{QStringEncoder::Utf8}; // joins a surrogate pair that is printed in two halves
    Coding m_coding = Coding::Utf8;
    int m_markLength = 0;
    char16_t m_lowSurrogate = 0; // the second half of the character last read
};

} // namespace zun
