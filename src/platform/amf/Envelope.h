// The version-3 envelope that one HTTP post or response carries: headers, which this client has no use for, and bodies.
#pragma once

#include "platform/amf/Reader.h"

namespace zun::amf {

inline constexpr char CONTENT_TYPE[] = "application/x-amf";

// A call goes as {"null", "/7", [message]}; its answer as {"/7/onResult" or "/7/onStatus", "", message}.
struct Body {
    QString target;
    QString response;
    Value value;
};

QByteArray writeEnvelope(const std::vector<Body>& bodies);
std::vector<Body> readEnvelope(QByteArrayView bytes, const ExternalClasses& externalClasses);

} // namespace zun::amf
