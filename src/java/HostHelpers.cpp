/*
 * Exposes existing cookie, path and markup functions to scripts as static methods, with hardly any
 * logic of its own. HostMethod derives the argument checks from each function's signature, so
 * changing a signature changes what scripts may pass.
 */
#include "java/HostHelpers.h"

#include "io/CookieUtil.h"
#include "io/Paths.h"
#include "java/HostClass.h"
#include "run/Util.h"

namespace zun {
namespace {

bool isZunOrZuxFile(const QString& path)
{
    return IOUtil::isZunFile(path) || IOUtil::isZuxFile(path);
}

} // namespace

const HostClass& cookieUtilClass()
{
    static const HostClass table{
        "zun.io.CookieUtil",
        {
            {"setCookie", CookieUtil::setCookie},
            {"getCookie", CookieUtil::getCookie},
            {"getAllCookies", CookieUtil::getAllCookies},
            {"deleteCookie", CookieUtil::deleteCookie},
        },
    };
    return table;
}

const HostClass& ioUtilClass()
{
    // The names on the left are what scripts call and need not match the C++ names:
    // getLongFileTitle runs dropFileExtension.
    static const HostClass table{
        "zun.io.IOUtil",
        {
            {"getLongFileTitle", IOUtil::dropFileExtension},
            {"getPathExt", IOUtil::getPathExt},
            {"getDirDomain", IOUtil::getDirDomain},
            {"isZuxFile", IOUtil::isZuxFile},
            {"isZunOrZuxFile", isZunOrZuxFile},
        },
    };
    return table;
}

const HostClass& utilClass()
{
    static const HostClass table{"zun.run.Util", {{"treatMarkup", Util::treatMarkup}}};
    return table;
}

} // namespace zun
