// The machine runs the program from one start at a time. It goes forward while instructions match; every choice it
// makes (an alternative, another iteration or one fewer, a unit more or less) leaves a frame on its own stack, and so
// does every register it changes while a choice is open, once after each choice: a frame holds two neighbouring
// registers, and a greedy loop's way out holds the register where its iteration began. A failure pops frames, undoing
// what they recorded, until it reaches a choice not yet tried. A lookaround leaves a mark: once what it holds has
// matched, the choices above the mark go and the undo frames stay, so backtracking never enters it again but still
// forgets what it captured. An atomic group is such a mark that keeps the text it took.
#include "misc/Pattern.h"

#include "misc/Errors.h"
#include "misc/PatternProgram.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <new>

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
        Resume,     // goes on at `pc` and `position`
        Restore,    // registers[pc] was `value`
        RestoreTwo, // registers[pc] was `position`, registers[pc + 1] `value`
        Exit,       // leaves the greedy loop whose LoopTest is at `pc` at `position`; its iteration began at `value`
        Mark,       // the lookaround that starts at `pc`, entered at `position`
        GiveBack,   // the greedy Repeat at `pc`, from `position`, took `value` units
        TakeMore,   // the lazy Repeat at `pc`, from `position`, took `value` units
    };

    Kind kind;
    uint32_t pc;
    int64_t position;
    int64_t value;
};

constexpr size_t FRAME_LIMIT = (size_t(256) << 20) / sizeof(Frame);
constexpr size_t KEPT_FRAMES = 1 << 16;

// The frames of a search. It grows in place where the allocator can, so that a long search neither copies its frames
// nor holds them twice while it grows.
class FrameStack {
public:
    FrameStack() = default;
    FrameStack(const FrameStack&) = delete;
    FrameStack& operator=(const FrameStack&) = delete;
    ~FrameStack() { std::free(m_data); }

    bool empty() const { return m_size == 0; }
    size_t size() const { return m_size; }
    size_t capacity() const { return m_capacity; }
    Frame& back() { return m_data[m_size - 1]; }
    Frame& operator[](size_t index) { return m_data[index]; }
    void clear() { m_size = 0; }
    void pop_back() { --m_size; }
    void shrink(size_t size) { m_size = size; }

    void push_back(const Frame& frame)
    {
        if (m_size == m_capacity) [[unlikely]]
            grow();
        m_data[m_size++] = frame;
    }

    // Gives back all room beyond `room` frames.
    void release(size_t room)
    {
        if (m_capacity <= room)
            return;
        std::free(m_data);
        m_data = nullptr;
        m_size = m_capacity = 0;
    }

private:
    // Doubles the room, but past the limit only by a little.
    [[gnu::noinline]] void grow()
    {
        const size_t room = std::max<size_t>(2 * m_capacity, 64);
        const size_t capacity = m_capacity < FRAME_LIMIT ? std::min(room, FRAME_LIMIT + 64) : room;
        auto* data = static_cast<Frame*>(std::realloc(m_data, capacity * sizeof(Frame)));
        if (!data)
            throw std::bad_alloc();
        m_data = data;
        m_capacity = capacity;
    }

    Frame* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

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

#define ZUNARI_WIDE __attribute__((target("avx2")))
#define ZUNARI_WIDE_INLINE __attribute__((target("avx2"), always_inline)) inline

ZUNARI_WIDE inline __m256i loadWide(const char16_t* at)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// Ones in the lanes of `block` that hold `unit`.
ZUNARI_WIDE inline __m256i sameUnits(__m256i block, char16_t unit)
{
    return _mm256_cmpeq_epi16(block, _mm256_set1_epi16(short(unit)));
}
#endif

// The search for a start: a looker tells whether a match may begin at a place. With AVX2 it also tells it for sixteen
// places at once, a lane of ones for each where one may, and the search then looks at 32 or 64 places a step; a place
// that it finds so is confirmed for what the lanes could not tell.

// The one unit that every match begins with.
struct OneUnit {
    char16_t unit;

