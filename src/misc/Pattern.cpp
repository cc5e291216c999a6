// The machine runs the program from one start at a time. It goes forward while instructions match; every choice it
// makes (an alternative, another iteration or one fewer, a unit more or less) leaves a frame on its own stack, and so
// does every register it changes while a choice is open. A failure pops frames, undoing what they recorded, until it
// reaches a choice not yet tried. A lookaround leaves a mark: once what it holds has matched, the choices above the
// mark go and the undo frames stay, so backtracking never enters it again but still forgets what it captured. An
// atomic group is such a mark that keeps the text it took.
#include "misc/Pattern.h"

#include "misc/Errors.h"
#include "misc/PatternProgram.h"

#include <algorithm>
#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define ZUNARI_PATTERN_AVX2 1
#endif

namespace zun {

using namespace pattern;

namespace {

// A search gives up once it has spent TICK_BUDGET ticks, which stand for about three seconds of its costliest work
// (see ARCHITECTURE.md for how they were measured). A step (a choice made or undone, a start tried) costs
// TICKS_PER_STEP, a frame pushed TICKS_PER_FRAME, a unit read one tick; a backreference compares many units a tick.
constexpr int64_t TICKS_PER_STEP = 6;
constexpr int64_t TICKS_PER_FRAME = 2;
constexpr int64_t COMPARED_UNITS_PER_TICK = 16;
constexpr int64_t CASELESS_UNITS_PER_TICK = 2;
#ifdef ZUNARI_SANITIZE
// A sanitized build runs many times slower: it keeps to about the same time with fewer ticks.
constexpr int64_t TICK_BUDGET = 1'800'000'000 / 64;
#else
constexpr int64_t TICK_BUDGET = 1'800'000'000;
#endif
// An anchored search first runs on this much, before it looks whether the text holds what every match holds.
constexpr int64_t PROBE_TICKS = 4096;

// What a probing machine throws when its ticks run out.
struct ProbeSpent {};

// What a search may try again when what follows fails, or has to put back.
struct Frame {
    enum Kind : uint32_t {
        Resume,   // goes on at `pc` and `position`
        Restore,  // registers[pc] was `value`
        Mark,     // the lookaround that starts at `pc`, entered at `position`
        GiveBack, // the greedy Repeat at `pc`, from `position`, took `value` units
        TakeMore, // the lazy Repeat at `pc`, from `position`, took `value` units
    };

    Kind kind;
    uint32_t pc;
    int64_t position;
    int64_t value;
};

constexpr size_t FRAME_LIMIT = (size_t(256) << 20) / sizeof(Frame);
constexpr size_t KEPT_FRAMES = 1 << 16;

// How many units from `position` the Repeat matches, up to `limit`.
int64_t runLength(const Instruction& in, const std::vector<UnitSet>& sets, const char16_t* text, int64_t size,
                  int64_t position, int64_t limit)
{
    limit = std::min(limit, in.backward ? position : size - position);
    int64_t count = 0;
    const char16_t* at = text + position;
    if (in.backward) {
        while (count < limit && (in.unitOp == Op::Unit ? at[-count - 1] == in.a : sets[in.a].contains(at[-count - 1])))
            ++count;
    } else if (in.unitOp == Op::Unit) {
        while (count < limit && at[count] == in.a)
            ++count;
    } else {
        const UnitSet& set = sets[in.a];
        while (count < limit && set.contains(at[count]))
            ++count;
    }
    return count;
}

#ifdef ZUNARI_PATTERN_AVX2
bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Looks as findLiteral does, sixteen starts at a time, up to where fewer are left; `at` ends on the first start that
// it did not look at.
__attribute__((target("avx2"))) int64_t findLiteralWide(const char16_t* text, int64_t& at, int64_t last,
                                                        const char16_t* needle, int64_t length)
{
    const __m256i heads = _mm256_set1_epi16(short(needle[0]));
    const __m256i tails = _mm256_set1_epi16(short(needle[length - 1]));
    for (; at + 15 <= last; at += 16) {
        const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + at));
        const __m256i final = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + at + length - 1));
        auto both = unsigned(
            _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi16(first, heads), _mm256_cmpeq_epi16(final, tails))));
        for (; both; both &= both - 1, both &= both - 1) {
            const int64_t candidate = at + std::countr_zero(both) / 2;
            if (std::equal(needle + 1, needle + length - 1, text + candidate + 1))
                return candidate;
        }
    }
    return -1;
}
#endif

