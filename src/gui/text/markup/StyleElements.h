// The style elements of a page, bounded by what their sheets cost Qt at the elements after them and by what their
// rules cost: the text of those beyond the bound goes to one element behind the last that stays.
#pragma once

#include "gui/text/HtmlEntities.h"
#include "gui/text/StyleCosts.h"
#include "gui/text/markup/Edits.h"
#include "gui/text/markup/OpenElements.h"
#include "gui/text/markup/Tag.h"
#include "gui/text/markup/Tokenizer.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

namespace zun::markupdetail {

// Each style sheet costs Qt a look at every element after it: style elements stay where they are while the sheets that
// they make, each times the elements after it, cost no more than this (about a second).
constexpr qint64 MOST_SHEET_LOOKS = 4'000'000;

// What of a style sheet's text stays: the statements before the first that the text leaves unfinished, which Qt
// drops, or before the first whose rules are more than are left. Qt applies each declaration of a rule for each of its
// selectors, so each of these counts as a rule, and so does each stretch of a long statement (costOfRules).
struct SheetPart {
    qsizetype length = 0;
    bool isWhole = false;
    bool isOverBudget = false;
};

SheetPart partOf(QStringView css, const PageElements& elements, qint64& costLeft, qint64& walked);

// Qt makes a style sheet of each style element that holds no other, and every element after it looks at all of them,
// and at all their rules. Once those looks would cost too much, the text of each that follows goes to one more element,
// behind the last that stays, and the element itself becomes a script, which Qt hides as it did. Rules beyond the most
// that Qt is given stay behind in a script too, and so does what a text leaves unfinished, which Qt would have dropped.
class StyleElements {
public:
    StyleElements(const QString& html, Edits& edits, const PageElements& elements, qint64 costLeft)
        : m_html(html), m_edits(edits), m_elements(elements), m_costLeft(costLeft)
    {}

    // Notes whether the innermost element still holds text alone.
    void see(const Tag& tag, OpenElements& elements)
    {
        Element* last = elements.last();
        if (!last || last->known != Known::Style || last->textEnd || tag.kind == Tag::Other)
            return;
        if (tag.kind == Tag::Opening)
            last->textEnd = tag.start;
        else if (!elements.closesAny(tag))
            last->strayClosings.push_back(&tag);
    }

    // Of an element after which so many elements follow.
    void close(const Element& style, const Tag& closing, qint64 elementsAfter)
    {
        if (style.textEnd)
            return;
        QList<std::pair<qsizetype, qsizetype>> pieces;
        qsizetype from = style.opening->end;
        for (const Tag* stray : style.strayClosings) {
            pieces.append({from, stray->start});
            from = stray->end;
        }
        pieces.append({from, closing.start});

        QString text;
        QList<qsizetype> starts;
        for (const auto& [start, end] : pieces) {
            QList<qsizetype> own;
            text += Tokenizer::textOf(QStringView(m_html).sliced(start, end - start), own);
            for (const qsizetype at : own)
                starts.append(start + at);
        }
        // Qt makes a sheet of all the text so far at each stray closing tag in it, and of the whole at the end; the
        // text joined to another holds none.
        const qint64 sheets = qint64(style.strayClosings.size()) + 1;
        const bool stays = !m_joins && sheets * std::max(elementsAfter, qint64(0)) <= m_looksLeft;
        m_joins = !stays;
        if (stays)
            m_looksLeft -= sheets * std::max(elementsAfter, qint64(0));
        const qint64 copies = stays ? sheets : 1;
        qint64 costLeft = m_costLeft / copies;
        const qint64 given = costLeft;
        const SheetPart part = partOf(text, m_elements, costLeft, m_walked);
        m_costLeft -= (given - costLeft) * copies;
        const qsizetype cut = part.length < text.size() ? starts[part.length] : closing.start;
        if (stays) {
            m_joinAt = closing.end;
            if (part.isOverBudget) {
                m_edits.insert(cut, "</style><script>");
                rename(closing);
            }
            return;
        }
        for (qsizetype piece = 0; piece < pieces.size(); ++piece) {
            const qsizetype start = pieces[piece].first;
            const qsizetype end = std::min(pieces[piece].second, cut);
            if (start >= end)
                break;
            QString raw = m_html.sliced(start, end - start);
            // An entity cut by a closing tag was never read as one, and must not be once the pieces meet.
            if (end < cut)
                keepOpenEntity(raw);
            m_text += raw;
            m_edits.replace(start, end, {});
        }
        m_text += '\n';
        rename(*style.opening);
        rename(closing);
    }

    // Of a style element that a bound leaves out, whose text up to here Qt would read as a sheet and hide: that
    // text goes behind the last that stays, and what the budget leaves of it, to a script there.
    void leaveOut(const Tag& style, qsizetype textEnd)
    {
        QList<qsizetype> starts;
        const QString text = Tokenizer::textOf(QStringView(m_html).sliced(style.end, textEnd - style.end), starts);
        const SheetPart part = partOf(text, m_elements, m_costLeft, m_walked);
        const qsizetype cut = part.length < text.size() ? style.end + starts[part.length] : textEnd;
        m_text += m_html.sliced(style.end, cut - style.end) + '\n';
        keepOpenEntity(m_leftOver);
        m_leftOver += m_html.sliced(cut, textEnd - cut);
        m_edits.replace(style.start, textEnd, {});
    }

    void finish()
    {
        if (m_joins || !m_text.isEmpty())
            m_edits.insert(m_joinAt, "<style>" + m_text + "</style>", true);
        if (!m_leftOver.isEmpty())
            m_edits.insert(m_joinAt, "<script>" + m_leftOver + "</script>", true);
    }

private:
    // An "&" at the end of a text that Qt read as written, as what followed it ended it, is written as "&amp;", which
    // Qt reads alike whatever text is put behind it.
    static void keepOpenEntity(QString& text)
    {
        if (endsInOpenEntity(text))
            text.replace(text.lastIndexOf(u'&'), 1, "&amp;");
    }

    // A quoted name stays quoted, so that what is written behind it is not read as part of it.
    void rename(const Tag& tag)
    {
        const QChar first = m_html[tag.nameStart];
        const bool quoted = first == u'"' || first == u'\'';
        m_edits.replace(tag.nameStart, tag.nameEnd, quoted ? first + u"script"_qs + first : u"script"_qs);
    }

    const QString& m_html;
    Edits& m_edits;
    const PageElements& m_elements;
    qint64 m_looksLeft = MOST_SHEET_LOOKS;
    bool m_joins = false; // once a sheet would cost more looks than are left
    qint64 m_costLeft;
    qint64 m_walked = 0;    // by the rules so far, to the root
    qsizetype m_joinAt = 0; // behind the last element that stays
    QString m_text;         // of those that follow
    QString m_leftOver;     // of those left out, beyond the budget
};

// The sheets of the page's style elements.
void addStyleElements(SheetLooks& sheets, const QString& html, const std::vector<Tag>& all);

// Whether a sheet of the page's style elements may test the ids or attributes of elements.
bool styleElementsTestIds(const QString& html, const std::vector<Tag>& all, const PageElements& elements);

} // namespace zun::markupdetail
