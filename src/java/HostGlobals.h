// The host class zun.Globals: the version, the settings, the vocabulary and what the device can do.
#pragma once

namespace zun {

struct HostClass;

const HostClass& globalsClass();

} // namespace zun
