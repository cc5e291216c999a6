#include "gui/layout/GridBagLayout.h"

#include "misc/Numbers.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <span>

namespace zun {

namespace {

// Columns and rows obey the same rules, so everything is kept once for each axis. A "track" is a column or a row.
enum Axis { X, Y };
constexpr Axis AXES[] = {X, Y};

template <class T>
using PerAxis = std::array<T, 2>;

// Every track up to a child's takes memory, so a wild position or span is held at this.
constexpr int FARTHEST_TRACK = 10'000;

// What a child asks for along one axis, and the tracks that it is given.
struct Claim {
    int position;
    int span;
    double weight;
    Length before;
    Length after;
    Length preferred;
    bool fills;
    double anchor; // the share of the spare room that lies before the child

    Length first = 0;
    Length count = 1;

    Length end() const { return first + count; }
};

struct Child {
    LayoutItem* item;
    PerAxis<Claim> claims;
};

PerAxis<double> anchorShares(GridBagConstraints::Anchor anchor)
{
    constexpr PerAxis<double> SHARES[] = {{0.5, 0.5}, {0.5, 0}, {1, 0},   {1, 0.5}, {1, 1},
                                          {0.5, 1},   {0, 1},   {0, 0.5}, {0, 0}};
    return SHARES[anchor - GridBagConstraints::CENTER];
}

Child childOf(LayoutItem& item)
{
    const auto* given = std::get_if<GridBagCell>(&item.constraint);
    const GridBagConstraints cell = given ? **given : GridBagConstraints();
    const auto held = [](int tracks) { return std::clamp(tracks, -FARTHEST_TRACK, FARTHEST_TRACK); };
    const auto fills = [&](GridBagConstraints::Fill way) { return cell.fill == way || cell.fill == cell.BOTH; };
    const PerAxis<double> anchor = anchorShares(cell.anchor);
    const QSize size = item.preferredSize();
    return {&item,
            {Claim{held(cell.gridx), held(cell.gridwidth), cell.weightx, cell.insets.left(), cell.insets.right(),
                   size.width(), fills(cell.HORIZONTAL), anchor[X]},
             Claim{held(cell.gridy), held(cell.gridheight), cell.weighty, cell.insets.top(), cell.insets.bottom(),
                   size.height(), fills(cell.VERTICAL), anchor[Y]}}};
}

// Gives the children their tracks, one after another.
class Seating {
public:
    // Spans that reach to the end need the size of the grid. A first seating, in which they count 1, finds it.
    explicit Seating(PerAxis<Length> gridSize) : m_gridSize(gridSize) {}

    void seat(PerAxis<Claim>& claims)
    {
        for (const Axis axis : AXES)
            claims[axis].first = claims[axis].position;
        if (claims[X].first < 0 && claims[Y].first < 0)
            joinRun(claims);

        // One position is known now, and the other may follow from what lies beside the child.
        const Axis open = claims[X].first < 0 ? X : Y;
        const Axis known = open == X ? Y : X;
        settleSpan(claims[known], known);
        if (claims[open].first < 0)
            claims[open].first = std::ranges::max(nextFree(known, claims[known])) - claims[open].first - 1;
        settleSpan(claims[open], open);

        std::ranges::fill(nextFree(X, claims[X]), claims[Y].end());
        std::ranges::fill(nextFree(Y, claims[Y]), claims[X].end());
        endRun(claims);
    }

    PerAxis<Length> tracksUsed() const { return {std::ssize(m_nextFree[X]), std::ssize(m_nextFree[Y])}; }

private:
    static constexpr Length NO_RUN = -1;

    void joinRun(PerAxis<Claim>& claims) const
    {
        if (m_run[Y] == NO_RUN && m_run[X] != NO_RUN)
            claims[X].first = m_run[X];
        else
            claims[Y].first = std::max<Length>(m_run[Y], 0);
    }

    void endRun(const PerAxis<Claim>& claims)
    {
        const bool endsRow = claims[X].span == GridBagConstraints::REMAINDER;
        const bool endsColumn = claims[Y].span == GridBagConstraints::REMAINDER;
        if (endsRow && endsColumn)
            m_run = {NO_RUN, NO_RUN};
        if (endsColumn && m_run[Y] == NO_RUN)
            m_run[X] = claims[X].end();
        else if (endsRow && m_run[X] == NO_RUN)
            m_run[Y] = claims[Y].end();
    }

    void settleSpan(Claim& claim, Axis axis) const
    {
        claim.count = claim.span > 0 ? claim.span : std::max<Length>(claim.span + m_gridSize[axis] - claim.first, 1);
    }

    // For each of the claim's tracks, the first free place along it.
    std::span<Length> nextFree(Axis axis, const Claim& claim)
    {
        std::vector<Length>& all = m_nextFree[axis];
        all.resize(std::max(std::ssize(all), ptrdiff_t(claim.end())));
        return std::span(all).subspan(claim.first, claim.count);
    }