    bool holds(const char16_t* at) const { return *at == unit; }
    bool confirms(const char16_t*) const { return true; }
#ifdef ZUNARI_PATTERN_AVX2
    ZUNARI_WIDE __m256i operator()(const char16_t* at) const
    {
        return sameUnits(loadWide(at), unit);
    }
#endif
};

// One of the two to four units that a match may begin with.
struct AnyUnit {
    const std::vector<char16_t>& units;

    bool holds(const char16_t* at) const { return std::find(units.begin(), units.end(), *at) != units.end(); }
    bool confirms(const char16_t*) const { return true; }
#ifdef ZUNARI_PATTERN_AVX2
    ZUNARI_WIDE __m256i operator()(const char16_t* at) const
    {
        const size_t count = units.size();
        const __m256i block = loadWide(at);
        return _mm256_or_si256(_mm256_or_si256(sameUnits(block, units[0]), sameUnits(block, units[1])),
                               _mm256_or_si256(sameUnits(block, units[std::min<size_t>(2, count - 1)]),
                                               sameUnits(block, units[count - 1])));
    }
#endif
};

// The literal of two or more units that every match begins with. The wide look first looks for its rarest unit
// alone, which mostly is not there at all, and for a place where it stands then also for the next rarest unit.
struct LiteralStart {
    const char16_t* needle;
    int64_t length;
    int64_t rare;
    int64_t other;

    bool holds(const char16_t* at) const { return at[rare] == needle[rare] && std::equal(needle, needle + length, at); }
    bool confirms(const char16_t* at) const { return std::equal(needle, needle + length, at); }
#ifdef ZUNARI_PATTERN_AVX2
    ZUNARI_WIDE __m256i quick(const char16_t* at) const
    {
        return sameUnits(loadWide(at + rare), needle[rare]);
    }
    ZUNARI_WIDE __m256i operator()(const char16_t* at) const
    {
        return _mm256_and_si256(quick(at), sameUnits(loadWide(at + other), needle[other]));
    }
#endif
};

// A member of the set that every match begins with. The wide look reads the units below 128 in a table of sixteen
// bytes, bit h of byte l for the unit 16 h + l, and takes every unit beyond as a place to look at when the set has
// such members.
struct SetMember {
    const Program& program;

    bool holds(const char16_t* at) const { return program.first.contains(*at); }
    bool confirms(const char16_t* at) const { return *at < 128 || holds(at); }
#ifdef ZUNARI_PATTERN_AVX2
    ZUNARI_WIDE __m256i operator()(const char16_t* at) const
    {
        const __m256i block = loadWide(at);
        const __m256i ascii =
            _mm256_cmpeq_epi16(_mm256_subs_epu16(block, _mm256_set1_epi16(127)), _mm256_setzero_si256());
        const __m256i rows = _mm256_shuffle_epi8(
            _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(program.firstAscii.data()))),
            _mm256_and_si256(block, _mm256_set1_epi16(0x0f)));
        const __m256i bits = _mm256_shuffle_epi8(_mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                  1, 2, 4, 8, 16, 32, 64, -128, 0, 0, 0, 0, 0, 0, 0, 0),
                                                 _mm256_and_si256(_mm256_srli_epi16(block, 4), _mm256_set1_epi16(7)));
        const __m256i misses = _mm256_cmpeq_epi16(
            _mm256_and_si256(_mm256_and_si256(rows, bits), _mm256_set1_epi16(0xff)), _mm256_setzero_si256());
        const __m256i members = _mm256_andnot_si256(misses, ascii);
        if (!program.firstBeyondAscii)
            return members;
        return _mm256_or_si256(members, _mm256_andnot_si256(ascii, _mm256_set1_epi16(-1)));
    }
#endif
};

