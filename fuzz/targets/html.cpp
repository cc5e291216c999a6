// A page for the HTML view, as the view prepares it before Qt reads it: title and style taken out, pictures and links
// rewritten, the style sheet completed and the nesting bounded. Nothing reaches Qt's importer here.

#include "FuzzTarget.h"
#include "gui/text/HtmlNesting.h"
#include "gui/text/HtmlPage.h"
#include "gui/text/StyleSheet.h"

#include <cstdlib>

namespace zun::fuzz {

void run(const QByteArray& input)
{
    const HtmlPage page(QString::fromUtf8(input));
    const PageMarkup markup(page.html);
    const StyleSheet style(page.style, markup.counts().elements, markup.counts().shape);
    const QString bounded = markup.bounded(style.costLeft(), style.bodyStyle());
    // The bound holds for what Qt will read, and all the text that Qt would read is still there.
    const auto kept = [](const QString& html) {
        return std::ranges::count_if(textOfPage(html), [](QChar c) { return !c.isSpace(); });
    };
    if (deepestNesting(bounded) > DEEPEST_NESTING || kept(bounded) < kept(pageQtReads(page.html)))
        std::abort();
}

} // namespace zun::fuzz
