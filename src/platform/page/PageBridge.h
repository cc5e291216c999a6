// The bridge to the scripts of a web page that hosts the runtime. The desktop has no such page, so there the bridge is
// absent; an embedding program, or a test, installs one.
#pragma once

#include <QString>
#include <QVariant>

namespace zun {

class PageBridge {
public:
    virtual ~PageBridge() = default;

    // The installed bridge, or none. Its owner keeps it alive until it installs another or none.
    static PageBridge* current() { return s_current; }
    static void install(PageBridge* bridge) { s_current = bridge; }

    // Calls a page function, given by its name or by its source text. An invalid result stands for the page's null.
    // A failure is thrown as a std::exception.
    virtual QVariant call(const QString& function, const QVariantList& arguments = {}) = 0;

private:
    static inline PageBridge* s_current = nullptr;
};

} // namespace zun
