// A message between client and server: an element with properties, a body in the literal syntax, and perhaps a binary
// part that follows it on the wire. Properties print in the order in which they were first set.
#pragma once

#include "parse/node/decl/TagNode.h"

#include <optional>

namespace zun {

class ReqRespNode : public TagNode {
public:
    // On the wire an element stands behind "#" and five base-36 digits: its length in UTF-16 units, modulo 36^5.
    static constexpr int SIZE_DIM = 6;
    static constexpr int SIZE_BASE = 36;
    static constexpr char SIZE_PREFIX = '#';
    static QString withSizePrefix(const QString& element);

    // The remote call, or the value that it returned. Either of these two may be a null pointer.
    const Value& getContent() const { return m_content; }
    void setContent(Value content) { m_content = std::move(content); }

    // The receiver of a call, which a request keeps to itself, or the new state of that receiver in a reply.
    const Value& getObject() const { return m_object; }
    void setObject(Value object) { m_object = std::move(object); }

    const std::optional<QByteArray>& getFileData() const { return m_fileData; }
    void setFileData(std::optional<QByteArray> bytes) { m_fileData = std::move(bytes); }

    void putText(const QString& name, const QString& text);
    void putNumber(const QString& name, qint64 number);
    void putFlag(const QString& name, bool flag);

    // Nothing unless the property is an int.
    std::optional<qint64> findNumber(const QString& name) const;

    QString getKind() const;

    // In verbose mode, logs the element.
    void show(Env& env) const;

    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;
    PrintFlags adjustFlags(PrintFlags flags) const override;

protected:
    explicit ReqRespNode(Location location) : TagNode(location) {}

    virtual bool isRequest() const = 0;

private:
    Value m_content;
    Value m_object;
    std::optional<QByteArray> m_fileData;
};

} // namespace zun