#ifdef ZUNARI_PATTERN_AVX2
// The first place among the 32 from `place`, past the first `skip`, that their packed lanes show and the looker
// confirms, else -1.
template <class Looker>
ZUNARI_WIDE_INLINE int64_t confirmed(const Looker& looker, const char16_t* text, int64_t place, __m256i both,
                                     int skip = 0)
{
    // The pack takes eight lanes of each half in turn.
    auto mask = unsigned(_mm256_movemask_epi8(_mm256_permute4x64_epi64(both, 0xd8))) >> skip << skip;
    for (; mask; mask &= mask - 1) {
        const int64_t candidate = place + std::countr_zero(mask);
        if (looker.confirms(text + candidate))
            return candidate;
    }
    return -1;
}

template <class Looker>
ZUNARI_WIDE_INLINE __m256i packed(const Looker& looker, const char16_t* text, int64_t place)
{
    return _mm256_packs_epi16(looker(text + place), looker(text + place + 16));
}

// Lanes that hold at least all those of the looker's own, where it has a cheaper look.
template <class Looker>
ZUNARI_WIDE_INLINE __m256i quickly(const Looker& looker, const char16_t* at)
{
    if constexpr (requires { looker.quick(at); })
        return looker.quick(at);
    else
        return looker(at);
}

// Where the quick look reads, from the place that it looks at.
template <class Looker>
int64_t quickOffset(const Looker& looker)
{
    if constexpr (requires { looker.rare; })
        return looker.rare;
    else
        return 0;
}

// The first of the 32 places from `place`, past the first `skip`, that the looker finds, else -1.
template <class Looker>
ZUNARI_WIDE_INLINE int64_t lookAt32(const Looker& looker, const char16_t* text, int64_t place, int skip = 0)
{
    const __m256i both = packed(looker, text, place);
    return _mm256_testz_si256(both, both) ? -1 : confirmed(looker, text, place, both, skip);
}

// Whether the looker, or its quick look when `quick`, shows a place among the 64 from `place`.
template <bool quick, class Looker>
ZUNARI_WIDE_INLINE bool anyAt64(const Looker& looker, const char16_t* text, int64_t place)
{
    __m256i any;
    if constexpr (quick)
        any = _mm256_or_si256(_mm256_or_si256(quickly(looker, text + place), quickly(looker, text + place + 16)),
                              _mm256_or_si256(quickly(looker, text + place + 32), quickly(looker, text + place + 48)));
    else
        any = _mm256_or_si256(_mm256_or_si256(looker(text + place), looker(text + place + 16)),
                              _mm256_or_si256(looker(text + place + 32), looker(text + place + 48)));
    return !_mm256_testz_si256(any, any);
}

// The first step of 64 places from `place` in which the looker shows one, or the place where fewer than 64 are left
// before `end`. It calls nothing, so that what it compares with stays in registers.
template <class Looker>
__attribute__((target("avx2"), noinline)) int64_t quiet(const Looker& looker, const char16_t* text, int64_t place,
                                                        int64_t end)
{
    for (; place + 64 <= end; place += 64) {
        if (anyAt64<true>(looker, text, place) && anyAt64<false>(looker, text, place))
            break;
    }
    return place;
}

// Looks at the places from `at` up to `end`: the first 32 alone, since matches often lie close together, then 64 a
// step, and what is left in a last step of 32 that ends at `end`, when the places from 32 before it may be read. `at`
// ends on the first place that it did not look at.
template <class Looker>
ZUNARI_WIDE int64_t lookWide(const Looker& looker, const char16_t* text, int64_t& at, int64_t end)
{
    int64_t place = at;
    if (place + 32 <= end) {
        if (const int64_t found = lookAt32(looker, text, place); found >= 0)
            return found;
        // The steps after it read aligned blocks, which never cross a line of the cache; some places are looked at
        // twice.
        place += 32;
        place -= int64_t(reinterpret_cast<uintptr_t>(text + place + quickOffset(looker)) & 31) / 2;
    }
    while ((place = quiet(looker, text, place, end)) + 64 <= end) {
        if (const int64_t found = lookAt32(looker, text, place); found >= 0)
            return found;
        if (const int64_t found = lookAt32(looker, text, place + 32); found >= 0)
            return found;
        place += 64;
    }
    if (place + 32 <= end) {
        if (const int64_t found = lookAt32(looker, text, place); found >= 0)
            return found;
        place += 32;
    }
    if (place < end && end >= 32) {
        const int64_t last = end - 32;
        if (const int64_t found = lookAt32(looker, text, last, int(place - last)); found >= 0)
            return found;
        place = end;
    }
    at = place;
    return -1;
}
#endif

