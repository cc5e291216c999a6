// A regular expression in the ECMAScript syntax, over UTF-16 code units.
//
// It runs on PCRE2 directly: QRegularExpression always matches whole code points, finds nothing in a text with a lone
// surrogate, and validates the whole text for each search.
#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

struct pcre2_real_code_16;

namespace zun {

class Pattern {
public:
    struct Match {
        qsizetype position;

        // The whole match, then each capture group; nothing for a group that took no part.
        std::vector<std::optional<QStringView>> groups;
    };

    // Raises an Error when the text is no valid expression.
    explicit Pattern(const QString& source);

    // The first match at or after `start`; a start outside the text finds nothing. Raises an Error when the search
    // takes too many steps.
    std::optional<Match> find(QStringView text, qsizetype start) const;

private:
    std::shared_ptr<pcre2_real_code_16> m_code;
};

} // namespace zun
