#include "io/CookieUtil.h"

#include "platform/page/PageBridge.h"
#include "run/sys/SysDefs.h"

namespace zun::CookieUtil {

namespace {

const char* const DEFINITIONS[]{
    R"(function() {
    if (document.qor_getCookie) return;
    qor_getCookie = function(name) {
        var pieces = document.cookie.split(";");
        for (var i = 0; i < pieces.length; i++) {
            var piece = pieces[i].replace(/^ +/, "");
            if (piece.indexOf(name + "=") == 0) return piece.substring(name.length + 1);
        }
        return null;
    };
})",
    R"(function() {
    if (document.qor_getAllCookies) return;
    qor_getAllCookies = function(name) { return document.cookie; };
})",
    R"(function() {
    if (document.qor_setCookie) return;
    qor_setCookie = function(name, value, days) {
        var expiry = days ? "; expires=" + new Date(Date.now() + days * 24 * 60 * 60 * 1000).toUTCString() : "";
        document.cookie = name + "=" + value + expiry + "; path=/";
    };
})",
};

bool initialized = false;

QVariant callPage(const QString& function, const QVariantList& arguments)
{
    PageBridge* page = PageBridge::current();
    if (SysDefs::air() || !page)
        return QString("");
    try {
        if (!initialized) {
            for (const char* definition : DEFINITIONS)
                page->call(definition);
            initialized = true;
        }
        return page->call(function, arguments);
    } catch (const std::exception&) {
        return QString("");
    }
}

} // namespace

void setCookie(const QString& name, const QString& value, int days)
{
    callPage("qor_setCookie", {name, value, days});
}

void deleteCookie(const QString& name)
{
    setCookie(name, "", -1);
}

std::optional<QString> getCookie(const QString& name)
{
    const QVariant value = callPage("qor_getCookie", {name});
    return value.isValid() ? std::optional(value.toString()) : std::nullopt;
}

QString getAllCookies()
{
    return callPage("qor_getAllCookies", {}).toString();
}

} // namespace zun::CookieUtil
