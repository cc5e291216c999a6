// Gathers the pieces of a text, so that the whole is allocated and copied once however many there are.
#pragma once

#include "parse/node/value/StrNode.h"

#include <QVarLengthArray>

#include <span>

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
        copy(m_pieces, text.data());
        return make<StrNode>(std::move(text));
    }

    void appendTo(QString& text) const
    {
        const qsizetype start = text.size();
        text.resize(start + m_length);
        copy(m_pieces, text.data() + start);
    }

    StrNode& first() const { return *m_pieces.front()->as<StrNode>(); }

    // Makes the first piece the whole text. For a first piece that nobody will miss.
    void joinInFirst() const
    {
        QString& text = first().unseenValue();
        const qsizetype start = text.size();
        text.resize(m_length);
        copy(std::span(m_pieces).subspan(1), text.data() + start);
    }

private:
    static const QString& textOf(const Value& piece) { return piece->as<StrNode>()->getValue(); }

    static void copy(std::span<const Value> pieces, QChar* output)
    {
        for (const Value& piece : pieces)
            output = std::copy_n(textOf(piece).constData(), textOf(piece).size(), output);
    }

    QVarLengthArray<Value, 12> m_pieces;
    qsizetype m_length = 0;
};

} // namespace zun