// Where `needle`, of two units or more, first begins in the text at or after `from` and at or before `last`; else -1.
// Its first and last units are looked for together, sixteen or eight starts at a time where the processor can.
int64_t findLiteral(const char16_t* text, int64_t size, int64_t from, int64_t last, const char16_t* needle,
                    int64_t length)
{
    last = std::min(last, size - length);
    const char16_t head = needle[0];
    const char16_t tail = needle[length - 1];
    const auto matchesAt = [&](int64_t at) { return std::equal(needle + 1, needle + length - 1, text + at + 1); };
    int64_t at = from;
#ifdef ZUNARI_PATTERN_AVX2
    if (hasAvx2()) {
        if (const int64_t found = findLiteralWide(text, at, last, needle, length); found >= 0)
            return found;
    }
#endif
#ifdef __SSE2__
    const __m128i heads = _mm_set1_epi16(short(head));
    const __m128i tails = _mm_set1_epi16(short(tail));
    for (; at + 7 <= last; at += 8) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        const __m128i final = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + length - 1));
        // Two bits for each start where both ends agree.
        auto both =
            unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(first, heads), _mm_cmpeq_epi16(final, tails))));
        for (; both; both &= both - 1, both &= both - 1) {
            const int64_t candidate = at + std::countr_zero(both) / 2;
            if (matchesAt(candidate))
                return candidate;
        }
    }
#endif
    for (; at <= last; ++at) {
        if (text[at] == head && text[at + length - 1] == tail && matchesAt(at))
            return at;
    }
    return -1;
}

#ifdef ZUNARI_PATTERN_AVX2
__attribute__((target("avx2"))) int64_t findUnitWide(const char16_t* text, int64_t from, int64_t size, char16_t unit)
{
    const __m256i units = _mm256_set1_epi16(short(unit));
    int64_t at = from;
    for (; at + 16 <= size; at += 16) {
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + at));
        if (const auto mask = unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi16(block, units))))
            return at + std::countr_zero(mask) / 2;
    }
    for (; at < size; ++at) {
        if (text[at] == unit)
            return at;
    }
    return -1;
}
#endif

#ifdef ZUNARI_PATTERN_AVX2
__attribute__((target("avx2"))) int64_t findAnyWide(const char16_t* text, int64_t from, int64_t size,
                                                    const std::vector<char16_t>& units)
{
    const size_t count = units.size();
    const __m256i a = _mm256_set1_epi16(short(units[0]));
    const __m256i b = _mm256_set1_epi16(short(units[1]));
    const __m256i c = _mm256_set1_epi16(short(units[std::min<size_t>(2, count - 1)]));
    const __m256i d = _mm256_set1_epi16(short(units[count - 1]));
    int64_t at = from;
    for (; at + 16 <= size; at += 16) {
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + at));
        const __m256i any =
            _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi16(block, a), _mm256_cmpeq_epi16(block, b)),
                            _mm256_or_si256(_mm256_cmpeq_epi16(block, c), _mm256_cmpeq_epi16(block, d)));
        if (const auto mask = unsigned(_mm256_movemask_epi8(any)))
            return at + std::countr_zero(mask) / 2;
    }
    for (; at < size; ++at) {
        if (std::find(units.begin(), units.end(), text[at]) != units.end())
            return at;
    }
    return -1;
}
#endif

