// The reader of a page's markup: it reads the page once, for what the bounds are set by, and then writes the bounds
// into the tags that it kept. Its parts lie in markup/: the names and the tokenizer, the elements that Qt keeps open,
// what the elements cost Qt, the style elements, the lists, the spans, the names of anchors and the edits.

#include "gui/text/PageMarkup.h"

#include "gui/text/HtmlEntities.h"

#include "gui/text/markup/AnchorNames.h"
#include "gui/text/markup/Edits.h"
#include "gui/text/markup/ElementCosts.h"
#include "gui/text/markup/Lists.h"
#include "gui/text/markup/Names.h"
#include "gui/text/markup/OpenElements.h"
#include "gui/text/markup/Spans.h"
#include "gui/text/markup/StyleElements.h"
#include "gui/text/markup/Tag.h"
#include "gui/text/markup/Tokenizer.h"

#include <QHash>
#include <QRandomGenerator>

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <vector>

namespace zun {

using namespace markupdetail;

namespace {

// Qt reads the whole paragraph at each picture, so a paragraph costs it the square of its pictures: beyond this many
// (about two seconds, with the room that each is given), it goes on in a block of its own, which the view joins to it
// again.
constexpr int MOST_PICTURES_IN_PARAGRAPH = 3'000;
constexpr QStringView FRAGMENT_START = u"<!--StartFragment-->";

} // namespace

QString textOfPage(QStringView html)
{
    QList<qsizetype> starts;
    return Tokenizer::textOf(html, starts);
}

QString pageQtReads(const QString& html)
{
    const qsizetype start = html.indexOf(FRAGMENT_START);
    if (start < 0)
        return html;
    const qsizetype end = html.indexOf(u"<!--EndFragment-->");
    QString fragment = end > start ? html.sliced(start, end - start) : html.sliced(start);
    if (constexpr QStringView header = u"<meta name=\"qrichtext\" content=\"1\" />"; html.contains(header))
        fragment.prepend(header);
    return fragment;
}

struct PageMarkup::Tags {
    QString html;
    std::vector<Tag> tags;
    Names names;
    std::vector<Attributes> attributes;
    std::deque<QString> decoded; // of attributes whose entities make them differ from the markup
    std::vector<AnchorName> anchorNames;
};

PageMarkup::PageMarkup(const QString& page)
{
    auto tags = std::make_unique<Tags>();
    tags->html = pageQtReads(page);
    // Each tag begins at a "<" of its own.
    tags->tags.reserve(size_t(tags->html.count(u'<')) + 1);
    Tokenizer reader(tags->html, tags->names);
    reader.keepAnchorNames(tags->anchorNames);
    ListItems lists(m_counts.listItems);
    PageShape& shape = m_counts.shape;
    shape = {.unstyled = true, .unsized = true, .plainItems = true, .bodiesFirst = true, .plainHeadings = true};
    bool sized = false;                  // a heading or small print has begun
    std::array<qsizetype, 3> headings{}; // open, of each level that has a default
    // Elements open in headings whose tags give a font family, of each such name.
    constexpr std::array<QStringView, 6> FAMILY_TAGS = {u"pre", u"code", u"tt", u"kbd", u"samp", u"font"};
    std::array<qsizetype, FAMILY_TAGS.size()> families{};
    const auto headingLevel = [](Known name) {
        return name == Known::H1 ? 0 : name == Known::H2 ? 1 : name == Known::H3 ? 2 : -1;
    };
    const auto familyOf = [&FAMILY_TAGS](const QString& tagName) {
        const auto found = std::ranges::find(FAMILY_TAGS, QStringView(tagName));
        return found == FAMILY_TAGS.end() ? -1 : int(found - FAMILY_TAGS.begin());
    };
    const auto anyOpen = [](const auto& counts) {
        return std::ranges::any_of(counts, [](qsizetype open) { return open > 0; });
    };
    qsizetype textFrom = 0;
    for (;;) {
        Tag& tag = tags->tags.emplace_back();
        if (!reader.next(tag)) {
            tags->tags.pop_back();
            break;
        }
        const Known name = tag.known;
        shape.plainItems =
            shape.plainItems && lists.keepsPlain(tag, QStringView(tags->html).sliced(textFrom, tag.start - textFrom));
        textFrom = tag.end;
        if (tag.kind == Tag::Opening && tag.name != 0) {
            shape.links += name == Known::A && tag.linked;
            shape.inItems += lists.inItem();
            const QString& tagName = tags->names.text(tag.name);
            m_counts.elements.add(tagName, reader.classes(), reader.id(),
                                  tag.keys > !reader.classes().isEmpty() + !reader.id().isEmpty());
            if (!reader.classes().isEmpty() || !reader.id().isEmpty()) {
                const auto kept = [&tags](QStringView value) {
                    const QStringView html(tags->html);
                    if (value.isEmpty() || (value.data() >= html.data() && value.data() < html.data() + html.size()))
                        return value;
                    return QStringView(tags->decoded.emplace_back(value.toString()));
                };
                tag.attributes = qint32(tags->attributes.size());
                tags->attributes.push_back({kept(reader.classes()), kept(reader.id())});
            }
            shape.unstyled = shape.unstyled && !tag.styled;
            shape.unsized = shape.unsized && !tag.sized && !(name == Known::Body && tag.styled);
            shape.bodiesFirst = shape.bodiesFirst && !(sized && name == Known::Body);
            // Counted as long as they may be open: a heading's closing tag closes all inside it.
            const bool inHeading = anyOpen(headings);
            shape.plainHeadings = shape.plainHeadings && !(inHeading && anyOpen(families));
            if (const int level = headingLevel(name); level >= 0 && !tag.closesItself)
                ++headings[level];
            else if (const int family = inHeading && !tag.closesItself ? familyOf(tagName) : -1; family >= 0)
                ++families[family];
            sized = sized || name == Known::H1 || name == Known::H2 || name == Known::H3 || tagName == u"small";
            shape.plainItems = lists.open(tag) && shape.plainItems;
        } else if (tag.kind == Tag::Closing && (isList(name) || name == Known::Li)) {
            lists.close(name);
        } else if (const int level = tag.kind == Tag::Closing ? headingLevel(name) : -1; level >= 0) {
            headings[level] -= headings[level] > 0;
            if (!anyOpen(headings))
                families = {};
        } else if (const int family = tag.kind == Tag::Closing && anyOpen(families) && tag.name != 0
                                          ? familyOf(tags->names.text(tag.name))
                                          : -1;
                   family >= 0) {
            families[family] -= families[family] > 0;
        }
    }
    m_tags = std::move(tags);
    m_counts.elements.siblingWalks = [tags = m_tags, asked = std::make_shared<QHash<QString, qint64>>()](
                                         QStringView before, QStringView subject, bool adjacent) {
        const bool beyond = asked->size() >= MOST_SIBLING_RULES;
        const QString key = beyond ? QString() : before.toString() + (adjacent ? u'+' : u'~') + subject.toString();
        if (const auto known = asked->constFind(key); known != asked->cend())
            return *known;
        const qint64 walks = siblingWalks(tags->tags, tags->names, tags->attributes, beyond ? u"*" : before,
                                          beyond ? QStringView() : subject, adjacent && !beyond);
        asked->insert(key, walks);
        return walks;
    };
    // Kept where they lie, as a caller may hold one while it asks for another.
    m_counts.elements.walksOut = [tags = m_tags, asked = std::make_shared<std::map<QString, PageElements::WalksOut>>()](
                                     QStringView stop) -> const PageElements::WalksOut& {
        QString key = stop.toString();
        if (!asked->contains(key) && qsizetype(asked->size()) > MOST_STOPS_WALKED)
            key.clear();
        auto known = asked->find(key);
        if (known == asked->end())
            known = asked->emplace(key, walksOutOf(tags->tags, tags->names, tags->attributes, key)).first;
        return known->second;
    };
    const auto seen = std::make_shared<std::optional<PageElements::Looks>>();
    m_counts.elements.looks = [tags = m_tags, seen] {
        if (!*seen)
            *seen = looksOf(tags->tags, tags->names, tags->attributes);
        return **seen;
    };
    m_counts.elements.looksAtAll = [tags = m_tags, seen, counted = std::make_shared<std::optional<qint64>>()] {
        if (*seen)
            return (*seen)->all;
        if (!*counted)
            *counted = looksAtAll(tags->tags, tags->names);
        return **counted;
    };
}

PageMarkup::~PageMarkup() = default;

PageElements elementsOf(const QString& page)
{
    return PageMarkup(page).counts().elements;
}

int paragraphGoesOn()
{
    static const int state = int(QRandomGenerator::system()->bounded(1 << 24, 1 << 30));
    return state;
}

QString withBoundedNesting(const QString& page)
{
    return PageMarkup(page).bounded(MOST_STYLE_COST);
}

QString withBoundedNesting(const QString& page, const PageCounts& counts, qint64 styleCostLeft)
{
    return PageMarkup(page).bounded(counts, styleCostLeft);
}

QString PageMarkup::bounded(const PageCounts& counts, qint64 styleCostLeft, const TagStyles& tagStyles,
                            const StyleSheet* sheet, bool* paragraphsGoOn) const
{
    if (paragraphsGoOn)
        *paragraphsGoOn = false;
    const QString& html = m_tags->html;
    const Names& names = m_tags->names;
    // The style attribute that each name of the page's elements is given, by the name's number.
    std::vector<QString> styleOf(tagStyles.isEmpty() ? 0 : names.size());
    for (NameId name = 0; name < NameId(styleOf.size()); ++name) {
        if (const QString& style = tagStyles.of(names.text(name)); !style.isEmpty())
            styleOf[name] = " style=\"" + style + '"';
    }
    const QString linkStyle = tagStyles.ofLinks().isEmpty() ? QString() : " style=\"" + tagStyles.ofLinks() + '"';
    // And inside an item, where that comes first.
    const QString& inItems = tagStyles.inItems();
    const auto inItem = [&inItems](const QString& style) {
        return " style=\"" + inItems + (style.isEmpty() ? QString() : "; " + style) + '"';
    };
    std::vector<QString> inItemStyleOf(inItems.isEmpty() ? 0 : names.size());
    for (NameId name = 0; name < NameId(inItemStyleOf.size()); ++name)
        inItemStyleOf[name] = inItem(tagStyles.of(names.text(name)));
    const QString inItemLinkStyle = inItem(tagStyles.ofLinks());
    const QString none;
    const auto styleOfTag = [&](const Tag& tag, const OpenElements& open) -> const QString& {
        const bool linked = tag.known == Known::A && tag.linked;
        if (!inItemStyleOf.empty() && tag.name != 0 && open.isOpenAround(NameId(Known::Li), tag))
            return linked ? inItemLinkStyle : inItemStyleOf[tag.name];
        if (linked)
            return linkStyle;
        return tag.name < styleOf.size() ? styleOf[tag.name] : none;
    };
    // The rules of every style element count from the page's start.
    SheetLooks sheets = sheet ? sheet->looks() : SheetLooks();
    if (counts.elements.count(u"style") > 0)
        addStyleElements(sheets, html, m_tags->tags);
    OpenElements elements(true, names,
                          sheets.isEmpty() ? LookCosts() : LookCosts(std::move(sheets), names, m_tags->attributes));
    Edits edits;
    StyleElements styles(html, edits, counts.elements, styleCostLeft);
    Spans spans(counts.elements);
    Lists lists(html, edits, spans, counts.listItems);
    // The text of a style element up to its next tag, which Qt would read as its sheet. A comment or declaration that
    // runs to the end of the page holds none of it, and stays where it hides nothing: moved behind the elements that
    // stay, it would hide the rest of the page.
    const auto sheetEnd = [&](const Tag& tag) {
        const std::vector<Tag>& all = m_tags->tags;
        const auto next = std::find_if(all.begin() + (&tag - all.data()) + 1, all.end(),
                                       [](const Tag& after) { return after.kind != Tag::Other; });
        if (next != all.end())
            return next->start;
        const Tag& last = all.back();
        return &last != &tag && last.end == html.size() ? last.start : html.size();
    };
    AnchorNames anchorNames(m_tags->anchorNames, sheet && !sheet->testsIdsOrAttributes()
                                                     && !styleElementsTestIds(html, m_tags->tags, counts.elements));
    // Where what follows an "&" that Qt read as written changes.
    const auto keepEntitiesApart = [&](qsizetype at) {
        if (endsInOpenEntity(QStringView(html).sliced(0, at)))
            edits.insert(at, SEPARATES_ENTITIES.toString(), true);
    };
    // A tag turned into text, and any "&" in it kept as it was read.
    const auto defused = [&](const Tag& tag) {
        QString text;
        for (qsizetype at = tag.start; at < tag.end; ++at) {
            if (html[at] != u'<') {
                text += html[at];
                continue;
            }
            if (at > tag.start && endsInOpenEntity(QStringView(html).sliced(tag.start, at - tag.start)))
                text += SEPARATES_ENTITIES;
            text += u"&lt;";
        }
        return text;
    };
    int pictures = 0;
    qint64 seen = 0; // elements, as elementsOf() counts them
    for (const Tag& read : m_tags->tags) {
        const Tag* const tag = &read;
        styles.see(*tag, elements);
        seen += tag->kind == Tag::Opening && tag->name != 0;
        if (tag->kind == Tag::Closing) {
            // What follows the end of a paragraph lies in a block of its own, which no break may join to it.
            if (startsParagraph(tag->known) && elements.closesAny(*tag) && !elements.insideHidden())
                pictures = 0;
            if (const Element* style = tag->known == Known::Style ? elements.closing(*tag) : nullptr)
                styles.close(*style, *tag, counts.elements.all() - seen);
            if (const auto closing = elements.close(*tag)) {
                if (!closing->closings.isEmpty())
                    keepEntitiesApart(tag->start);
                edits.insert(tag->start, closing->closings);
                const QChar first = html[tag->nameStart];
                edits.insert(tag->nameStart + (first == u'"' || first == u'\''), closing->unnaming);
            }
        } else if (tag->kind == Tag::Opening) {
            if (startsParagraph(tag->known) && !elements.insideHidden()) {
                pictures = 0;
            } else if (tag->known == Known::Img && ++pictures > MOST_PICTURES_IN_PARAGRAPH) {
                edits.insert(tag->start, QString("<div style=\"-qt-user-state:%1\"></div>").arg(paragraphGoesOn()));
                pictures = 1;
                if (paragraphsGoOn)
                    *paragraphsGoOn = true;
            }
            if (tag->known == Known::Li)
                lists.beforeItem(*tag, elements);
            const auto opening = elements.open(*tag);
            if (!opening.closings.isEmpty() || opening.defused || opening.dropped)
                keepEntitiesApart(tag->start);
            if (!opening.closings.isEmpty())
                edits.insert(tag->start, opening.closings);
            if (opening.defused)
                edits.replace(tag->start, tag->end, defused(*tag));
            else if (opening.dropped && tag->known == Known::Style && !tag->closesItself)
                styles.leaveOut(*tag, sheetEnd(*tag));
            else if (opening.dropped)
                edits.replace(tag->start, tag->end, {});
            else if (const QString& style = styleOfTag(*tag, elements); !style.isEmpty())
                edits.insert(tag->nameEnd, style); // in front of its own, which Qt reads after it
            if (opening.defused || opening.dropped)
                continue;
            anchorNames.write(*tag, edits);
            if (opening.emptied)
                edits.insert(tag->end - 1, u"/"_qs);
            else if (tag->known == Known::Td || tag->known == Known::Th)
                spans.bound(*tag, edits);
        }
    }
    styles.finish();
    // Qt cuts no part of what it is given.
    return edits.appliedTo(html).replace(FRAGMENT_START.toString(), u"<!--StartFragment -->"_qs);
}

qsizetype deepestNesting(const QString& page)
{
    const QString html = pageQtReads(page);
    Names names;
    Tokenizer reader(html, names);
    std::vector<Tag> tags(1);
    while (reader.next(tags.back()))
        tags.emplace_back();
    tags.pop_back();
    OpenElements elements(false, names);
    qsizetype deepest = 0;
    for (const Tag& tag : tags) {
        if (tag.kind == Tag::Closing)
            elements.close(tag);
        else if (tag.kind == Tag::Opening)
            elements.open(tag);
        deepest = std::max(deepest, elements.depth());
    }
    return deepest;
}

} // namespace zun
