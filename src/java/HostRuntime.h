// The host class java.lang.Runtime: one shared object with the memory figures.
#pragma once

#include "java/HostClass.h"

namespace zun {

class HostRuntime final : public HostObject {
public:
    static const HostClass& staticClass();
    const HostClass& hostClass() const override { return staticClass(); }

private:
    static Ref<HostRuntime> getRuntime();

    // The resident size in bytes, as far as 32 bits reach.
    int totalMemory() const;
    int freeMemory() const { return 0; }
    void gc() const { Collector::collect(); }
};

} // namespace zun
