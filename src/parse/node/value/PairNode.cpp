/*
 * Implements lists as linked cells whose last tail may lead back into the chain. size() counts the
 * distinct cells even then, and elements(), lastPair(), copying, comparing and printing take their
 * bounds from it instead of looking for a null tail. New code that walks a whole list should do
 * the same, or it will not end on a ring.
 */
#include "parse/node/value/PairNode.h"

#include "misc/Collector.h"
#include "misc/Errors.h"
#include "misc/ScopedValue.h"
#include "misc/StackGuard.h"
#include "parse/node/Printing.h"
#include "parse/node/type/TypeNode.h"
#include "parse/node/value/NumberNodes.h"

namespace zun {
namespace {

// The cells before a ring of that size are counted by walking from the start and from one lap ahead until both meet.
qsizetype cellsBeforeRing(const PairNode* first, qsizetype ringSize)
{
    // With cells a b c d e, where e leads back to c, the ring size is 3 and `ahead` starts at d.
    // After two steps both stand on c, so two cells lie before the ring.
    const PairNode* ahead = first;
    for (qsizetype i = 0; i < ringSize; ++i)
        ahead = ahead->getTail();
    qsizetype count = 0;
    for (; first != ahead; ++count) {
        first = first->getTail();
        ahead = ahead->getTail();
    }
    return count;
}

} // namespace

PairNode::PairNode(Location location, Value head, Ref<PairNode> tail)
    : DebugNode(location, NodeKind::Pair), m_head(std::move(head)), m_tail(std::move(tail))
{
    track();
}

Ref<PairNode> PairNode::list(std::span<const Value> elements)
{
    Ref<PairNode> first;
    // Built from the back, because each cell takes its finished tail. The decrement inside the
    // condition keeps the unsigned index from wrapping, and an empty span leaves the result null.
    for (size_t i = elements.size(); i-- > 0;)
        first = make<PairNode>(Location(), elements[i], std::move(first));
    return first;
}

Ref<PairNode> PairNode::createIntList2(double first, double second)
{
    return list({IntNode::create(first), IntNode::create(second)});
}

PairNode* PairNode::nthPair(Location location, int index, bool endAllowed)
{
    PairNode* cell = this;
    int steps = 0;
    for (; cell && steps < index; ++steps)
        cell = cell->getTail();
    // A negative index fails the first test, as no step was taken. In a list of three, index 3
    // arrives at null and passes only with `endAllowed`; index 4 fails because the walk stops
    // after three steps.
    if (steps != index || (!cell && !endAllowed))
        throw ZunThrow(location, "list index out of range: " + QString::number(index));
    return cell;
}

// Brent's cycle search: a mark is dropped at every power of two, and meeting it again reveals a ring.
qsizetype PairNode::size() const
{
    const PairNode* mark = this;
    qsizetype markedAt = 0;
    qsizetype count = 1;
    for (const PairNode* cell = getTail(); cell; cell = cell->getTail(), ++count) {
        // For a b c d e with e leading back to c, the mark is last dropped on e at count 4 and met
        // again at count 7. The ring thus has 3 cells, 2 lie before it, and the size is 5.
        if (cell == mark)
            return cellsBeforeRing(this, count - markedAt) + count - markedAt;
        if ((count & (count - 1)) == 0) {
            mark = cell;
            markedAt = count;
        }
    }
    return count;
}

NodeList PairNode::elements() const
{
    // The count is taken first, so the walk stops after the last distinct cell. The result is a
    // snapshot that later changes to the cells do not affect.
    NodeList all(size());
    const PairNode* cell = this;
    for (Value& element : all)
        element = std::exchange(cell, cell->getTail())->m_head;
    return all;
}

PairNode* PairNode::lastPair()
{
    // In a ring this is the cell whose tail leads back.
    return nthPair({}, static_cast<int>(size() - 1), false);
}

bool PairNode::contains(const AbsNode& value) const
{
    return std::ranges::any_of(elements(), [&](const Value& element) { return element->equals(value); });
}

Ref<PairNode> PairNode::concat(PairNode* other, bool inPlace)
{
    // Returns this very list even when no change in place was asked for, so the result is not
    // always a copy.
    if (!other)
        return this;
    const Ref<PairNode> target = inPlace ? Ref(this) : copyTopLevel();
    PairNode* last = target->lastPair();
    // Both lists end in the same cell when they share a tail or are the same list, and linking
    // them would tie a ring. Appending (1 2) to itself in place therefore links a copy and gives
    // (1 2 1 2).
    const bool wouldCloseRing = last == other->lastPair();
    last->setTail(wouldCloseRing ? other->copyTopLevel() : Ref(other));
    return target;
}

TypeNode* PairNode::getType() const
{
    return TypeNode::listType;
}

// A list made at run time is analysed too, as an argument of a dynamic call, and may contain itself.
void PairNode::analyze(Parser& parser)
{
    // Stops the recursion when a list is reached again through its own elements; the scoped value
    // resets the flag on leaving, also by an exception.
    if (m_analyzing)
        return;
    StackGuard::check();
    const ScopedValue analyzing(m_analyzing, true);
    for (const Value& element : elements())
        element->analyze(parser);
}

bool PairNode::equals(const AbsNode& other) const
{
    // Nested lists compare recursively, so depth is checked at each level.
    StackGuard::check();
    const auto* list = other.as<PairNode>();
    return list && std::ranges::equal(elements(), list->elements(), [](auto& a, auto& b) { return a->equals(*b); });
}

void PairNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    ppComposite(*this, margin, buffer, flags, [&](CompositeWriter& writer) {
        // Only an outermost list carries the `$`.
        buffer.append(!(flags & INSIDE_LITERAL_FLAG) ? "$(" : writer.isBroken() ? "( " : "(");
        const PairNode* cell = this;
        for (qsizetype left = size(); left > 0 && writer.next(); --left, cell = cell->getTail())
            cell->m_head->pp(env, 0, buffer, writer.elementFlags() | INSIDE_LITERAL_FLAG);
        // After a straight list `cell` is null. If a cell is left once all have been printed, the
        // tail leads back, and the marker says so.
        if (cell && writer.next())
            Visit::writeCycleMarker(*this, buffer);
        writer.close(')');
    });
}

void PairNode::trace(Tracer& tracer)
{
    // Both references are reported, as a list can reach itself through its tail or through an
    // element.
    tracer(m_head, m_tail);
}

} // namespace zun
