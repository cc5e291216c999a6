#include "HtmlComparison.h"

#include "gui/text/HtmlPage.h"
#include "gui/text/TextWidgets.h"
#include "gui/text/ZunUrlArea.h"
#include "gui/util/Fonts.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>

namespace zun::htmlcorpus {

namespace {

constexpr int TILE_HEIGHT = 4'096; // pages are drawn a piece at a time: some are millions of pixels tall
constexpr int LAST_STYLED_HEADING = 3;
constexpr int NORMAL_HTML_SIZE = 3;
constexpr int LARGEST_HTML_SIZE = 7;

// The defaults, in front of the page's own sheet: where the page gives a property, its value comes later and wins.
constexpr char DEFAULTS[] = R"(
h1, h2, h3 { font-family: Arial, Helvetica, _sans; font-weight: bold }
h1 { font-size: 20px }
h2 { font-size: 16px }
h3 { font-size: 12px }
body { font-size: 12px; -qt-line-height-type: line-distance; line-height: 2px }
small { font-size: 10px }
a { text-decoration: underline; color: #0000FF }
li { -qt-line-height-type: line-distance; line-height: 4px }
center { text-align: center }
)";

constexpr int DEFAULT_BODY_LEADING = 2;

// The page's first style as Qt's own parser reads it, over the defaults. Only what pages may write and Qt does not read
// is written otherwise, here by a rewrite of each declaration: names in camel case or capitals, lengths without a unit
// or in points (a point is a pixel on this runtime), and `leading`, the room between lines.
struct ReferenceSheet {
    QString css;
    int bodyFontSize = 0; // in pixels, as Qt reads the sheet
    int bodyLeading = 0;
};

QString declarationForQt(QString name, QString value)
{
    static const QRegularExpression hump("(?<=[a-z])(?=[A-Z])");
    static const QRegularExpression bare(R"(^(-?\d+(\.\d*)?)(pt)?$)");
    name = name.replace(hump, "-").toLower();
    const bool isLength = name == u"font-size" || name == u"leading" || name == u"text-indent"
                          || name == u"letter-spacing" || name.startsWith(u"margin");
    if (const QRegularExpressionMatch number = bare.match(value.trimmed()); isLength && number.hasMatch())
        value = number.captured(1) + "px";
    if (name == u"leading")
        name = "-qt-line-height-type: line-distance; line-height";
    return name + ':' + value;
}

ReferenceSheet referenceSheet(const QString& style)
{
    static const QRegularExpression declaration(R"((?<=[{;])(\s*)([-\w]+)\s*:([^;{}]*))");
    QString page;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& found : declaration.globalMatch(style)) {
        page += style.sliced(copied, found.capturedStart() - copied) + found.captured(1)
                + declarationForQt(found.captured(2), found.captured(3));
        copied = found.capturedEnd();
    }
    ReferenceSheet sheet{DEFAULTS + page + style.sliced(copied)};
    // The size of the body's text as Qt reads the sheet, and the body's last leading, wherever it stands.
    QTextDocument body;
    body.setDefaultStyleSheet(sheet.css);
    body.setHtml("<body>x</body>");
    sheet.bodyFontSize = body.begin().begin().fragment().charFormat().intProperty(QTextFormat::FontPixelSize);
    static const QRegularExpression rule(R"(([^{}]*)\{([^{}]*)\})");
    static const QRegularExpression leading(R"((?:^|;)\s*leading\s*:\s*(-?\d+))",
                                            QRegularExpression::CaseInsensitiveOption);
    sheet.bodyLeading = DEFAULT_BODY_LEADING;
    for (const QRegularExpressionMatch& found : rule.globalMatch(style)) {
        const QStringList selectors = found.captured(1).split(u',');
        if (std::ranges::any_of(selectors, [](const QString& selector) { return selector.trimmed() == u"body"; })) {
            for (const QRegularExpressionMatch& given : leading.globalMatch(found.captured(2)))
                sheet.bodyLeading = given.captured(1).toInt();
        }
    }
    return sheet;
}

// What the sheet cannot say to Qt, said as the view says it: paragraphs take the body's leading, and a size in pixels
// wins over the relative size of a heading or of <small>.
void finishAsTheView(QTextDocument& document, const ReferenceSheet& sheet)
{
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!block.blockFormat().hasProperty(QTextFormat::LineHeight)) {
            QTextBlockFormat leading;
            leading.setLineHeight(sheet.bodyLeading, QTextBlockFormat::LineDistanceHeight);
            QTextCursor(block).mergeBlockFormat(leading);
        }
        for (QTextLayout::FormatRange run : block.textFormats()) {
            const qint64 htmlSize = qint64(run.format.intProperty(QTextFormat::FontSizeAdjustment)) + NORMAL_HTML_SIZE;
            const int pixels = run.format.intProperty(QTextFormat::FontPixelSize);
            const int heading = block.blockFormat().headingLevel();
            const bool isStyled =
                pixels > 0 && (pixels != sheet.bodyFontSize || (heading > 0 && heading <= LAST_STYLED_HEADING));
            if (!isStyled && htmlSize <= LARGEST_HTML_SIZE)
                continue;
            QFont font;
            Fonts::setSize(font, htmlSize > LARGEST_HTML_SIZE ? int(std::min<qint64>(htmlSize, INT_MAX)) : pixels);
            run.format.clearProperty(QTextFormat::FontSizeAdjustment);
            run.format.setProperty(QTextFormat::FontPixelSize, font.pixelSize());
            cursor.setPosition(block.position() + run.start);
            cursor.setPosition(block.position() + run.start + run.length, QTextCursor::KeepAnchor);
            cursor.setCharFormat(run.format);
        }
    }
    cursor.endEditBlock();
}