// Where one of two to four `units` first stands in the text at or after `from`, at or before `last`; else -1.
int64_t findAny(QStringView text, int64_t from, int64_t last, const std::vector<char16_t>& units)
{
#ifdef ZUNARI_PATTERN_AVX2
    if (hasAvx2()) {
        const int64_t at = findAnyWide(text.utf16(), from, text.size(), units);
        return at > last ? -1 : at;
    }
#endif
    for (int64_t at = from; at <= last; ++at) {
        if (std::find(units.begin(), units.end(), text[at].unicode()) != units.end())
            return at;
    }
    return -1;
}

// Where `unit` first stands in the text at or after `from`; else -1. Sixteen units at a time where the processor can.
int64_t findUnit(QStringView text, int64_t from, char16_t unit)
{
#ifdef ZUNARI_PATTERN_AVX2
    if (hasAvx2())
        return findUnitWide(text.utf16(), from, text.size(), unit);
#endif
    return text.indexOf(QChar(unit), from);
}

bool isWordUnit(char16_t unit)
{
    return (unit >= 'a' && unit <= 'z') || (unit >= 'A' && unit <= 'Z') || (unit >= '0' && unit <= '9') || unit == '_';
}

class Machine {
public:
    struct Scratch {
        std::vector<int64_t> registers;
        std::vector<Frame> frames;
        std::vector<size_t> marks;
    };

    // A probing machine throws ProbeSpent when its ticks run out, any other raises the limit report.
    Machine(const Program& program, QStringView text, Scratch& scratch, int64_t ticks = TICK_BUDGET,
            bool probing = false)
        : m_program(program), m_code(program.code.data()), m_text(text.utf16()), m_size(text.size()),
          m_registers(scratch.registers), m_frames(scratch.frames), m_marks(scratch.marks), m_ticksLeft(ticks),
          m_probing(probing)
    {
        m_registers.assign(program.registerCount, -1);
        m_marks.assign(program.lookCount, 0);
        m_frames.clear();
    }

    // A search that needed a great many frames does not keep them.
    ~Machine()
    {
        if (m_frames.capacity() > KEPT_FRAMES)
            std::vector<Frame>().swap(m_frames);
    }

    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // Whether a match begins at `start`; if so, registers 0 and 1 hold its ends.
    bool matchAt(int64_t start)
    {
        step();
        std::fill(m_registers.begin(), m_registers.begin() + 2 * m_program.groupCount, -1);
        m_frames.clear();
        if (!run(start))
            return false;
        m_registers[0] = start;
        return true;
    }

    int64_t reg(size_t index) const { return m_registers[index]; }
    size_t groupCount() const { return m_program.groupCount; }

private:
    void step()
    {
        m_ticksLeft -= TICKS_PER_STEP;
        if (m_ticksLeft < 0) [[unlikely]] {
            if (m_probing)
                throw ProbeSpent();
            throw Error("pattern search failed: match limit exceeded");
        }
        if (m_frames.size() > FRAME_LIMIT) [[unlikely]]
            throw Error("pattern search failed: heap limit exceeded");
    }

    // Units read or compared, which need no check of their own: the next step sees them.
    void spend(int64_t units) { m_ticksLeft -= units; }

    void push(Frame::Kind kind, uint32_t pc, int64_t position, int64_t value = 0)
    {
        m_ticksLeft -= TICKS_PER_FRAME;
        m_frames.push_back({kind, pc, position, value});
    }

    // Only a choice that is still open can bring the old value back.
    void set(uint32_t index, int64_t value)
    {
        int64_t& slot = m_registers[index];
        if (slot == value)
            return;
        if (!m_frames.empty())
            push(Frame::Restore, index, 0, slot);
        slot = value;
    }

    bool unitMatches(const Instruction& in, char16_t unit) const
    {
        return in.unitOp == Op::Unit ? unit == in.a : m_program.sets[in.a].contains(unit);
    }

    int64_t scan(const Instruction& in, int64_t position, int64_t limit) const
    {
        return runLength(in, m_program.sets, m_text, m_size, position, limit);
    }