// The first place from `from` up to before `end` where the looker holds, else -1.
template <class Looker>
int64_t look(const Looker& looker, const char16_t* text, int64_t from, int64_t end)
{
    // Where matches lie close together the next often begins at once.
    if (from >= end || looker.holds(text + from))
        return from < end ? from : -1;
    int64_t at = from + 1;
#ifdef ZUNARI_PATTERN_AVX2
    if (hasAvx2()) {
        if (const int64_t found = lookWide(looker, text, at, end); found >= 0)
            return found;
    }
#endif
    for (; at < end; ++at) {
        if (looker.holds(text + at))
            return at;
    }
    return -1;
}

// The first place from `from` up to before `end` where a match may begin by what the program knows of its first
// units, else -1.
int64_t nextStart(const Program& program, const char16_t* text, int64_t size, int64_t from, int64_t end)
{
    if (!program.prefix.isEmpty()) {
        const auto* needle = reinterpret_cast<const char16_t*>(program.prefix.utf16());
        const int64_t length = program.prefix.size();
        return look(LiteralStart{needle, length, program.prefixRare, program.prefixOther}, text, from,
                    std::min(end, size - length + 1));
    }
    if (!program.startsWithFirst)
        return from < end ? from : -1;
    // A match that takes no unit may begin at the end, but not one that begins with a unit.
    end = std::min(end, size);
    if (const int unit = program.first.single(); unit >= 0)
        return look(OneUnit{char16_t(unit)}, text, from, end);
    if (!program.firstUnits.empty())
        return look(AnyUnit{program.firstUnits}, text, from, end);
    return look(SetMember{program}, text, from, end);
}

bool isWordUnit(char16_t unit)
{
    return (unit >= 'a' && unit <= 'z') || (unit >= 'A' && unit <= 'Z') || (unit >= '0' && unit <= '9') || unit == '_';
}

class Machine {
public:
    struct Scratch {
        std::vector<int64_t> registers;
        FrameStack frames;
        std::vector<size_t> marks;
        // The choice after which each register's old value was last kept: one the machine is in needs no frame again.
        std::vector<uint64_t> kept;
        uint64_t choice = 0;
    };

    // A probing machine throws ProbeSpent when its ticks run out, any other raises the limit report.
    Machine(const Program& program, QStringView text, Scratch& scratch, int64_t ticks = TICK_BUDGET,
            bool probing = false)
        : m_program(program), m_code(program.code.data()), m_text(text.utf16()), m_size(text.size()),
          m_scratch(scratch), m_choice(scratch.choice), m_ticksLeft(ticks), m_probing(probing)
    {
        // What a search reads it writes first: the groups in matchAt, a loop's registers and a mark on entry.
        if (m_scratch.registers.size() < program.registerCount)
            m_scratch.registers.resize(program.registerCount);
        if (m_scratch.kept.size() < program.registerCount)
            m_scratch.kept.resize(program.registerCount);
        if (m_scratch.marks.size() < program.lookCount)
            m_scratch.marks.resize(program.lookCount);
    }

