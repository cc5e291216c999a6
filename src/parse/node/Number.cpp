// Between numbers and nodes, and what the number short cuts do for a node that has no quicker way.

#include "parse/node/value/NumberNodes.h"
#include "run/Env.h"

namespace zun {

static_assert(Number::Int == int(NodeKind::Int) && Number::Real == int(NodeKind::Real)
              && Number::Char == int(NodeKind::Char));

Value Number::box() const
{
    if (kind == Int)
        return IntNode::create(value);
    if (kind == Real)
        return make<RealNode>(value);
    return CharNode::create(toInt32(value));
}

Number AbsNode::evalNumber(Env& env)
{
    return env.unbox(*eval(env));
}

void AbsNode::assignNumber(Env& env, Number number)
{
    assign(env, number.box());
}

} // namespace zun
