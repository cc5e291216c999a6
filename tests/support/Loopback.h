// For tests that talk to the stand-in server.
#pragma once

#include "standin/server/Server.h"

#include <QTemporaryDir>

namespace zun::test {

// Runs the event loop until the condition holds, and tells whether it did in time. It wakes on each event, where
// QTest::qWaitFor sleeps between its looks.
[[nodiscard]] bool runUntil(const std::function<bool()>& condition,
                            std::chrono::milliseconds limit = std::chrono::seconds(20));

// A fresh self-signed certificate for the host name "localhost".
class Certificate {
public:
    Certificate();

    // Makes the server speak TLS with it, on the port that it returns.
    quint16 serveWith(standin::Server& server) const;

    // Makes this process accept it.
    void trust() const;

private:
    QTemporaryDir m_folder;
};

} // namespace zun::test
