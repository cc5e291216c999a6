// The host classes through which scripts reach a few routines of the runtime that have no `sys` function.
#pragma once

namespace zun {

struct HostClass;

const HostClass& cookieUtilClass();
const HostClass& ioUtilClass();
const HostClass& utilClass();

} // namespace zun
