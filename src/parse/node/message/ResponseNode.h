// A <res> message. The parser fills it; the session checks its ids.
#pragma once

#include "parse/node/message/ReqRespNode.h"

namespace zun {

class ResponseNode final : public ReqRespNode {
public:
    enum class BinaryKind { None, File, Message };

    explicit ResponseNode(Location location = {}) : ReqRespNode(location) {}

    // An id that is no number is reported, and reads as 0.
    int getSid(Env& env) const;
    int getRid(Env& env) const;

    bool hasError() const;
    QString getError() const;

    // Where in the server's scripts the error arose; not given when the reply does not say.
    Location getErrLocation() const;

    // What follows the element: a file, or the body itself in compressed form.
    BinaryKind getBinaryKind() const;

    // The number of bytes that follow, as the server declares it; it may be negative.
    qint64 getPhysicalSize() const;
    bool isZipped() const;

private:
    bool isRequest() const override { return false; }
};

} // namespace zun
