// The host class zun.run.Env, the object of sys.env(). It is a valid target that offers no member.
#pragma once

#include "java/HostClass.h"

namespace zun {

class HostEnv final : public HostObject {
public:
    explicit HostEnv(const Env& env) : m_env(env) {}

    static const HostClass& staticClass()
    {
        static const HostClass table{"zun.run.Env", {}};
        return table;
    }
    const HostClass& hostClass() const override { return staticClass(); }

    bool equals(const AbsNode& other) const override
    {
        const auto* wrapper = other.as<HostEnv>();
        return wrapper && &wrapper->m_env == &m_env;
    }

private:
    const Env& m_env;
};

} // namespace zun
