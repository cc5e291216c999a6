// The names of a page's tags as the reader tells them apart: those that it treats apart each by a number of its own,
// and every other held once, so that tags and elements compare names as numbers; and what the known ones are to Qt.
#pragma once

#include <QHash>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zun::markupdetail {

// The names that the reader treats apart, told by a number so that each tag is compared once.
enum class Known : std::uint8_t {
    Other,
    A,
    Blockquote,
    Body,
    Br,
    Caption,
    Center,
    Dd,
    Div,
    Dl,
    Dt,
    H1,
    H2,
    H3,
    H4,
    H5,
    H6,
    Head,
    Hr,
    Img,
    Li,
    Meta,
    Ol,
    P,
    Pre,
    Qt,
    Script,
    Style,
    Table,
    Tbody,
    Td,
    Tfoot,
    Th,
    Thead,
    Title,
    Tr,
    Ul,
};

struct KnownName {
    std::u16string_view name;
    Known known;
};

constexpr KnownName KNOWN_NAMES[] = {
    {u"a", Known::A},
    {u"blockquote", Known::Blockquote},
    {u"body", Known::Body},
    {u"br", Known::Br},
    {u"caption", Known::Caption},
    {u"center", Known::Center},
    {u"dd", Known::Dd},
    {u"div", Known::Div},
    {u"dl", Known::Dl},
    {u"dt", Known::Dt},
    {u"h1", Known::H1},
    {u"h2", Known::H2},
    {u"h3", Known::H3},
    {u"h4", Known::H4},
    {u"h5", Known::H5},
    {u"h6", Known::H6},
    {u"head", Known::Head},
    {u"hr", Known::Hr},
    {u"img", Known::Img},
    {u"li", Known::Li},
    {u"meta", Known::Meta},
    {u"ol", Known::Ol},
    {u"p", Known::P},
    {u"pre", Known::Pre},
    {u"qt", Known::Qt},
    {u"script", Known::Script},
    {u"style", Known::Style},
    {u"table", Known::Table},
    {u"tbody", Known::Tbody},
    {u"td", Known::Td},
    {u"tfoot", Known::Tfoot},
    {u"th", Known::Th},
    {u"thead", Known::Thead},
    {u"title", Known::Title},
    {u"tr", Known::Tr},
    {u"ul", Known::Ul},
};
constexpr std::size_t KNOWN_COUNT = std::size(KNOWN_NAMES) + 1;

// The names of a page's tags, in small letters, each held once and told by its number, so that tags and elements
// compare names as numbers. A known name has the number of its Known, and the empty name that of Known::Other.
using NameId = std::uint32_t;

class Names {
public:
    NameId intern(QStringView name)
    {
        // Most tags repeat a few names, which are found again without a search.
        NameId& recent = m_recent[recentSlot(name)];
        if (isNamed(recent, name))
            return recent;
        const std::optional<NameId> found = find(name);
        recent = found ? *found : add(name);
        return recent;
    }

    std::optional<NameId> find(QStringView name) const
    {
        for (const Table* table : {&m_known, &m_others}) {
            if (const auto found = table->ids.constFind(name); found != table->ids.cend())
                return *found;
        }
        return std::nullopt;
    }

    const QString& text(NameId name) const
    {
        return name < KNOWN_COUNT ? m_known.texts[name] : m_others.texts[name - KNOWN_COUNT];
    }

    std::size_t size() const { return KNOWN_COUNT + m_others.texts.size(); }

    static Known knownOf(NameId name) { return name < KNOWN_COUNT ? Known(name) : Known::Other; }

private:
    struct Table {
        std::vector<QString> texts;
        QHash<QStringView, NameId> ids; // of each text, whose characters stay where they are as the texts grow
    };

    static const Table& knownNames()
    {
        static const Table known = [] {
            Table table;
            table.texts.resize(KNOWN_COUNT);
            for (const KnownName& name : KNOWN_NAMES)
                table.texts[std::size_t(name.known)] =
                    QString::fromUtf16(name.name.data(), qsizetype(name.name.size()));
            for (std::size_t id = 0; id < KNOWN_COUNT; ++id)
                table.ids.insert(table.texts[id], NameId(id));
            return table;
        }();
        return known;
    }

    static constexpr std::size_t RECENT = 64;

    static std::size_t recentSlot(QStringView name)
    {
        return name.isEmpty()
                   ? 0
                   : (std::size_t(name.size()) + 3 * name.front().unicode() + 5 * name.back().unicode()) % RECENT;
    }

    bool isNamed(NameId id, QStringView name) const
    {
        const QString& text = this->text(id);
        return text.size() == name.size() && std::equal(name.begin(), name.end(), text.begin());
    }

    NameId add(QStringView name)
    {
        const auto id = NameId(size());
        m_others.texts.push_back(name.toString());
        m_others.ids.insert(m_others.texts.back(), id);
        return id;
    }

    const Table& m_known = knownNames();
    Table m_others;
    std::array<NameId, RECENT> m_recent{}; // by a slot that each name gives
};

// Qt gives these no children, so they end where they begin.
inline bool holdsNothing(Known name)
{
    return name == Known::Br || name == Known::Hr || name == Known::Img || name == Known::Meta;
}

inline bool startsParagraph(Known name)
{
    switch (name) {
    case Known::P:
    case Known::Li:
    case Known::Dt:
    case Known::Dd:
    case Known::Td:
    case Known::Th:
    case Known::Div:
    case Known::Center:
    case Known::Blockquote:
    case Known::Pre:
    case Known::Hr:
    case Known::H1:
    case Known::H2:
    case Known::H3:
    case Known::H4:
    case Known::H5:
    case Known::H6: return true;
    default: return false;
    }
}

inline bool isList(Known name)
{
    return name == Known::Ul || name == Known::Ol;
}

// Elements that make a paragraph of their own inside an item, besides lists and items.
inline bool breaksItem(Known name)
{
    switch (name) {
    case Known::Table:
    case Known::Tbody:
    case Known::Thead:
    case Known::Tfoot:
    case Known::Tr:
    case Known::Caption:
    case Known::Dl:
    case Known::Body:
    case Known::Qt: return true;
    default: return startsParagraph(name) && name != Known::Li;
    }
}

} // namespace zun::markupdetail