// What is shown of the document there. The view draws some list numbers over Qt's drawing, as it does on the screen.
QImage drawn(QTextDocument& document, int top, int width, const ZunUrlArea* view = nullptr)
{
    QImage image(width, TILE_HEIGHT, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(0, -top);
    const QRectF area(0, top, width, TILE_HEIGHT);
    document.drawContents(&painter, area);
    if (view) {
        painter.setClipRect(area);
        view->drawNumbers(painter, area);
    }
    return image;
}

int firstDifferentRow(const QImage& one, const QImage& other)
{
    for (int row = 0; row < one.height(); ++row) {
        if (std::memcmp(one.constScanLine(row), other.constScanLine(row), size_t(one.bytesPerLine())) != 0)
            return row;
    }
    return -1;
}

QString textAt(const QTextDocument& document, int row)
{
    const int position = document.documentLayout()->hitTest(QPointF(PAGE_WIDTH / 2.0, row), Qt::FuzzyHit);
    const QTextBlock block = document.findBlock(std::max(position, 0));
    return block.text().left(60);
}

QString excerpt(const QString& text, qsizetype at)
{
    return text.mid(std::max<qsizetype>(at - 20, 0), 60).replace(u'\n', QChar(0x23ce));
}

// A view lays out what it shows first and the rest later, unless asked where the last paragraph is.
void finishLayout(QTextDocument& document)
{
    document.documentLayout()->blockBoundingRect(document.lastBlock());
    document.documentLayout()->documentSize();
}

// Like the view, Qt is given no picture and reads nothing from the disk.
class DocumentWithoutPictures final : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

private:
    QVariant loadResource(int type, const QUrl&) override
    {
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return type == ImageResource ? QVariant(blank) : QVariant(QString(""));
    }
};

// The page as HtmlPage makes it ready and nothing more, given to Qt with the page's sheet over the defaults.
std::unique_ptr<QTextBrowser> shownByQt(const HtmlPage& prepared, const QTextDocument& shown, int width)
{
    const ReferenceSheet sheet = referenceSheet(prepared.style);
    auto reference = std::make_unique<QTextBrowser>();
    auto* qt = new DocumentWithoutPictures(reference.get());
    qt->setDefaultFont(shown.defaultFont());
    qt->setDocumentMargin(shown.documentMargin());
    reference->setDocument(qt);
    giveWidth(*reference, width);
    qt->setDefaultStyleSheet(sheet.css);
    qt->setLayoutEnabled(false); // as the view gives Qt its pages: laid out once they are finished
    reference->setHtml(prepared.html);
    finishAsTheView(*qt, sheet);
    qt->setLayoutEnabled(true);
    finishLayout(*qt);
    return reference;
}

double secondsToLayOut(QTextDocument& document, const std::function<void()>& show)
{
    QElapsedTimer clock;
    clock.start();
    show();
    finishLayout(document);
    return double(clock.nsecsElapsed()) / 1e9;
}

} // namespace

