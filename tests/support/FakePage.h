// A hosting web page that records the calls made to it. It is the installed bridge for as long as it lives.
#pragma once

#include "platform/page/PageBridge.h"

#include <QHash>
#include <QStringList>

#include <stdexcept>

namespace zun::test {

class FakePage : public PageBridge {
public:
    FakePage() { install(this); }
    ~FakePage() override { install(nullptr); }

    QVariant call(const QString& function, const QVariantList& arguments) override
    {
        calls << function + "(" + QVariant(arguments).toStringList().join(", ") + ")";
        if (failing)
            throw std::runtime_error("the page refused the call");
        return results.value(function);
    }

    QStringList calls; // each as "function(first, second)"
    QHash<QString, QVariant> results;
    bool failing = false;
};

} // namespace zun::test
