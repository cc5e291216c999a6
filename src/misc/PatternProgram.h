// What a Pattern compiles to: a program for a backtracking machine, with the facts about it that let a search skip
// places where no match can begin. Only Pattern.cpp and PatternCompiler.cpp see this.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zun::pattern {

// A set of UTF-16 code units: a bitmap for the first 256, sorted ranges for the rest.
class UnitSet {
public:
    using Range = std::pair<char16_t, char16_t>;

    UnitSet() = default;
    explicit UnitSet(std::vector<Range> ranges);

    bool contains(char16_t unit) const
    {
        if (unit < 256)
            return (m_low[unit >> 6] >> (unit & 63)) & 1;
        return containsHigh(unit);
    }

    const std::vector<Range>& ranges() const { return m_ranges; }
    bool isEmpty() const { return m_ranges.empty(); }
    // The one unit of a set of one, else -1.
    int single() const;

    UnitSet complement() const;
    static bool overlap(const UnitSet& a, const UnitSet& b);

private:
    bool containsHigh(char16_t unit) const;

    std::array<uint64_t, 4> m_low{};
    std::vector<Range> m_ranges;
    size_t m_firstHigh = 0; // the first range that reaches 256 or beyond
};

enum class Op : uint8_t {
    Unit,      // the code unit `a`
    Set,       // a member of sets[a]
    Repeat,    // a Unit or Set (`unitOp`, `a`) repeated min..max times, as often as possible or as seldom
    LineStart, // at the start of the text
    LineEnd,   // at its end
    WordBoundary,
    NotWordBoundary,
    Save,      // registers[a] = the position
    Split,     // tries the next instruction, then `a`
    Jump,      // goes on at `a`
    LoopInit,  // the loop whose count is registers[a] starts
    LoopTest,  // decides whether another iteration of the loop registers[a] is tried; `b` is its exit
    LoopEnter, // an iteration begins: remembers where, counts it, and forgets captures[c, d)
    LoopNext,  // an iteration ends; one past the minimum that matched nothing fails; goes on at `b`
    LookStart, // an assertion on what stands ahead or behind, or an atomic group; `b` is where it goes on, `a` its mark
    LookEnd,
    BackReference, // the text of group `a` again, with ASCII letters of either case when `caseless`
    Match,
};

constexpr uint32_t UNBOUNDED = UINT32_MAX;
constexpr uint64_t UNLIMITED = UINT64_MAX;

struct Instruction {
    Op op;
    bool backward = false; // reads the text from right to left, as inside a lookbehind
    bool greedy = true;
    bool negative = false;
    Op unitOp = Op::Unit; // for Repeat
    // For Repeat: what must hold right after it, whatever it takes: a unit (`follower`) or a member of sets[follower]
    // must come next, or the text must end there or begin there. For Split (Op::Set): the alternatives at `a` each
    // begin with a member of sets[follower].
    Op follows = Op::Match;
    uint32_t follower = 0;
    bool possessive =
        false;             // for a greedy Repeat: gives no unit back, as what follows cannot match there or by request
    bool ends = false;     // for Repeat: the match ends after it, so what it takes first stands
    bool atomic = false;   // for LookStart: what it holds takes text, and once matched its choices are not tried again
    bool caseless = false; // for BackReference
    uint32_t a = 0;
    uint32_t b = 0;
    uint32_t c = 0;
    uint32_t d = 0;
    uint32_t min = 0;
    uint32_t max = 0;
};

struct Program {
    std::vector<Instruction> code;
    std::vector<UnitSet> sets;
    uint32_t groupCount = 0;    // with the whole match
    uint32_t registerCount = 0; // the two ends of each group, then two for each loop
    uint32_t lookCount = 0;

    // What lets a search skip a start: every match begins at the start of the text; a member of `first` stands where
    // every match begins (the match may take none of it, after a lookahead), or `prefix`; every match holds each of
    // `required`; every match ends at the end of the text; every match takes minLength to maxLength units (UNLIMITED
    // for no bound).
    bool anchored = false;
    bool startsWithFirst = false;
    UnitSet first;
    std::vector<char16_t> firstUnits; // the members of `first` when there are two to four
    // The members of `first` below 128, bit h of byte l for the unit 16 h + l, and whether it has others.
    std::array<uint8_t, 16> firstAscii{};
    bool firstBeyondAscii = false;
    QString prefix; // the units that every match begins with, when there are two or more
    // The places in `prefix` of the unit least likely to stand in a text and of the next such unit: a search for the
    // prefix looks for the first alone, then for both.
    uint32_t prefixRare = 0;
    uint32_t prefixOther = 0;
    bool literal = false; // they, or the one unit of `first`, are all that a match holds, and there are no groups
    std::vector<char16_t> required;
    bool endsAtEnd = false;
    uint64_t minLength = 0;
    uint64_t maxLength = UNLIMITED;
    // The run with which every match begins, when nothing after it reads where it began: the Repeat that the program
    // begins with, when no backreference reads a group that holds it, or, as such a Repeat, a loop each of whose
    // iterations takes one unit or member of a set, when no backreference reads any group. A search that fails from a
    // start where it takes k units also fails from the k starts after it: they reach the same places with less choice.
    std::optional<Instruction> leadingRun;
    // The most units that a match takes after its leading run, when the pattern begins with a quantified unit or set
    // (in groups or not); else UNLIMITED. With endsAtEnd, every unit from a start up to the last `afterRun` units of
    // the text is one that the run takes.
    uint64_t afterRun = UNLIMITED;
};

// Raises an Error that quotes the source and says why when it is no valid expression.
std::shared_ptr<const Program> compile(QStringView source);

} // namespace zun::pattern