    // A search that needed a great many frames does not keep them.
    ~Machine()
    {
        m_scratch.choice = m_choice;
        m_scratch.frames.release(KEPT_FRAMES);
    }

    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // Whether a match begins at `start`; if so, registers 0 and 1 hold its ends.
    bool matchAt(int64_t start)
    {
        step();
        std::fill(m_scratch.registers.begin(), m_scratch.registers.begin() + 2 * m_program.groupCount, -1);
        m_scratch.frames.clear();
        ++m_choice;
        if (!run(start))
            return false;
        m_scratch.registers[0] = start;
        return true;
    }

    int64_t reg(size_t index) const { return m_scratch.registers[index]; }
    size_t groupCount() const { return m_program.groupCount; }

private:
    void step()
    {
        m_ticksLeft -= TICKS_PER_STEP;
        if (m_ticksLeft < 0 || m_scratch.frames.size() > FRAME_LIMIT) [[unlikely]]
            giveUp();
    }

    [[noreturn, gnu::noinline, gnu::cold]] void giveUp() const
    {
        if (m_ticksLeft >= 0)
            throw Error("pattern search failed: heap limit exceeded");
        if (m_probing)
            throw ProbeSpent();
        throw Error("pattern search failed: match limit exceeded");
    }

    // Units read or compared, which need no check of their own: the next step sees them.
    void spend(int64_t units) { m_ticksLeft -= units; }

    void push(Frame::Kind kind, uint32_t pc, int64_t position, int64_t value = 0)
    {
        m_ticksLeft -= TICKS_PER_FRAME;
        m_scratch.frames.push_back({kind, pc, position, value});
        if (kind != Frame::Restore)
            ++m_choice;
    }

    // Only a choice that is still open can bring the old value back, and it needs it only once: the oldest value since
    // that choice is the one to restore.
    void set(uint32_t index, int64_t value)
    {
        int64_t& slot = m_scratch.registers[index];
        if (slot == value)
            return;
        if (!m_scratch.frames.empty() && m_scratch.kept[index] != m_choice)
            keep(index, slot);
        slot = value;
    }

    void keep(uint32_t index, int64_t old)
    {
        m_scratch.kept[index] = m_choice;
        Frame& top = m_scratch.frames.back();
        if (top.kind == Frame::Restore && (top.pc == index + 1 || top.pc + 1 == index)) {
            top = top.pc < index ? Frame{Frame::RestoreTwo, top.pc, top.value, old}
                                 : Frame{Frame::RestoreTwo, index, old, top.value};
            return;
        }
        push(Frame::Restore, index, 0, old);
    }

    // Undoes what a frame that records registers recorded; false for any other.
    bool restore(const Frame& frame)
    {
        switch (frame.kind) {
        case Frame::Restore: m_scratch.registers[frame.pc] = frame.value; return true;
        case Frame::RestoreTwo:
            m_scratch.registers[frame.pc] = frame.position;
            m_scratch.registers[frame.pc + 1] = frame.value;
            return true;
        default: return false;
        }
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
        for (size_t i = mark + 1; i < m_scratch.frames.size(); ++i) {
            const Frame& frame = m_scratch.frames[i];
            if (frame.kind == Frame::Restore || frame.kind == Frame::RestoreTwo)
                m_scratch.frames[kept++] = frame;
            else if (frame.kind == Frame::Exit)
                m_scratch.frames[kept++] = {Frame::Restore, m_code[frame.pc].a + 1, 0, frame.value};
        }
        m_scratch.frames.shrink(kept);
        ++m_choice;
    }

    void undoTo(size_t mark)
    {
        while (m_scratch.frames.size() > mark) {
            const Frame& frame = m_scratch.frames.back();
            if (!restore(frame) && frame.kind == Frame::Exit)
                m_scratch.registers[m_code[frame.pc].a + 1] = frame.value;
            m_scratch.frames.pop_back();
        }
        ++m_choice;
    }

    bool run(int64_t position);
    bool backtrack(uint32_t& pc, int64_t& position);

