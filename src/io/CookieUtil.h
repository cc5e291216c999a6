// The cookies of a hosting web page, which scripts reach through the reflection bridge. On the desktop, and without a
// page, nothing is stored and the readers give "". No failure of the page gets out.
#pragma once

#include <QString>

#include <optional>

namespace zun::CookieUtil {

// With 0 days the cookie has no expiry.
void setCookie(const QString& name, const QString& value, int days);
void deleteCookie(const QString& name);

// Nothing when the page has no such cookie.
std::optional<QString> getCookie(const QString& name);
QString getAllCookies();

} // namespace zun::CookieUtil
