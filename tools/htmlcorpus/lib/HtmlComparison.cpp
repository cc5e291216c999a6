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
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>

#include <algorithm>

namespace zun::htmlcorpus {

namespace {

constexpr int TILE_HEIGHT = 4'096; // pages are drawn a piece at a time: some are millions of pixels tall
constexpr int LAST_STYLED_HEADING = 3;
constexpr int NORMAL_HTML_SIZE = 3;
constexpr int LARGEST_HTML_SIZE = 7;

// The defaults of the eight elements that have them, as the page would write them.
struct DefaultProperty {
    QStringView element;
    QStringView name;
    QStringView value;
};

constexpr DefaultProperty DEFAULTS[] = {
    {u"h1", u"font-family", u"Arial, Helvetica, _sans"},
    {u"h1", u"font-size", u"20px"},
    {u"h1", u"font-weight", u"bold"},
    {u"h2", u"font-family", u"Arial, Helvetica, _sans"},
    {u"h2", u"font-size", u"16px"},
    {u"h2", u"font-weight", u"bold"},
    {u"h3", u"font-family", u"Arial, Helvetica, _sans"},
    {u"h3", u"font-size", u"12px"},
    {u"h3", u"font-weight", u"bold"},
    {u"body", u"font-size", u"12px"},
    {u"body", u"leading", u"2px"},
    {u"small", u"font-size", u"10px"},
    {u"a", u"text-decoration", u"underline"},
    {u"a", u"color", u"#0000FF"},
    {u"li", u"leading", u"4px"},
    {u"center", u"text-align", u"center"},
};

constexpr int DEFAULT_BODY_LEADING = 2;

// The page's first style as Qt's own parser reads it, merged with the defaults element by element: a default goes to
// Qt only where the page's style for that element, written alone or in a list of selectors, lacks the property, so
// that Qt never sees a property twice for one element (for what lies inside an element it takes the first, not the
// last). Only what pages may write and Qt does not read is written otherwise: element names in capitals, names of
// properties in camel case or capitals, lengths without a unit or in points (a point is a pixel on this runtime), and
// `leading`, the room between lines. The body's leading is not given to Qt at all, since Qt gives it to what lies
// inside only as a least height; every paragraph without a leading of its own gets it afterwards.
struct ReferenceSheet {
    QString css;
    int bodyFontSize = 0; // in pixels, as Qt reads the sheet
    int bodyLeading = DEFAULT_BODY_LEADING;
};

QString cssName(QString name)
{
    static const QRegularExpression hump("(?<=[a-z])(?=[A-Z])");
    return name.replace(hump, "-").toLower();
}

QString declarationForQt(const QString& name, QString value)
{
    static const QRegularExpression bare(R"(^(-?\d+(\.\d*)?)(pt)?$)");
    const bool isLength = name == u"font-size" || name == u"leading" || name == u"text-indent"
                          || name == u"letter-spacing" || name.startsWith(u"margin");
    if (const QRegularExpressionMatch number = bare.match(value.trimmed()); isLength && number.hasMatch())
        value = number.captured(1) + "px";
    if (name == u"leading")
        return "-qt-line-height-type: line-distance; line-height:" + value;
    return name + ':' + value;
}

// Element names in small letters, as HTML matches them whatever their case; classes, ids and the rest as written.
QString selectorsForQt(const QString& selectors)
{
    static const QRegularExpression element(R"((?<![-\w.#:\[="'\\])[A-Za-z][-\w]*)");
    QString written = selectors;
    for (const QRegularExpressionMatch& found : element.globalMatch(selectors))
        written.replace(found.capturedStart(), found.capturedLength(), found.captured().toLower());
    return written;
}

// Whether Qt applies the rules of a group that begins so: those for the screen, and none of another kind of group.
bool isForScreen(const QString& prelude)
{
    static const QRegularExpression screen(R"(^\s*@media\b[^{]*\bscreen\b)", QRegularExpression::CaseInsensitiveOption);
    return screen.match(prelude).hasMatch();
}

ReferenceSheet referenceSheet(const QString& style)
{
    static const QRegularExpression comment(R"(/\*.*?\*/)", QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression rule(R"(([^{}]*)\{([^{}]*)\})");
    static const QRegularExpression declaration(R"((?<=;)(\s*)([-\w]+)\s*:([^;]*))");
    static const QRegularExpression number(R"(^\s*(-?\d+))");
    const QString text = QString(style).replace(comment, " ");
    ReferenceSheet sheet;
    QSet<QString> given;  // element and property, of the page's style for an element that has defaults
    QList<bool> onScreen; // of each group of rules that the rule stands in: whether Qt applies it
    QString page;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& found : rule.globalMatch(text)) {
        const QString before = text.sliced(copied, found.capturedStart() - copied);
        page += before;
        copied = found.capturedEnd();
        qsizetype prelude = 0;
        for (qsizetype at = 0; at < before.size(); ++at) {
            if (before[at] == u'{')
                onScreen += isForScreen(before.sliced(prelude, at - prelude));
            else if (before[at] == u'}' && !onScreen.isEmpty())
                onScreen.removeLast();
            if (before[at] == u'{' || before[at] == u'}' || before[at] == u';')
                prelude = at + 1;
        }
        const bool applies = !onScreen.contains(false);
        const QString selectors = selectorsForQt(found.captured(1));
        QStringList elements;
        for (const QString& selector : selectors.split(u','))
            elements += selector.trimmed();
        const bool forBody = elements.contains(u"body");
        const QString body = ';' + found.captured(2);
        QString forQt;
        QString forQtButLeading;
        qsizetype taken = 1; // past the ';' put in front
        for (const QRegularExpressionMatch& property : declaration.globalMatch(body)) {
            const QString between = body.sliced(taken, property.capturedStart() - taken);
            taken = property.capturedEnd();
            const QString name = cssName(property.captured(2));
            for (const DefaultProperty& fallback : DEFAULTS) {
                if (applies && fallback.name == name && elements.contains(fallback.element))
                    given.insert(fallback.element.toString() + ' ' + name);
            }
            const QString written = property.captured(1) + declarationForQt(name, property.captured(3));
            forQt += between + written;
            forQtButLeading += between + (name == u"leading" ? QString() : written);
            if (applies && forBody && name == u"leading") {
                if (const QRegularExpressionMatch pixels = number.match(property.captured(3)); pixels.hasMatch())
                    sheet.bodyLeading = pixels.captured(1).toInt();
            }
        }
        forQt += body.sliced(taken);
        forQtButLeading += body.sliced(taken);
        if (!forBody || forQt == forQtButLeading) {
            page += selectors + '{' + forQt + '}';
            continue;
        }
        elements.removeAll(u"body");
        if (!elements.isEmpty())
            page += elements.join(", ") + " {" + forQt + '}';
        page += "body {" + forQtButLeading + '}';
    }
    page += text.sliced(copied);

    QString defaults;
    for (const DefaultProperty& fallback : DEFAULTS) {
        if (given.contains(fallback.element.toString() + ' ' + fallback.name.toString())
            || (fallback.element == u"body" && fallback.name == u"leading"))
            continue;
        defaults += fallback.element.toString() + " { "
                    + declarationForQt(fallback.name.toString(), fallback.value.toString()) + " }\n";
    }
    sheet.css = defaults + page;
    // The size of the body's text as Qt reads the sheet.
    QTextDocument body;
    body.setDefaultStyleSheet(sheet.css);
    body.setHtml("<body>x</body>");
    sheet.bodyFontSize = body.begin().begin().fragment().charFormat().intProperty(QTextFormat::FontPixelSize);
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

// The page as HtmlPage makes it ready and nothing more, given to Qt with the page's sheet merged with the defaults.
std::unique_ptr<QTextBrowser> referenceOf(const HtmlPage& prepared, const QTextDocument& shown, int width)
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
    const std::unique_ptr<QTextBrowser> reference = referenceOf(prepared, shown, width);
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

std::unique_ptr<QTextBrowser> shownByQt(const QString& page, int width)
{
    const ZunUrlArea view([](const QString&) {});
    return referenceOf(HtmlPage(page), *view.document(), width);
}

double secondsToShow(ZunUrlArea& view, const QString& page)
{
    return secondsToLayOut(*view.document(), [&] { view.setHtmlText(page); });
}

double secondsToShow(QTextBrowser& browser, const QString& page)
{
    return secondsToLayOut(*browser.document(), [&] { browser.setHtml(page); });
}

double median(QList<double> values)
{
    std::ranges::sort(values);
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

} // namespace zun::htmlcorpus
