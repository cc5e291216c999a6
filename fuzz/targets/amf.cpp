// An AMF envelope, as the body of a server's HTTP response.

#include "FuzzTarget.h"
#include "Settings.h"
#include "platform/amf/Envelope.h"

namespace zun::fuzz {

void run(const QByteArray& input)
{
    static const amf::ExternalClasses records{{Settings::amfResultClass(), 2}, {Settings::amfRequestClass(), 2}};
    try {
        amf::writeEnvelope(amf::readEnvelope(input, records)); // writing visits every value that was read
    } catch (const amf::FormatError&) {
    }
}

} // namespace zun::fuzz
