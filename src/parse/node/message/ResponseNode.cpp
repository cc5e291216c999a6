#include "parse/node/message/ResponseNode.h"

#include "Globals.h"

namespace zun {

int ResponseNode::getSid(Env& env) const
{
    return getProp(Globals::SID)->intValue(env, this);
}

int ResponseNode::getRid(Env& env) const
{
    return getProp(Globals::RID)->intValue(env, this);
}

bool ResponseNode::hasError() const
{
    return getKind() == Globals::ERR;
}

QString ResponseNode::getError() const
{
    return getProp(Globals::VALUE)->toString();
}

Location ResponseNode::getErrLocation() const
{
    const AbsNode* path = getProp(Globals::PATH);
    if (path->isNull())
        return {};
    const qint64 line = findNumber(Globals::LINE).value_or(0);
    return Location::inFile(path->toString(), int(std::clamp<qint64>(line, -1, INT_MAX - 1)));
}

ResponseNode::BinaryKind ResponseNode::getBinaryKind() const
{
    if (hasProp(Globals::FILE_ATTACH))
        return BinaryKind::File;
    return hasProp(Globals::ZIP) && getKind() == Globals::APP ? BinaryKind::Message : BinaryKind::None;
}

qint64 ResponseNode::getPhysicalSize() const
{
    return findNumber(isZipped() ? Globals::ZIP : Globals::SIZE).value_or(0);
}

bool ResponseNode::isZipped() const
{
    return findNumber(Globals::ZIP) > 0;
}

} // namespace zun
