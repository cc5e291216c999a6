// A sheet's text is read here only as far as its statements go and what they cost, and for the looks that it makes Qt
// take and whether it may test ids or attributes; the style reads it for Qt.

#include "gui/text/markup/StyleElements.h"

#include "gui/text/SheetReading.h"

#include <optional>

namespace zun::markupdetail {

SheetPart partOf(QStringView css, const PageElements& elements, qint64& costLeft, qint64& walked)
{
    bool escaped = false;
    bool inComment = false;
    std::optional<QChar> quote;
    QList<bool> blocks;      // open, and whether each holds rules rather than declarations
    qsizetype statement = 0; // where the statement that is being read began
    qint64 cost = 0;         // of that statement
    qsizetype ruleStart = 0; // of the rule being read
    QStringView selectors;   // of that rule
    qsizetype charactersBefore = 0;
    std::optional<bool> isAtRule;
    qint64 declarations = 0;
    bool declares = false;    // the declaration being read has a name
    qsizetype characters = 0; // of the statement, but for comments, which Qt reads once
    bool unread = false;      // Qt has stopped reading the sheet, and what follows costs it nothing
    const auto holdsRules = [&blocks] { return blocks.isEmpty() || blocks.last(); };
    const auto endDeclaration = [&] {
        declarations += declares;
        declares = false;
    };
    const auto beginRule = [&](qsizetype at) {
        ruleStart = at;
        charactersBefore = characters;
        isAtRule.reset();
    };
    for (qsizetype at = 0; at < css.size(); ++at) {
        const QChar c = css[at];
        const bool pairs = at + 1 < css.size();
        bool ends = false;
        characters += !inComment && !(c == u'/' && pairs && css[at + 1] == u'*');
        if (escaped) {
            escaped = false;
        } else if (inComment) {
            if (c == u'*' && pairs && css[at + 1] == u'/') {
                inComment = false;
                ++at;
            }
        } else if (c == u'\\') {
            escaped = true;
        } else if (quote) {
            if (c == *quote || c == u'\n')
                quote.reset();
        } else if (c == u'/' && pairs && css[at + 1] == u'*') {
            inComment = true;
            ++at;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'{') {
            const bool nested = holdsRules() && isAtRule.value_or(false);
            if (holdsRules()) { // a block within declarations leaves them counted
                declarations = 0;
                declares = false;
                selectors = css.sliced(ruleStart, at - ruleStart);
            }
            blocks.append(nested);
            if (nested)
                beginRule(at + 1);
        } else if (c == u'}' && !blocks.isEmpty()) {
            const bool declared = !blocks.takeLast();
            if (declared && holdsRules()) {
                endDeclaration();
                unread = unread || css::stopsQtReading(selectors);
                if (!unread)
                    cost += PageElements::costOf(elements.weightAmong(selectors, walked), declarations,
                                                 characters - charactersBefore);
            }
            if (holdsRules())
                beginRule(at + 1);
            ends = blocks.isEmpty();
        } else if (c == u';') {
            if (!holdsRules())
                endDeclaration();
            else
                beginRule(at + 1);
            ends = blocks.isEmpty();
        } else if (c == u':' && !holdsRules()) {
            declares = true;
        } else if (holdsRules() && !isAtRule
                   && (css.sliced(at).startsWith(u"-->") || css.sliced(at).startsWith(u"<!--"))) {
            at += css[at] == u'-' ? 2 : 3; // a statement may follow what HTML takes for the ends of a comment
            beginRule(at + 1);
        } else if (holdsRules() && !isAtRule && !c.isSpace()) {
            isAtRule = c == u'@';
        } else if (blocks.isEmpty() && c.isSpace() && statement == at) {
            statement = at + 1;
        }
        if (ends) {
            cost = std::max(cost, qint64(1));
            if (cost > costLeft)
                return {.length = statement, .isOverBudget = true};
            costLeft -= cost;
            cost = 0;
            statement = at + 1;
        }
    }
    const bool isWhole = !escaped && !inComment && !quote && blocks.isEmpty() && statement == css.size();
    return {.length = isWhole ? css.size() : statement, .isWhole = isWhole};
}

namespace {

// The text of each style element, to its closing tag.
template <typename Visit>
void eachStyleElement(const QString& html, const std::vector<Tag>& all, Visit&& visit)
{
    for (auto tag = all.begin(); tag != all.end(); ++tag) {
        if (tag->kind != Tag::Opening || tag->known != Known::Style || tag->closesItself)
            continue;
        const auto closing = std::find_if(tag + 1, all.end(), [](const Tag& next) {
            return next.kind == Tag::Closing && next.known == Known::Style;
        });
        const qsizetype end = closing == all.end() ? html.size() : closing->start;
        visit(html.sliced(tag->end, end - tag->end));
        tag = closing == all.end() ? std::prev(all.end()) : closing;
    }
}

} // namespace

void addStyleElements(SheetLooks& sheets, const QString& html, const std::vector<Tag>& all)
{
    eachStyleElement(html, all, [&sheets](const QString& css) { sheets.addSheet(css); });
}

bool styleElementsTestIds(const QString& html, const std::vector<Tag>& all, const PageElements& elements)
{
    bool tests = false;
    if (elements.count(u"style") > 0) {
        eachStyleElement(html, all, [&tests](const QString& css) {
            tests = tests || css::mayTestIdsOrAttributes(css::withoutComments(css));
        });
    }
    return tests;
}

} // namespace zun::markupdetail
