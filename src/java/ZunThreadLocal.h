// The host class zun.misc.ZunThreadLocal. There is one thread, so it holds one value.
#pragma once

#include "java/HostClass.h"

namespace zun {

class ZunThreadLocal final : public HostObject {
public:
    explicit ZunThreadLocal(const HostVal& value);

    static const HostClass& staticClass();
    const HostClass& hostClass() const override { return staticClass(); }
    void trace(Tracer& tracer) override { tracer(m_value); }

private:
    // Only a script value that was passed as itself is kept; anything else leaves null.
    void set(const HostVal& value) { m_value = value.isNode ? value.value : NullNode::self; }
    Value get() const { return m_value; }
    void remove() const {}

    Value m_value;
};

} // namespace zun
