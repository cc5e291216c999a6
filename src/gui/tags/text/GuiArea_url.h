// <Area.url>: shows a page of simple HTML from the partitions or the web.
//
// Its event method hears of links only, and gets the link's address, a text, in place of an event's name.
#pragma once

#include "gui/tags/text/GuiAbsText.h"

namespace zun {

class GuiArea_url final : public GuiAbsText {
public:
    static const PropTable& props();

    void toHtml(StrBuffer&, int) override {}

private:
    void init(Env& env) override;
    void registerEvent() override {}

    void setUrl(const PropWrite& write);
    void displayUrl(Location location, const QString& url);
    bool showPartFile(const QString& path);
    void fetch(Location location, const QString& url);

    std::optional<QString> m_url;
    int m_requestNumber = 0; // only the page that was asked for last is shown
};

} // namespace zun
