// The `channel` parameter of the built-in functions that talk to the server. Null means sys.loader.
#pragma once

#include "io/ZunStream.h"
#include "run/sys/SysCall.h"
#include "run/sys/SysDefs.h"

namespace zun {

// Null in an offline run.
inline Ref<ZunStream> channelArgument(SysCall& call, int position)
{
    return call.has(position) ? &call.stream(position) : SysDefs::getLoaderStream();
}

// The same, but having none is reported.
inline Ref<ZunStream> requiredChannelArgument(SysCall& call, int position)
{
    Ref<ZunStream> channel = channelArgument(call, position);
    if (!channel)
        call.error("socket/BlazeDS stream expected");
    return channel;
}

} // namespace zun