    PerAxis<Length> m_gridSize;
    PerAxis<std::vector<Length>> m_nextFree;
    PerAxis<Length> m_run{NO_RUN, NO_RUN}; // the column or row that children without a position go along
};

template <class Number>
Number sumOf(std::span<Number> numbers)
{
    return std::accumulate(numbers.begin(), numbers.end(), Number());
}

// Brings the amounts up to the sum needed, in proportion to the weights. The last takes whatever is left.
template <class Number>
void topUp(std::span<Number> amounts, Number needed, std::span<double> weights)
{
    Number missing = needed - sumOf(amounts);
    if (!(missing > 0))
        return;
    double weightLeft = sumOf(weights);
    for (size_t i = 0; i < amounts.size() && weightLeft > 0; ++i) {
        const double weight = weights[i];
        const double exact = weight * missing / weightLeft;
        const Number share = std::is_integral_v<Number> ? toInt32(exact) : exact;
        amounts[i] += share;
        missing -= share;
        weightLeft -= weight;
    }
    amounts.back() += missing;
}

class Tracks {
public:
    Tracks(std::vector<Claim> claims, Length count) : m_count(count)
    {
        // A child that ends a run can be seated beyond the grid. Its tracks have a size but are not counted.
        for (const Claim& claim : claims)
            count = std::max(count, claim.end());
        m_lengths.resize(count);
        m_weights.resize(count);

        // Narrow children first, so that a wide one adds only what they have not provided.
        std::ranges::stable_sort(claims, {}, &Claim::count);
        for (const Claim& claim : claims) {
            const auto weights = std::span(m_weights).subspan(claim.first, claim.count);
            topUp(weights, claim.weight, weights);
            topUp(std::span(m_lengths).subspan(claim.first, claim.count), claim.before + claim.preferred + claim.after,
                  weights);
        }
    }

    std::span<Length> lengths() { return std::span(m_lengths).first(m_count); }

    // Shares the difference to the room out by weight, centres the grid, and answers where each track begins and the
    // last one ends.
    std::vector<Length> fitInto(Length start, Length room)
    {
        const Length difference = room - sumOf(lengths());
        const double weight = sumOf(std::span(m_weights).first(m_count));
        for (Length i = 0; i < m_count && weight > 0; ++i)
            m_lengths[i] = std::max<Length>(m_lengths[i] + toInt32(difference * m_weights[i] / weight), 0);

        std::vector<Length> edges{Length((room - sumOf(lengths())) / 2.0 + start)};
        for (const Length length : m_lengths)
            edges.push_back(edges.back() + length);
        return edges;
    }

private:
    Length m_count;
    std::vector<Length> m_lengths;
    std::vector<double> m_weights;
};

struct Grid {
    std::vector<Child> children;
    PerAxis<Tracks> tracks;
};

PerAxis<Length> seatAll(std::vector<Child>& children, PerAxis<Length> gridSize)
{
    Seating seating(gridSize);
    for (Child& child : children)
        seating.seat(child.claims);
    return seating.tracksUsed();
}

Grid measure(const LayoutItems& items)
{
    std::vector<Child> children;
    for (const auto& item : visibleOf(items))
        children.push_back(childOf(*item));
    const PerAxis<Length> gridSize = seatAll(children, {0, 0});
    seatAll(children, gridSize);

    const auto tracksAlong = [&](Axis axis) {
        std::vector<Claim> claims;
        claims.reserve(children.size());
        for (const Child& child : children)
            claims.push_back(child.claims[axis]);
        return Tracks(std::move(claims), gridSize[axis]);
    };
    PerAxis<Tracks> tracks{tracksAlong(X), tracksAlong(Y)};
    return {std::move(children), std::move(tracks)};
}

struct Stretch {
    Length start;
    Length length;
};

Stretch placeWithin(const std::vector<Length>& edges, const Claim& claim, Axis axis)
{
    Length start = edges[claim.first] + claim.before;
    Length length = edges[claim.end()] - claim.after - start;
    const Length spare = length - claim.preferred;
    // A child keeps its own width in a wider cell, but its own height only in a lower one.
    if (!claim.fills && (axis == X ? spare > 0 : spare < 0)) {
        start = Length(start + spare * claim.anchor);
        length = claim.preferred;
    }
    return start < 0 ? Stretch{0, length + start} : Stretch{start, length};
}

} // namespace

QSize GridBagLayout::preferredSize(const LayoutItems& items) const
{
    Grid grid = measure(items);
    return limitedSize(sumOf(grid.tracks[X].lengths()), sumOf(grid.tracks[Y].lengths()));
}

void GridBagLayout::layOut(const LayoutItems& items, const QRect& area)
{
    if (items.isEmpty())
        return;
    Grid grid = measure(items);
    const std::vector<Length> columnEdges = grid.tracks[X].fitInto(area.x(), area.width());
    const std::vector<Length> rowEdges = grid.tracks[Y].fitInto(area.y(), area.height());
    const std::span<Length> widths = grid.tracks[X].lengths();
    const std::span<Length> heights = grid.tracks[Y].lengths();
    m_dimensions = {{widths.begin(), widths.end()}, {heights.begin(), heights.end()}};

    for (const Child& child : grid.children) {
        const Stretch across = placeWithin(columnEdges, child.claims[X], X);
        const Stretch down = placeWithin(rowEdges, child.claims[Y], Y);
        const bool hasRoom = across.length > 0 && down.length > 0;
        child.item->setBounds(hasRoom ? limitedRect(across.start, down.start, across.length, down.length)
                                      : QRect(0, 0, 0, 0));
    }
}

} // namespace zun