    const Program& m_program;
    const Instruction* m_code;
    const char16_t* m_text;
    const int64_t m_size;
    // What the machine keeps between searches.
    Scratch& m_scratch;
    uint64_t m_choice;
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
            if (!in.ends && (in.greedy ? count > in.min && !in.possessive : count < in.max))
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
            // An alternative that begins with a unit that is not there is not tried.
            if (const Instruction& next = m_code[pc + 1]; next.op == Op::Unit || next.op == Op::Set) {
                if (next.backward ? position == 0 : position == m_size) {
                    pc = in.a;
                    continue;
                }
                const char16_t unit = m_text[next.backward ? position - 1 : position];
                if (!(next.op == Op::Unit ? unit == next.a : m_program.sets[next.a].contains(unit))) {
                    pc = in.a;
                    continue;
                }
            }
            // Nor is the choice of the others kept where none of them can begin.
            if (in.follows == Op::Set
                && (position == m_size || !m_program.sets[in.follower].contains(m_text[position]))) {
                ++pc;
                continue;
            }
            push(Frame::Resume, in.a, position);
            ++pc;
            continue;
        case Op::Jump: pc = in.a; continue;
        case Op::LoopInit:
            set(in.a, 0);
            ++pc;
            continue;
        case Op::LoopTest: {
            const int64_t count = m_scratch.registers[in.a];
            if (count < in.min) {
                ++pc;
            } else if (in.max != UNBOUNDED && count >= in.max) {
                pc = in.b;
            } else if (in.greedy) {
                // The iteration that begins here sets where it began, which the way out brings back.
                push(Frame::Exit, pc, position, m_scratch.registers[in.a + 1]);
                m_scratch.registers[in.a + 1] = position;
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
            set(in.a,
                std::min<int64_t>(m_scratch.registers[in.a] + 1, in.max == UNBOUNDED ? int64_t(in.min) + 1 : in.max));
            for (uint32_t slot = in.c; slot < in.d; ++slot)
                set(slot, -1);
            ++pc;
            continue;
        case Op::LoopNext:
            if (m_scratch.registers[in.a] > in.min && position == m_scratch.registers[in.a + 1])
                break;
            pc = in.b;
            continue;
        case Op::LookStart:
            m_scratch.marks[in.a] = m_scratch.frames.size();
            push(Frame::Mark, pc, position);
            ++pc;
            continue;
        case Op::LookEnd: {
            const size_t mark = m_scratch.marks[in.a];
            const Frame entry = m_scratch.frames[mark];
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
            const int64_t from = m_scratch.registers[2 * in.a];
            const int64_t to = m_scratch.registers[2 * in.a + 1];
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
        case Op::Match: m_scratch.registers[1] = position; return true;
        }
        if (!backtrack(pc, position))
            return false;
    }
}

bool Machine::backtrack(uint32_t& pc, int64_t& position)
{
    // Whatever frames go, the registers that they kept must be kept again.
    ++m_choice;
    while (!m_scratch.frames.empty()) {
        Frame& frame = m_scratch.frames.back();
        switch (frame.kind) {
        case Frame::Restore:
        case Frame::RestoreTwo:
            restore(frame);
            m_scratch.frames.pop_back();
            continue;
        case Frame::Resume:
            step();
            pc = frame.pc;
            position = frame.position;
            m_scratch.frames.pop_back();
            return true;
        case Frame::Exit: {
            step();
            const Instruction& test = m_code[frame.pc];
            m_scratch.registers[test.a + 1] = frame.value;
            pc = test.b;
            position = frame.position;
            m_scratch.frames.pop_back();
            return true;
        }
        case Frame::Mark: {
            // What the lookaround holds failed: a negative one succeeds.
            const Instruction& start = m_code[frame.pc];
            const int64_t entered = frame.position;
            m_scratch.frames.pop_back();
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
                m_scratch.frames.pop_back();
                continue;
            }
            pc = frame.pc + 1;
            position = in.backward ? frame.position - count : frame.position + count;
            if (count == in.min)
                m_scratch.frames.pop_back();
            else
                frame.value = count;
            return true;
        }
        case Frame::TakeMore: {
            step();
            const Instruction& in = m_code[frame.pc];
            const int64_t next = in.backward ? frame.position - frame.value - 1 : frame.position + frame.value;
            if (next < 0 || next >= m_size || !unitMatches(in, m_text[next])) {
                m_scratch.frames.pop_back();
                continue;
            }
            const int64_t count = frame.value + 1;
            pc = frame.pc + 1;
            position = in.backward ? frame.position - count : frame.position + count;
            if (in.max != UNBOUNDED && count >= in.max)
                m_scratch.frames.pop_back();
            else
                frame.value = count;
            return true;
        }
        }
    }
    return false;
}

