// Plain HTTP requests. Only http and https are served, since a "file:" address would reach the local disk.
//
// A request always completes from the event loop, once, and whatever its completion throws is reported.
#pragma once

#include "parse/Location.h"

#include <QByteArray>

#include <functional>

namespace zun {

class Env;

namespace Web {

struct Request {
    QString url;
    QByteArray method = "GET";
    QByteArray contentType;
    QByteArray body;
};

struct Response {
    QByteArray body;
    std::optional<QString> failure; // also for a status of 400 and above
};

// `progress` is told each time some bytes have moved.
void send(Env& env, Location location, const Request& request, std::function<void(const Response&)> completion,
          std::function<void()> progress = {});

} // namespace Web
} // namespace zun