    // Whether what follows the Repeat may match when it ends at `position`.
    bool mayFollow(const Instruction& in, int64_t position) const
    {
        switch (in.follows) {
        case Op::LineStart: return position == 0;
        case Op::LineEnd: return position == m_size;
        case Op::Unit:
        case Op::Set: {
            const int64_t next = in.backward ? position - 1 : position;
            if (next < 0 || next >= m_size)
                return false;
            return in.follows == Op::Unit ? m_text[next] == in.follower
                                          : m_program.sets[in.follower].contains(m_text[next]);
        }
        default: return true;
        }
    }

    bool isWordAt(int64_t index) const { return index >= 0 && index < m_size && isWordUnit(m_text[index]); }

    bool sameText(int64_t from, int64_t at, int64_t length, bool caseless) const
    {
        if (!caseless)
            return std::equal(m_text + from, m_text + from + length, m_text + at);
        const auto fold = [](char16_t unit) { return unit >= 'A' && unit <= 'Z' ? char16_t(unit | 0x20) : unit; };
        return std::equal(m_text + from, m_text + from + length, m_text + at,
                          [&](char16_t a, char16_t b) { return fold(a) == fold(b); });
    }

    // Leaves the lookaround whose mark is at `mark`: its choices go, what it captured stays.
    void keepCaptures(size_t mark)
    {
        size_t kept = mark;
        for (size_t i = mark + 1; i < m_frames.size(); ++i) {
            if (m_frames[i].kind == Frame::Restore)
                m_frames[kept++] = m_frames[i];
        }
        m_frames.resize(kept);
    }

    void undoTo(size_t mark)
    {
        while (m_frames.size() > mark) {
            const Frame& frame = m_frames.back();
            if (frame.kind == Frame::Restore)
                m_registers[frame.pc] = frame.value;
            m_frames.pop_back();
        }
    }

    bool run(int64_t position);
    bool backtrack(uint32_t& pc, int64_t& position);

    const Program& m_program;
    const Instruction* m_code;
    const char16_t* m_text;
    const int64_t m_size;
    std::vector<int64_t>& m_registers;
    std::vector<Frame>& m_frames;
    std::vector<size_t>& m_marks;
    int64_t m_ticksLeft;
    const bool m_probing;
};

bool Machine::run(int64_t position)
{
    uint32_t pc = 0;
    for (;;) {
        const Instruction& in = m_code[pc];
        switch (in.op) {
        case Op::Unit:
        case Op::Set:
            if (in.backward ? position > 0 : position < m_size) {
                const char16_t unit = m_text[in.backward ? position - 1 : position];
                if (in.op == Op::Unit ? unit == in.a : m_program.sets[in.a].contains(unit)) {
                    spend(1);
                    position += in.backward ? -1 : 1;
                    ++pc;
                    continue;
                }
            }
            break;
        case Op::Repeat: {
            step();
            const int64_t count = scan(in, position, in.greedy ? int64_t(in.max) : int64_t(in.min));
            spend(count);
            if (count < in.min)
                break;
            if (in.greedy ? count > in.min && !in.possessive : count < in.max)
                push(in.greedy ? Frame::GiveBack : Frame::TakeMore, pc, position, count);
            position += in.backward ? -count : count;
            ++pc;
            continue;
        }
        case Op::LineStart:
            if (position != 0)
                break;
            ++pc;
            continue;
        case Op::LineEnd:
            if (position != m_size)
                break;
            ++pc;
            continue;
        case Op::WordBoundary:
        case Op::NotWordBoundary:
            if ((isWordAt(position - 1) != isWordAt(position)) != (in.op == Op::WordBoundary))
                break;
            ++pc;
            continue;
        case Op::Save:
            set(in.a, position);
            ++pc;
            continue;
        case Op::Split:
            push(Frame::Resume, in.a, position);
            ++pc;
            continue;
        case Op::Jump: pc = in.a; continue;
        case Op::LoopInit:
            set(in.a, 0);
            ++pc;
            continue;
        case Op::LoopTest: {
            const int64_t count = m_registers[in.a];
            if (count < in.min) {
                ++pc;
            } else if (in.max != UNBOUNDED && count >= in.max) {
                pc = in.b;
            } else if (in.greedy) {
                push(Frame::Resume, in.b, position);
                ++pc;
            } else {
                push(Frame::Resume, pc + 1, position);
                pc = in.b;
            }
            continue;
        }
        case Op::LoopEnter:
            step();
            set(in.a + 1, position);
            // Past the minimum only the test for an empty iteration reads the count.
            set(in.a, std::min<int64_t>(m_registers[in.a] + 1, in.max == UNBOUNDED ? int64_t(in.min) + 1 : in.max));
            for (uint32_t slot = in.c; slot < in.d; ++slot)
                set(slot, -1);
            ++pc;
            continue;
        case Op::LoopNext:
            if (m_registers[in.a] > in.min && position == m_registers[in.a + 1])
                break;
            pc = in.b;
            continue;
        case Op::LookStart:
            m_marks[in.a] = m_frames.size();
            push(Frame::Mark, pc, position);
            ++pc;
            continue;
        case Op::LookEnd: {
            const size_t mark = m_marks[in.a];
            const Frame entry = m_frames[mark];
            const Instruction& start = m_code[entry.pc];
            if (start.negative) {
                undoTo(mark);
                break;
            }
            keepCaptures(mark);
            if (!start.atomic)
                position = entry.position;
            pc = start.b;
            continue;
        }
        case Op::BackReference: {
            const int64_t from = m_registers[2 * in.a];
            const int64_t to = m_registers[2 * in.a + 1];
            if (from >= 0 && to >= 0) {
                // Where the text is too short, nothing is compared.
                const int64_t length = to - from;
                if ((in.backward ? position : m_size - position) < length)
                    break;
                spend(in.caseless ? length / CASELESS_UNITS_PER_TICK : length / COMPARED_UNITS_PER_TICK);
                const int64_t at = in.backward ? position - length : position;
                if (!sameText(from, at, length, in.caseless))
                    break;
                position = in.backward ? at : position + length;
            }
            ++pc;
            continue;
        }
        case Op::Match: m_registers[1] = position; return true;
        }
        if (!backtrack(pc, position))
            return false;
    }
}

