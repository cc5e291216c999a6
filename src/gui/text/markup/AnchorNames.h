// The names of anchors as the bounds write them.
#pragma once

#include "gui/text/markup/Edits.h"
#include "gui/text/markup/Tag.h"

#include <QString>

#include <array>
#include <bit>
#include <vector>

namespace zun::markupdetail {

// Qt keeps a format for each list of names that it gives the character behind anchors, and compares each new format
// with every one of the same hash, which all such lists share: a page of thousands of named anchors costs it seconds.
// The view goes to no anchor by its name (a link within the page is an event for the script), so where no rule may
// test an id, the names of each tag that Qt reads as written become one letter of three, tag after tag in the order of
// the first differences of the Thue-Morse sequence, in which no run is followed by the same run. The anchors in front
// of neighbouring characters are neighbouring runs of tags, so those characters keep formats that differ, and Qt
// shapes the text anew between them as before.
class AnchorNames {
public:
    AnchorNames(const std::vector<AnchorName>& names, bool written) : m_names(names), m_written(written) {}

    // Of a tag that the bounds write as it stands, once the tags before it have been written.
    void write(const Tag& tag, Edits& edits)
    {
        while (m_next < m_names.size() && m_names[m_next].start < tag.start)
            ++m_next;
        if (!m_written || m_next == m_names.size() || m_names[m_next].start >= tag.end)
            return;
        const auto parity = [](quint64 n) { return std::popcount(n) % 2; };
        const QString& name = NAMES[size_t(parity(m_tags + 1) - parity(m_tags) + 1)];
        ++m_tags;
        for (; m_next < m_names.size() && m_names[m_next].start < tag.end; ++m_next)
            edits.replace(m_names[m_next].start, m_names[m_next].end, name);
    }

private:
    static inline const std::array<QString, 3> NAMES = {u"a"_qs, u"b"_qs, u"c"_qs};

    const std::vector<AnchorName>& m_names;
    bool m_written;
    size_t m_next = 0;
    quint64 m_tags = 0; // that have had their names written
};

} // namespace zun::markupdetail
