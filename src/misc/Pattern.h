// A regular expression in the ECMAScript syntax without flags, over UTF-16 code units.
//
// It runs on a backtracking machine of its own (misc/PatternProgram.h): the expression is compiled once, and a search
// keeps its choices on a stack of its own, so neither the nesting of the expression nor the length of the text can
// exhaust the native stack.
#pragma once

#include <QString>
#include <QVarLengthArray>

#include <memory>
#include <optional>
#include <vector>

namespace zun {

namespace pattern {
struct Program;
}

class Pattern {
public:
    struct Match {
        qsizetype position = -1;

        // The whole match, then each capture group; nothing for a group that took no part.
        using Groups = QVarLengthArray<std::optional<QStringView>, 8>;
        Groups groups;
    };

    // Raises an Error when the text is no valid expression.
    explicit Pattern(const QString& source);

    // The first match at or after `start`; a start outside the text finds nothing. Raises an Error when the search
    // takes too many steps.
    std::optional<Match> find(QStringView text, qsizetype start) const;
    // The same into `match`, whose storage a loop over searches can keep; false when nothing is found.
    bool find(QStringView text, qsizetype start, Match& match) const;

private:
    std::shared_ptr<const pattern::Program> m_program;
};

} // namespace zun
