#include "gui/text/ZunUrlArea.h"

#include "gui/Browser.h"
#include "gui/Gui.h"
#include "gui/text/HtmlNesting.h"
#include "gui/text/HtmlPage.h"
#include "gui/text/StyleSheet.h"
#include "gui/util/Fonts.h"
#include "io/PartitionRegistry.h"
#include "io/Paths.h"
#include "io/transfer/Web.h"
#include "platform/image/ImageCodec.h"

#include <QPointer>
#include <QScopeGuard>
#include <QTextFrame>

namespace zun {

namespace {

constexpr int PAGE_MARGIN = 8;
constexpr int DEEPEST_TABLE = 10; // each level doubles the time that Qt takes to lay a page out
constexpr int LAST_STYLED_HEADING = 3;
constexpr int NORMAL_HTML_SIZE = 3; // Qt keeps <font size> as its distance from this
constexpr int LARGEST_HTML_SIZE = 7;

class SealedDocument final : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

private:
    // For a picture that it is not given, Qt would try the disk after all.
    QVariant loadResource(int type, const QUrl&) override
    {
        static const QImage blank = makeCanvas(1, 1, Qt::transparent);
        return type == ImageResource ? QVariant(blank) : QVariant(QString(""));
    }
};

bool nestsDeeperThan(int levels, const QTextFrame& frame)
{
    return levels < 0 || std::ranges::any_of(frame.childFrames(), [levels](const QTextFrame* inner) {
               return nestsDeeperThan(levels - 1, *inner);
           });
}

// Qt lets the relative size of a heading or of <small> override a size in pixels, and knows only seven sizes of <font>.
void settleFontSize(QTextCharFormat& format, const QTextBlock& block, const StyleSheet& style)
{
    const int htmlSize = std::min(format.intProperty(QTextFormat::FontSizeAdjustment), 10'000) + NORMAL_HTML_SIZE;
    const int pixels = format.intProperty(QTextFormat::FontPixelSize);
    const int heading = block.blockFormat().headingLevel();
    const bool isStyled =
        pixels > 0 && (pixels != style.bodyFontSize() || (heading > 0 && heading <= LAST_STYLED_HEADING));
    if (!isStyled && htmlSize <= LARGEST_HTML_SIZE)
        return;
    QFont font;
    Fonts::setSize(font, htmlSize > LARGEST_HTML_SIZE ? htmlSize : pixels);
    format.clearProperty(QTextFormat::FontSizeAdjustment);
    format.setProperty(QTextFormat::FontPixelSize, font.pixelSize());
}

// A click is announced with a QUrl, which would tidy the reference.
void protectReference(QTextCharFormat& format)
{
    const QString target = format.anchorHref();
    if (target.startsWith(HtmlPage::EVENT_PREFIX))
        format.setAnchorHref(HtmlPage::EVENT_PREFIX.toString()
                             + QUrl::toPercentEncoding(target.sliced(HtmlPage::EVENT_PREFIX.size())));
}

// Paragraphs do not inherit the body's.
void giveLeading(const QTextBlock& block, int leading)
{
    if (block.blockFormat().hasProperty(QTextFormat::LineHeight))
        return;
    QTextBlockFormat format;
    format.setLineHeight(leading, QTextBlockFormat::LineDistanceHeight);
    QTextCursor(block).mergeBlockFormat(format);
}

} // namespace

ZunUrlArea::ZunUrlArea(std::function<void(const QString& url)> onLink)
{
    setDocument(new SealedDocument(this));
    document()->setDefaultFont(font());
    document()->setDocumentMargin(PAGE_MARGIN);
    setUndoRedoEnabled(false);
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this, onLink = std::move(onLink)](const QUrl& target) {
        if (target.scheme() + ':' == HtmlPage::EVENT_PREFIX)
            onLink(adjustUrl(target.path(QUrl::FullyDecoded)));
        else if (target.scheme() == u"http" || target.scheme() == u"https")
            Browser::browse(target.toString());
    });
}

void ZunUrlArea::setHtmlText(const QString& html)
{
    const HtmlPage page(html);
    const StyleSheet style(page.style);
    dropPage();
    document()->setDefaultStyleSheet(style.css());
    document()->setLayoutEnabled(false);
    const auto layOut = qScopeGuard([this] { document()->setLayoutEnabled(true); });
    setHtml(withBoundedNesting(page.html));
    chooseBreaksFor(getText());
    if (nestsDeeperThan(DEEPEST_TABLE, *document()->rootFrame()))
        return replaceText(getText());
    for (const QString& source : finishFormats(style))
        loadPicture(source);
}

QString ZunUrlArea::getText() const
{
    return plainTextOf(*document()).remove(QChar::ObjectReplacementCharacter);
}

void ZunUrlArea::replaceText(const QString& text)
{
    dropPage();
    setCurrentCharFormat({});
    chooseBreaksFor(text);
    setPlainText(text);
}

QString ZunUrlArea::adjustUrl(const QString& reference) const
{
    if (!m_filePath || IOUtil::isUrl(reference) || reference.contains(u'{'))
        return reference;
    return IOUtil::pathConc(IOUtil::getFileDir(*m_filePath), reference);
}

void ZunUrlArea::dropPage()
{
    ++m_pageNumber;
    document()->clear();
}

// Does what the style sheet cannot, and gives the sources of the page's pictures.
QSet<QString> ZunUrlArea::finishFormats(const StyleSheet& style)
{
    QSet<QString> pictures;
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        giveLeading(block, style.bodyLeading());
        for (QTextLayout::FormatRange run : block.textFormats()) {
            if (run.format.isImageFormat())
                pictures += run.format.toImageFormat().name();
            settleFontSize(run.format, block, style);
            protectReference(run.format);
            cursor.setPosition(block.position() + run.start);
            cursor.setPosition(block.position() + run.start + run.length, QTextCursor::KeepAnchor);
            cursor.setCharFormat(run.format);
        }
    }
    cursor.endEditBlock();
    return pictures;
}

void ZunUrlArea::loadPicture(const QString& source)
{
    if (!IOUtil::isUrl(source))
        return showPicture(source, PartitionRegistry::getPartFile(adjustUrl(source)).value_or(QByteArray()));
    Web::send(Gui::env(), {}, {source},
              [view = QPointer(this), source, page = m_pageNumber](const Web::Response& reply) {
                  if (!view || view->m_pageNumber != page)
                      return;
                  view->showPicture(source, reply.body);
                  view->document()->markContentsDirty(0, view->document()->characterCount());
              });
}

// A picture that is missing or damaged leaves a gap.
void ZunUrlArea::showPicture(const QString& source, const QByteArray& bytes)
{
    if (const QImage picture = decodeImage(bytes).image; !picture.isNull())
        document()->addResource(QTextDocument::ImageResource, QUrl(source), picture);
}

} // namespace zun
