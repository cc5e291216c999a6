/*
 * Opens an address in a new window, through the page that hosts the program if there is one and
 * its browser would block a foreign window, and otherwise through the desktop.
 */
#include "gui/Browser.h"

#include "misc/Numbers.h"
#include "platform/page/PageBridge.h"

#include <QDesktopServices>
#include <QUrl>

namespace zun::Browser {

namespace {

// These browsers block a window that the page itself has not opened.
bool blocksForeignWindows(const QString& userAgent)
{
    if (userAgent.contains("firefox"))
        return true;
    const qsizetype explorer = userAgent.indexOf("msie");
    // Skips "msie " and reads three characters: "msie 7.0" yields "7.0", which passes the test for
    // 7. The caller has already lowered the case.
    const auto version = explorer < 0 ? std::nullopt : readNumber(userAgent.mid(explorer + 5, 3));
    return version && version->value >= 7;
}

bool openThroughPage(PageBridge& page, const QString& address, const std::optional<QString>& windowName)
{
    try {
        if (!blocksForeignWindows(page.call("function() {return navigator.userAgent;}").toString().toLower()))
            return false;
        page.call("window.open", {address, windowName ? QVariant(*windowName) : QVariant()});
        return true;
    } catch (const std::exception&) {
        // A failed call into the page counts as not opened, so browse falls back to the desktop.
        return false;
    }
}

} // namespace

void browse(const QString& address, const std::optional<QString>& windowName)
{
    PageBridge* page = PageBridge::current();
    if (!page || !openThroughPage(*page, address, windowName))
        QDesktopServices::openUrl(address);
}

} // namespace zun::Browser
