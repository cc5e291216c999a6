// A page for the HTML view, as the view prepares it before Qt reads it: title and style taken out, pictures and links
// rewritten, the style sheet completed and the nesting bounded. Nothing reaches Qt's importer here.

#include "FuzzTarget.h"
#include "gui/text/HtmlPage.h"
#include "gui/text/PageMarkup.h"
#include "gui/text/StyleSheet.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace zun::fuzz {

void run(const QByteArray& input)
{
    const HtmlPage page(QString::fromUtf8(input));
    const PageMarkup markup(page.html);
    const StyleSheet style(page.style, markup.counts().elements, markup.counts().shape);
    const QString bounded = markup.bounded(style.costLeft(), style.tagStyles());
    // The bound holds for what Qt will read, and each character of the text that Qt would read is still there, as
    // often.
    const auto counted = [](const QString& html) {
        std::vector<int> counts(0x10000);
        for (const QChar c : textOfPage(html))
            counts[c.unicode()] += !c.isSpace();
        return counts;
    };
    if (deepestNesting(bounded) > DEEPEST_NESTING
        || !std::ranges::equal(counted(pageQtReads(page.html)), counted(bounded), std::less_equal<>()))
        std::abort();
}

} // namespace zun::fuzz
