// Gathers the pieces of a text, so that the whole is allocated and copied once however many there are.
#pragma once

#include "parse/node/value/StrNode.h"

#include <QVarLengthArray>

namespace zun {

class TextJoiner {
public:
    // Takes the value's plain text as it is now.
    void add(Value value)
    {
        if (value->kind() != NodeKind::Str)
            value = make<StrNode>(value->toString());
        m_length += textOf(value).size();
        m_pieces.emplace_back(std::move(value));
    }

    Value toNode() const
    {
        QString text(m_length, Qt::Uninitialized);
        copyTo(text.data());
        return make<StrNode>(std::move(text));
    }

    void appendTo(QString& text) const
    {
        const qsizetype start = text.size();
        text.resize(start + m_length);
        copyTo(text.data() + start);
    }

private:
    static const QString& textOf(const Value& piece) { return piece->as<StrNode>()->getValue(); }

    void copyTo(QChar* output) const
    {
        for (const Value& piece : m_pieces)
            output = std::copy_n(textOf(piece).constData(), textOf(piece).size(), output);
    }

    QVarLengthArray<Value, 12> m_pieces;
    qsizetype m_length = 0;
};

} // namespace zun
