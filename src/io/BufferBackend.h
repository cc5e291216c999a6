// The back-ends whose content is a text with a read position: the plain buffer, and the buffer of a standard stream,
// whose text lives in a text area while it is bound to one.
#pragma once

#include "io/IOUtil.h"
#include "io/StreamBackend.h"

namespace zun {

class BufferBackend : public StreamBackend {
public:
    explicit BufferBackend(QString text = {}) : m_text(std::move(text)) {}

    virtual QString getString() const { return m_text; }

    // Moves the read position to the start.
    virtual void setString(QString text);

    int readChar() override { return readFrom(m_text); }
    void skip(qint64 count) override;
    void print(const QString& text) override { m_text += text; }
    void printBin(const QByteArray& bytes) override;
    void flush() override { setString({}); }

protected:
    int readFrom(const QString& text) { return m_readPos < text.size() ? text.at(m_readPos++).unicode() : -1; }

private:
    QString m_text;
    qsizetype m_readPos = 0;
};

class TextBuffer final : public BufferBackend {
public:
    void setArea(Ref<LogArea> area) { m_area = std::move(area); }
    void setEcho(IOUtil::Echo echo) { m_echo = std::move(echo); }

    QString getString() const override;
    void setString(QString text) override;
    int readChar() override { return readFrom(getString()); }
    void print(const QString& text) override;

private:
    Ref<LogArea> m_area;
    IOUtil::Echo m_echo;
};

} // namespace zun