// Whether the text from `start` holds each unit that every match holds.
bool holdsRequired(const Program& program, QStringView text, int64_t start)
{
    return std::all_of(program.required.begin(), program.required.end(),
                       [&](char16_t unit) { return look(OneUnit{unit}, text.utf16(), start, text.size()) >= 0; });
}

// Writes the match that the machine found at `at`.
void record(Pattern::Match& match, const Machine& machine, QStringView text, int64_t at)
{
    const auto groups = qsizetype(machine.groupCount());
    match.position = at;
    if (match.groups.size() != groups)
        match.groups.resize(groups);
    for (qsizetype group = 0; group < groups; ++group) {
        const int64_t from = machine.reg(size_t(2 * group));
        const int64_t to = machine.reg(size_t(2 * group + 1));
        if (from >= 0 && to >= 0)
            match.groups[group] = text.sliced(from, to - from);
        else
            match.groups[group].reset();
    }
}

} // namespace

Pattern::Pattern(const QString& source)
{
    m_program = compile(source);
}

std::optional<Pattern::Match> Pattern::find(QStringView text, qsizetype start) const
{
    Match match;
    if (!find(text, start, match))
        return std::nullopt;
    return match;
}

bool Pattern::find(QStringView text, qsizetype start, Match& match) const
{
    if (start < 0 || start > text.size())
        return false;
    const Program& program = *m_program;
    const int64_t size = text.size();
    if (program.minLength > uint64_t(size - start) || (program.anchored && start > 0))
        return false;
    thread_local Machine::Scratch scratch;

    if (program.anchored) {
        if (program.startsWithFirst && (size == 0 || !program.first.contains(text[0].unicode())))
            return false;
        // Most end at once, sooner than the text could be read for what every match holds.
        try {
            Machine probe(program, text, scratch, PROBE_TICKS, true);
            if (!probe.matchAt(0))
                return false;
            record(match, probe, text, 0);
            return true;
        } catch (const ProbeSpent&) {
        }
        if (!holdsRequired(program, text, 0))
            return false;
        Machine machine(program, text, scratch);
        if (!machine.matchAt(0))
            return false;
        record(match, machine, text, 0);
        return true;
    }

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
    const int64_t end = size - int64_t(program.minLength) + 1;
    const char16_t* units = text.utf16();
    std::optional<Machine> machine;
    // Before the machine first runs, the text is read for what every match holds: a search that would try many
    // starts over a text without it ends at once.
    bool holds = program.required.empty();
    for (int64_t at = from; (at = nextStart(program, units, size, at, end)) >= 0; ++at) {
        if (program.literal) {
            match.position = at;
            if (match.groups.size() != 1)
                match.groups.resize(1);
            match.groups[0] = text.sliced(at, int64_t(program.minLength));
            return true;
        }
        if (!holds && !(holds = holdsRequired(program, text, at)))
            return false;
        if (!machine)
            machine.emplace(program, text, scratch);
        if (machine->matchAt(at)) {
            record(match, *machine, text, at);
            return true;
        }
        if (program.leadingRun) {
            const Instruction& run = *program.leadingRun;
            const int64_t taken = runLength(run, program.sets, units, size, at, int64_t(run.max) + 1);
            if (taken <= int64_t(run.max))
                at += taken;
        }
    }
    return false;
}

} // namespace zun