QString Comparison::describe() const
{
    if (identical())
        return QString("identical, %1x%2").arg(qtSize.width()).arg(qtSize.height());
    QStringList what;
    if (viewSize != qtSize)
        what += QString("size %1x%2 against Qt's %3x%4")
                    .arg(viewSize.width())
                    .arg(viewSize.height())
                    .arg(qtSize.width())
                    .arg(qtSize.height());
    if (firstDifferentRow >= 0)
        what += QString("pixels from row %1 (view: \"%2\", Qt: \"%3\")")
                    .arg(firstDifferentRow)
                    .arg(viewTextThere, qtTextThere);
    if (firstDifferentCharacter >= 0)
        what += QString("text from character %1, %2 characters against Qt's %3 (view: \"%4\", Qt: \"%5\")")
                    .arg(firstDifferentCharacter)
                    .arg(viewTextLength)
                    .arg(qtTextLength)
                    .arg(viewTextAround, qtTextAround);
    if (!valueIsText)
        what += "value is not the text that Qt shows";
    return what.join("; ");
}

void giveWidth(QAbstractScrollArea& area, int width)
{
    area.setFrameStyle(QFrame::NoFrame);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.resize(width, 600);
    area.show();
    QApplication::processEvents();
}

namespace {

Comparison compareOnce(const QString& page, int width, const QString& dumpTo)
{
    const HtmlPage prepared(page);
    ZunUrlArea view([](const QString&) {});
    giveWidth(view, width);
    view.setHtmlText(page);
    QTextDocument& shown = *view.document();
    finishLayout(shown);
    const std::unique_ptr<QTextBrowser> reference = shownByQt(prepared, shown, width);
    QTextDocument& qt = *reference->document();

    Comparison result;
    result.viewSize = shown.size();
    result.qtSize = qt.size();
    const int drawnWidth = int(std::ceil(std::max(result.viewSize.width(), result.qtSize.width())));
    const int drawnHeight = int(std::ceil(std::max(result.viewSize.height(), result.qtSize.height())));
    for (int top = 0; top < drawnHeight && result.firstDifferentRow < 0; top += TILE_HEIGHT) {
        const int row = firstDifferentRow(drawn(shown, top, drawnWidth, &view), drawn(qt, top, drawnWidth));
        if (row >= 0)
            result.firstDifferentRow = top + row;
    }
    if (result.firstDifferentRow >= 0) {
        result.viewTextThere = textAt(shown, result.firstDifferentRow);
        result.qtTextThere = textAt(qt, result.firstDifferentRow);
    }

    const QString viewText = plainTextOf(shown);
    const QString qtText = plainTextOf(qt);
    result.viewTextLength = viewText.size();
    result.qtTextLength = qtText.size();
    if (viewText != qtText) {
        const auto [one, other] = std::ranges::mismatch(viewText, qtText);
        result.firstDifferentCharacter = one - viewText.begin();
        result.viewTextAround = excerpt(viewText, result.firstDifferentCharacter);
        result.qtTextAround = excerpt(qtText, result.firstDifferentCharacter);
    }
    result.valueIsText = view.getText() == QString(qtText).remove(QChar::ObjectReplacementCharacter);
    if (!dumpTo.isEmpty() && !result.identical()) {
        for (const auto& [document, ending] : {std::pair{&shown, ".view.html"}, std::pair{&qt, ".qt.html"}}) {
            QFile file(dumpTo + ending);
            if (file.open(QIODevice::WriteOnly))
                file.write(document->toHtml().toUtf8());
        }
    }
    return result;
}

} // namespace

// Qt measures and draws some fonts otherwise the first time that it uses them, so a page that differs is tried again.
Comparison compareWithQt(const QString& page, int width, const QString& dumpTo)
{
    const Comparison first = compareOnce(page, width, {});
    return first.identical() ? first : compareOnce(page, width, dumpTo);
}

double secondsToShow(ZunUrlArea& view, const QString& page)
{
    return secondsToLayOut(*view.document(), [&] { view.setHtmlText(page); });
}

double secondsToShow(QTextBrowser& browser, const QString& page)
{
    return secondsToLayOut(*browser.document(), [&] { browser.setHtml(page); });
}

} // namespace zun::htmlcorpus