bool Machine::backtrack(uint32_t& pc, int64_t& position)
{
    while (!m_frames.empty()) {
        Frame& frame = m_frames.back();
        switch (frame.kind) {
        case Frame::Restore:
            m_registers[frame.pc] = frame.value;
            m_frames.pop_back();
            continue;
        case Frame::Resume:
            step();
            pc = frame.pc;
            position = frame.position;
            m_frames.pop_back();
            return true;
        case Frame::Mark: {
            // What the lookaround holds failed: a negative one succeeds.
            const Instruction& start = m_code[frame.pc];
            const int64_t entered = frame.position;
            m_frames.pop_back();
            if (!start.negative)
                continue;
            pc = start.b;
            position = entered;
            return true;
        }
        case Frame::GiveBack: {
            step();
            const Instruction& in = m_code[frame.pc];
            int64_t count = frame.value - 1;
            while (count >= in.min && !mayFollow(in, in.backward ? frame.position - count : frame.position + count))
                --count;
            spend(frame.value - 1 - count);
            if (count < in.min) {
                m_frames.pop_back();
                continue;
            }
            pc = frame.pc + 1;
            position = in.backward ? frame.position - count : frame.position + count;
            if (count == in.min)
                m_frames.pop_back();
            else
                frame.value = count;
            return true;
        }
        case Frame::TakeMore: {
            step();
            const Instruction& in = m_code[frame.pc];
            const int64_t next = in.backward ? frame.position - frame.value - 1 : frame.position + frame.value;
            if (next < 0 || next >= m_size || !unitMatches(in, m_text[next])) {
                m_frames.pop_back();
                continue;
            }
            const int64_t count = frame.value + 1;
            pc = frame.pc + 1;
            position = in.backward ? frame.position - count : frame.position + count;
            if (in.max != UNBOUNDED && count >= in.max)
                m_frames.pop_back();
            else
                frame.value = count;
            return true;
        }
        }
    }
    return false;
}

