// The `sys` functions that load scripts and ask for more of the application's files.

#include "io/PartitionRegistry.h"
#include "io/server/Partitions.h"
#include "run/sys/ChannelArgument.h"
#include "run/sys/SysFamilies.h"

namespace zun {

namespace {

Value use(SysCall& call)
{
    const QString file = call.text(0);
    // Only the presence of the file is tested. The script gets back the name it passed in, not the
    // contents.
    if (PartitionRegistry::getPartFile(file))
        return make<StrNode>(file);
    call.abandon("file doesn't exist in any partition: " + file);
}

Value load(SysCall& call)
{
    const LoadFlags flags = (call.flag(1) ? LOAD_RELATIVE : 0u) | (call.flag(2) ? LOAD_AUTO_CALL_MAIN : 0u);
    // The null pointer stands where rload passes its channel.
    call.env().load(call.location(), call[0], nullptr, flags);
    return VoidNode::self;
}

Value rload(SysCall& call)
{
    // Always relative, unlike load, where the script decides. The flag for calling main is also on
    // by default here and off there.
    const LoadFlags flags = LOAD_RELATIVE | (call.flag(2) ? LOAD_AUTO_CALL_MAIN : 0u);
    call.env().load(call.location(), call[0], channelArgument(call, 1).get(), flags);
    return VoidNode::self;
}

// Its method is chosen now, so a wrong name is reported before anything is sent.
TransferCallback preparedCallback(SysCall& call, int position)
{
    call.symbol(position);
    Env& env = call.env();
    // The call is not captured, since the outcome can arrive after it has returned. The
    // environment is held by reference and must outlive the transfer.
    return [&env, prepared = call.callback(position)->prepare(env)](const Value& outcome) { prepared(env, outcome); };
}

Value partition(SysCall& call)
{
    // A partition with any status but Absent gives false at once: nothing is requested, and the
    // callback is neither prepared nor called.
    if (PartitionRegistry::getPartStatus(call.text(0)) != PartStatus::Absent)
        return FalseNode::self;
    const Ref<ZunStream> channel = requiredChannelArgument(call, 2);
    if (channel)
        Partitions::loadPartition(*channel, call[0], preparedCallback(call, 1));
    // True means that loading was requested over a channel, not that it has finished; the callback
    // gets the outcome.
    return AbsNode::asTrueFalse(bool(channel));
}

Value addToPartitions(SysCall& call)
{
    if (const Ref<ZunStream> channel = requiredChannelArgument(call, 2))
        Partitions::addToPartitions(*channel, call[0], preparedCallback(call, 1));
    return VoidNode::self;
}

// Turns a failed extraction into a script error at the place of the call.
void extract(SysCall& call, const QString& path)
{
    try {
        PartitionRegistry::extractPartFile(path);
    } catch (const Error& failure) {
        call.error(failure.getMessage());
    }
}

Value partitioned(SysCall& call)
{
    const QString path = call.text(0);
    // Looked up before any extraction, so the answer tells how things stood when the script asked.
    const bool registered = PartitionRegistry::hasPartFile(path);
    // Without the extract flag the loader stays null and the call is a plain query. With it,
    // extraction is tried whether or not the file is registered, provided the loader stream is for
    // AIR.
    if (const ZunStream* loader = call.flag(1) ? SysDefs::getLoaderStream() : nullptr) {
        if (loader->isForAir())
            extract(call, path);
        else
            call.error("extract not allowed in flash mode");
    }
    return AbsNode::asTrueFalse(registered);
}

} // namespace

void addLoadingFunctions(PseudoClass& table)
{
    using enum TypeKind;
    // Shared by several entries, but its place in each list must match the index that the function
    // reads: 1 in rload, 2 in partition and addToPartitions.
    const SysParam channel{"channel", Stream, nullptr};
    table.addFuns({
        {"use", String, {{"file", String}, channel, {"track", Boolean, true}}, use},
        {"load", Void, {{"files", Vague}, {"relative", Boolean, true}, {"autoCallMain", Boolean, false}}, load},
        {"rload", Void, {{"files", Vague}, channel, {"autoCallMain", Boolean, true}}, rload},
        {"partition", Boolean, {{"name", String}, {"callback", Symbol}, channel}, partition},
        {"partitioned", Boolean, {{"remotePath", String}, {"extract", Boolean, false}}, partitioned},
        {"addToPartitions", Void, {{"path", String}, {"callback", Symbol}, channel}, addToPartitions},
    });
}

} // namespace zun
