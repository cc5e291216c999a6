// A page's text made ready for showing: without title and style, with room before each picture and an id for it, and
// with every relative link turned into an event link.
//
// The text is searched, not parsed. A name is found in small letters or else in capitals, never in a mixture, and a
// step gives up at the first markup that it cannot follow.
#pragma once

#include <QString>

namespace zun {

struct HtmlPage {
    static constexpr QStringView EVENT_PREFIX = u"event:";

    explicit HtmlPage(QString source);

    QString html;
    QString style; // the text of the first style element
};

} // namespace zun