// Whether the text from `start` holds each unit that every match holds.
bool holdsRequired(const Program& program, QStringView text, qsizetype start)
{
    return std::all_of(program.required.begin(), program.required.end(),
                       [&](char16_t unit) { return text.indexOf(QChar(unit), start) >= 0; });
}

std::optional<Pattern::Match> matchOf(const Machine& machine, QStringView text, int64_t at)
{
    const size_t groups = machine.groupCount();
    Pattern::Match match{at, {}};
    match.groups.resize(qsizetype(groups));
    for (size_t group = 0; group < groups; ++group) {
        const int64_t from = machine.reg(2 * group);
        const int64_t to = machine.reg(2 * group + 1);
        if (from >= 0 && to >= 0)
            match.groups[qsizetype(group)] = text.sliced(from, to - from);
    }
    return match;
}

} // namespace

Pattern::Pattern(const QString& source)
{
    m_program = compile(source);
}

std::optional<Pattern::Match> Pattern::find(QStringView text, qsizetype start) const
{
    if (start < 0 || start > text.size())
        return std::nullopt;
    const Program& program = *m_program;
    const int64_t size = text.size();
    if (program.minLength > uint64_t(size - start) || (program.anchored && start > 0))
        return std::nullopt;
    thread_local Machine::Scratch scratch;

    if (program.anchored) {
        if (program.startsWithFirst && (size == 0 || !program.first.contains(text[0].unicode())))
            return std::nullopt;
        // Most end at once, sooner than the text could be read for what every match holds.
        try {
            Machine probe(program, text, scratch, PROBE_TICKS, true);
            return probe.matchAt(0) ? matchOf(probe, text, 0) : std::nullopt;
        } catch (const ProbeSpent&) {
        }
        if (!holdsRequired(program, text, 0))
            return std::nullopt;
        Machine machine(program, text, scratch);
        return machine.matchAt(0) ? matchOf(machine, text, 0) : std::nullopt;
    }

    if (!holdsRequired(program, text, start))
        return std::nullopt;
    int64_t from = start;
    if (program.endsAtEnd && program.maxLength < uint64_t(size - start))
        from = size - int64_t(program.maxLength);
    if (program.endsAtEnd && program.afterRun < uint64_t(size - from)) {
        // A start lies in the run that ends where the last units that may follow it begin.
        const Instruction& run = *program.leadingRun;
        const auto inRun = [&](char16_t unit) {
            return run.unitOp == Op::Unit ? unit == run.a : program.sets[run.a].contains(unit);
        };
        int64_t begin = size - int64_t(program.afterRun);
        while (begin > from && inRun(text[begin - 1].unicode()))
            --begin;
        from = begin;
    }
    const int64_t last = size - int64_t(program.minLength);
    const char16_t* units = text.utf16();
    const int firstUnit = program.startsWithFirst ? program.first.single() : -1;
    std::optional<Machine> machine;
    for (int64_t at = from; at <= last; ++at) {
        if (!program.prefix.isEmpty()) {
            at = findLiteral(units, size, at, last, reinterpret_cast<const char16_t*>(program.prefix.utf16()),
                             program.prefix.size());
            if (at < 0)
                break;
        } else if (firstUnit >= 0) {
            at = findUnit(text, at, char16_t(firstUnit));
            if (at < 0 || at > last)
                break;
        } else if (!program.firstUnits.empty()) {
            at = findAny(text, at, last, program.firstUnits);
            if (at < 0)
                break;
        } else if (program.startsWithFirst) {
            while (at <= last && !program.first.contains(units[at]))
                ++at;
            if (at > last)
                break;
        }
        if (program.literal)
            return Match{at, {text.sliced(at, int64_t(program.minLength))}};
        if (!machine)
            machine.emplace(program, text, scratch);
        if (machine->matchAt(at))
            return matchOf(*machine, text, at);
        if (program.leadingRun) {
            const Instruction& run = *program.leadingRun;
            const int64_t taken = runLength(run, program.sets, units, size, at, int64_t(run.max) + 1);
            if (taken <= int64_t(run.max))
                at += taken;
        }
    }
    return std::nullopt;
}

} // namespace zun
