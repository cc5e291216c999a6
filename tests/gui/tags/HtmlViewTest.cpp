// The HTML view: how pages are prepared, styled and fetched, and where their links and pictures lead.

#include "gui/GuiTest.h"

#include "gui/text/HtmlEntities.h"
#include "gui/text/HtmlPage.h"
#include "gui/text/PageMarkup.h"
#include "gui/text/SheetReading.h"
#include "gui/text/StyleSheet.h"
#include "io/Files.h"
#include "io/Paths.h"
#include "platform/image/ImageCodec.h"
#include "support/Loopback.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>

#include <functional>
#include <random>

namespace zun::test {
namespace {

using standin::HttpRequest;
using standin::HttpResponse;

// What a page with a list of a million items holds, for which lists go on in new ones every hundred items, and whose
// style elements each cost as many looks.
const PageCounts& manyItems()
{
    static const PageCounts counts = [] {
        PageElements many;
        for (int item = 0; item < 1'000'000; ++item)
            many.add("li", {}, {});
        return PageCounts(many, {1'000'000});
    }();
    return counts;
}

QString withShortLists(const QString& page)
{
    return withBoundedNesting(page, manyItems(), MOST_STYLE_COST);
}

TEST(HtmlPage, RewritesWhatItCanFollow)
{
    const std::pair<QString, QString> cases[] = {
        {"<title>never closed", "<title>never closed"},
        {"<TITLE>a</TITLE>b<TITLE>c</TITLE>", "b<TITLE>c</TITLE>"},
        {"<Title>a</Title>", "<Title>a</Title>"},
        {"a<style type=x>p{}</style>b<style", "ab<style"},
        {R"(<IMG SRC = 'a.png'><IMG SRC="images/b.c\d.png"/>)",
         R"(&nbsp;<IMG SRC = 'a.png' id='a_png'>&nbsp;<IMG SRC="images/b.c\d.png" id='images_b_c_d_png'/>)"},
        {R"(<img alt=x> src="a">)", R"(&nbsp;<img alt=x> src="a" id='a'>)"},
        {R"(<a href="http://x/"><a href='b"><a href="">)",
         R"(<a href="http://x/"><a href='event:b"><a href="event:">)"},
        {R"(<a href="x<a href='y'">)", R"(<a href="event:x<a href='event:y'">)"},
        {R"(<a href=bare><a href="later">)", R"(<a href=bare><a href="later">)"},
        {R"(<a href="open)", R"(<a href="open)"},
    };
    for (const auto& [source, html] : cases)
        EXPECT_EQ(HtmlPage(source).html, html);
}

// The page as it was made with Qt's plain search, the reference for the quicker one.
namespace plain {

qsizetype next(const QString& text, QString& name, qsizetype from)
{
    if (from < 0)
        return -1;
    const qsizetype found = text.indexOf(name, from);
    if (found >= 0)
        return found;
    name = name.toUpper();
    return text.indexOf(name, from);
}

qsizetype behindNext(const QString& text, QStringView characters, qsizetype from)
{
    if (from < 0)
        return -1;
    while (from < text.size() && u" \t\n\r"_qs.contains(text[from]))
        ++from;
    return from < text.size() && characters.contains(text[from]) ? from + 1 : -1;
}

// Each tag with the next such attribute, and the insertions that `insert` makes for it, in order.
QString withAttributes(
    const QString& html, QString tag, QString name,
    const std::function<qsizetype(qsizetype, qsizetype, qsizetype, QList<std::pair<qsizetype, QString>>&)>& insert)
{
    QList<std::pair<qsizetype, QString>> insertions;
    tag.prepend('<');
    for (qsizetype from = 0;;) {
        const qsizetype start = next(html, tag, from);
        const qsizetype attribute = next(html, name, start);
        const qsizetype value =
            attribute < 0 ? -1 : behindNext(html, u"'\"", behindNext(html, u"=", attribute + name.size()));
        const qsizetype end = value < 0 ? -1 : html.indexOf(QRegularExpression("['\"]"), value);
        if (end < 0)
            break;
        from = insert(start, value, end, insertions);
    }
    QString result = html;
    for (auto insertion = insertions.crbegin(); insertion != insertions.crend(); ++insertion)
        result.insert(insertion->first, insertion->second);
    return result;
}

QString takeElement(QString& html, QString name, bool withOpeningTag)
{
    QString closing = "</" + name + '>';
    QString opening = '<' + name;
    const qsizetype start = next(html, opening, 0);
    const qsizetype opened = start >= 0 && withOpeningTag ? html.indexOf(u'>', start) : start;
    const qsizetype end = next(html, closing, opened);
    if (end < 0)
        return {};
    const QString content = html.sliced(opened + 1, end - opened - 1);
    html.remove(start, end + closing.size() - start);
    return content;
}

std::pair<QString, QString> pageOf(QString source)
{
    takeElement(source, "title", false);
    const QString style = takeElement(source, "style", true);
    const QString images =
        withAttributes(source, "img", "src", [&](qsizetype tag, qsizetype value, qsizetype end, auto& insertions) {
            QString id = source.sliced(value, end - value);
            id.replace(QRegularExpression(R"([./\\])"), "_");
            insertions += {{tag, "&nbsp;"}, {end + 1, " id='" + id + '\''}};
            return end + 1;
        });
    const QString html =
        withAttributes(images, "a", "href", [&](qsizetype, qsizetype value, qsizetype end, auto& insertions) {
            if (IOUtil::isUrl(images.sliced(value, end - value)))
                return end;
            insertions += {value, "event:"};
            return value;
        });
    return {html, style};
}

} // namespace plain

TEST(HtmlPage, FindsWhatAPlainSearchFinds)
{
    const QString pieces[] = {"<img",     "<IMG",    "<Img",     " src",   "SRC",      "=",       "'",        "\"",
                              "a.b/c",    "<a",      "<A",       " href",  "HREF",     "http://", "HTTPS://", "<title>",
                              "</title>", "<TITLE ", "</TITLE>", "<style", "</style>", "<STYLE>", "</STYLE>", ">",
                              " ",        "x",       "\n",       "<",      "/",        "e",       "i",        "a"};
    std::mt19937 random(7);
    for (int page = 0; page < 4'000; ++page) {
        QString source;
        for (auto count = random() % 60; count > 0; --count)
            source += pieces[random() % std::size(pieces)];
        const HtmlPage made(source);
        const auto [html, style] = plain::pageOf(source);
        ASSERT_EQ(made.html, html) << source.toStdString();
        ASSERT_EQ(made.style, style) << source.toStdString();
    }
}

// Nesting whose looks at the elements around each element pass the bound, which acts after it.
const QString COSTLY_NESTING = QString("<div>").repeated(9'000) + QString("</div>").repeated(9'000);

TEST(HtmlPage, ChangesNoPageThatNestsSensibly)
{
    const QString sound = "<P>a<br><img><img><img><!-- <b> --><ul><li>b<ul><li><x/>c</ul></ul></p>"
                          "<table><tr><td><p>a<td>b<tr><td title='<span>'>c</table><dl><dt>d<dd>e</dl>"
                          "<&#32;x>f</ x><x&#32;>g</x>"; // names that no closing tag matches
    EXPECT_EQ(withBoundedNesting(sound.repeated(100)), sound.repeated(100));
    EXPECT_LE(deepestNesting(sound.repeated(100)), 206);
    // Blockquotes as deep as Qt shows in a fraction of a second.
    const QString quotes = QString("<blockquote>x").repeated(3'000);
    EXPECT_EQ(withBoundedNesting(quotes), quotes);
    // Once a bound has acted, a tag that no closing tag could end is made to close itself, and one that would nest
    // inside it is left out; what nests no deeper stays, and so does what nothing follows.
    const QString late = COSTLY_NESTING + QString("<i>").repeated(60) + "<&#32;x>y";
    EXPECT_TRUE(withBoundedNesting(late).endsWith("</i><i><&#32;x/>y"));
    EXPECT_TRUE(withBoundedNesting(late + "<&#32;x title='").endsWith("<&#32;x/>y<&#32;x title='"));
    // One with an attribute, which may give what follows it a style or a direction, stays open.
    const QString styled = "<&#32;x style='white-space: pre'>y\nz<&#32;x class=c>w<&#32;x dir=rtl>v";
    EXPECT_TRUE(withBoundedNesting(late + styled).endsWith(styled));
    const QString shallow = COSTLY_NESTING + "<&#32;x style='color:red'>y";
    EXPECT_TRUE(withBoundedNesting(shallow).endsWith("</div><&#32;x style='color:red'>y"));
    const QString inside = QString("<&#32;x>y").repeated(9'000) + "<i>z</i><br>w";
    EXPECT_TRUE(withBoundedNesting(inside).endsWith("<&#32;x/>yz</!i><br>w"));
    // A style element left out there gives its sheet, which Qt hides, to one behind the last that stays.
    const QString attributed = QString("<&#32;x class=c>y").repeated(70);
    const QString leftOut =
        withBoundedNesting("<style>b {}</style>" + COSTLY_NESTING + attributed + "<style>p { color: red }</style>w");
    EXPECT_TRUE(leftOut.startsWith("<style>b {}</style><style>p { color: red }\n</style><div>"));
    EXPECT_TRUE(leftOut.endsWith("yyyy</!style>w"));
}

// Once the page has a sheet, Qt reads it at each element again for each element around it: most dearly the rules that
// match there, each rule for a class or an attribute at every element, and a rule for an element around its subject
// as far out as it has to look for one. The view's default rule for links counts, as do the rules of style elements.
TEST(HtmlPage, NestingCostsMoreWhereThePageHasASheet)
{
    const QString divs = QString("<div>y").repeated(1'000);
    const QString classed = QString("<div class='x'>y").repeated(1'000);
    QString classRules;
    for (int rule = 0; rule < 200; ++rule)
        classRules += QString(".c%1 { color: red }\n").arg(rule);
    struct Case {
        QString page;
        QString pageStyle;
        bool bounded;
    };
    const Case cases[] = {
        {QString("<a href=x>y").repeated(4'000), "p { color: red }", true},
        {QString("<a href=x>y<a name=n>z").repeated(2'000), "", false}, // the defaults go to the tags
        {QString("<span>y").repeated(4'000), "span { color: red }", true},
        {QString("<span>y").repeated(4'000), "p { color: red }", false},
        {"<style>b { color: red }</style>" + QString("<span>y").repeated(4'000), "", false},
        {"<style>span { color: red }</style>" + QString("<span>y").repeated(4'000), "", true},
        // Qt walks out from each div to the root, in vain, or stops at once.
        {divs, "p div { color: red }", true},
        {divs, "div div { color: red }", false},
        {divs, "p > div { color: red }", false},
        {divs, "q * { color: red }", true},
        {classed, ".y .x { color: red }", true},
        {divs, ".y .x { color: red }", false},
        {divs.repeated(2), classRules, true},
        {divs.repeated(2), classRules.first(classRules.size() / 10), false},
        // A walk out stops at the nearest element that its compound matches, of a name or of classes.
        {QString("<div class='c'><p>y</p>").repeated(800), ".c .c { margin-left: 10px }", false},
        {QString("<div class='c'><p>y</p>").repeated(800), ".d .c { margin-left: 10px }", true},
        // Declarations of fonts cost Qt at each look; an id, "*", and each class of an element, too.
        {QString("<span>y").repeated(2'000), "span { " + QString("font-family: a; ").repeated(20) + "}", true},
        {QString("<span>y").repeated(2'000), "span { " + QString("color: red; ").repeated(10) + "}", false},
        {QString("<div id=y>y").repeated(3'600), "#y { color: red }", true},
        {divs.repeated(5), "* { color: red }", true},
        {QString("<div class='%1'>y").arg(QString("a ").repeated(100)).repeated(3'000), ".y { color: red }", true},
        {QString("<div class='a'>y").repeated(3'000), ".y { color: red }", false},
        // A rule for a class or an attribute reads all of an element's attributes where the element lacks it.
        {QString("<span %1>y").arg(QString("a ").repeated(100)).repeated(3'000), "[title] { color: red }", true},
        {QString("<span %1>y").arg(QString("a ").repeated(100)).repeated(3'000), ".y { color: red }", true},
        {QString("<span %1>y").arg(QString("a ").repeated(100)).repeated(3'000), ":first-child { color: red }", false},
    };
    // Where the rule itself costs too much, it is left out instead.
    for (const auto& [page, pageStyle, bounded] : cases) {
        const PageMarkup markup(page);
        const StyleSheet sheet(pageStyle, markup.counts().elements, markup.counts().shape);
        const bool nestingBounded = deepestNesting(markup.bounded(sheet)) < deepestNesting(page);
        const bool ruleLeftOut = !pageStyle.isEmpty() && !sheet.css().contains(pageStyle.section(u'{', 0, 0));
        EXPECT_EQ(nestingBounded || ruleLeftOut, bounded)
            << page.left(40).toStdString() << pageStyle.left(40).toStdString();
    }
    EXPECT_EQ(withBoundedNesting(QString("<a href=x>y").repeated(4'000)), QString("<a href=x>y").repeated(4'000));
}

// Qt would make every cell that a span covers, and as many columns in every row of the page: spans stay as written
// while those cost it a second or two.
TEST(HtmlPage, BoundsTheSpansOfACell)
{
    const QString nul(QChar(0));
    const QString rows = QString("<tr><td>x").repeated(999);
    const QString fewRows = QString("<tr><td>x").repeated(29);
    const std::pair<QString, QString> cases[] = {
        {"<td colspan=100000>x", "<td colspan=100000>x"},
        // Qt reads no span over more than 20,480 columns, nor over more rows than the table has.
        {"<td colspan=9000000 rowspan=2000000000>x", "<td colspan=9000000 rowspan=2000000000>x"},
        {"<table><tr><td colspan=9000000>h" + fewRows, "<table><tr><td colspan=16667>h" + fewRows},
        {"<table><tr><TH RowSpan='2000000000' colspan=\"50\">x" + rows,
         "<table><tr><TH RowSpan='2000000000' colspan=\"50\">x" + rows},
        {"<table>" + fewRows + "<tr><td colspan=\"9999999\"\"><b>x",
         "<table>" + fewRows + "<tr><td colspan=\"16666\"\"><b>x"}, // the quote after it opens a word
        {"<table>" + fewRows + "<tr><td colspan=\"9999999", "<table>" + fewRows + "<tr><td colspan=\"16666"},
        {"<table><tr><td colspan=\"30000000&#0;abc\">x" + fewRows,
         "<table><tr><td colspan=\"16667&#0;abc\">x" + fewRows},
        {"<table><tr><td rowspan=700 colspan=300>x" + rows, "<table><tr><td rowspan=670 colspan=300>x" + rows},
        {"<td colspan=20 rowspan=8>x", "<td colspan=20 rowspan=8>x"},
        {"<td colspan=100 rowspan=1 title='colspan=9999999'>x", "<td colspan=100 rowspan=1 title='colspan=9999999'>x"},
        {"<td colspan=x9999999 rowspan=-5>x", "<td colspan=x9999999 rowspan=-5>x"},
        {"<p colspan=9999999>x", "<p colspan=9999999>x"},
        {"<table><tr><td colspan=9000000" + nul + "x rowspan='9000" + nul + "'>x" + rows,
         "<table><tr><td colspan=501" + nul + "x rowspan='1" + nul + "'>x" + rows},
        // An entity whose number ends at a null character may hold the end of a value or of the tag.
        {"<table><tr><td title=\"&#1" + nul + "\">x;\" colspan=9000000>h" + fewRows,
         "<table><tr><td title=\"&#1" + nul + "\">x;\" colspan=16667>h" + fewRows},
        {"<table><tr><td title=&#1" + nul + ">x; colspan=9000000>h" + fewRows,
         "<table><tr><td title=&#1" + nul + ">x; colspan=16667>h" + fewRows},
        // A span over columns widens each row of the page.
        {"<table><tr><td colspan=200>h" + rows, "<table><tr><td colspan=200>h" + rows},
        {"<table><tr><td colspan=1000>h" + rows, "<table><tr><td colspan=501>h" + rows},
    };
    for (const auto& [page, bounded] : cases)
        EXPECT_EQ(withBoundedNesting(page), bounded) << page.left(40).toStdString();
}

// Each shape nests one level or more each time that it is repeated, as Qt reads it.
TEST(HtmlPage, BoundsNestingAsQtReadsTheMarkup)
{
    const char* const shapes[] = {
        "<span>x",
        "< span >x",          // a blank before the name
        "<1>x",               // a name that is no word
        "<\"b\">x",           // a quoted name
        "<b title='</b>'>x",  // a closing tag in a value
        "<b title=\"a/b\">x", // a slash in a value
        "<b a=x/y>x",         // and in one without quotes
        "<b a='\\'>'>x",      // an escaped quote
        "<b/x>",              // a name with a slash
        "<b <i>x",            // a tag within a tag
        "<b></b x><b></ b>",  // closes
        "<b></b/x>",
        "<!-- --><b><!-->x</b>-->", // a comment that the first "-->" ends
        "<td>x</tr>",               // Qt makes up a table for each cell
        "<&#116;d>x</tr>",          // and reads a name's entities
        "<p><table><tr><td><li>",
        "<div><p><b><p><div></b></div>", // a paragraph ends the one it stands in, and the inline elements between
        "<div>x<\u2029/div>",            // Qt passes over no paragraph separator within a tag
        "<\u2029!-- ><div> -->x",
        "<br\u2029a=\"><div>\">x",
        // The number of an entity ends at a null character, written here as "\0", and the entity at its ";".
        "<b>&#1\\0<b;x",
    };
    for (const char* shape : shapes) {
        const QString page = QString(shape).replace("\\0", QString(QChar(0))).repeated(10'100);
        EXPECT_GE(deepestNesting(page), 10'100) << shape;
        const QString bounded = withBoundedNesting(page);
        EXPECT_LE(deepestNesting(bounded), DEEPEST_NESTING) << shape;
        EXPECT_EQ(QString(bounded).remove(QRegularExpression("</[^>]*>")),
                  QString(page).remove(QRegularExpression("</[^>]*>")))
            << shape;
    }
    // What stops Qt's reading stops this one too: the rest is in a tag, a value or a comment.
    for (const char* open : {"<b title='", "<!--", "<b a=\""})
        EXPECT_EQ(deepestNesting(QString(open) + QString("<b>").repeated(300)), 1 - QString(open).startsWith("<!"))
            << open;
    // A name in single quotes keeps the backslash of an escaped quote, and the closing tag written for it names it so.
    EXPECT_TRUE(withBoundedNesting(COSTLY_NESTING + QString("<'a\\'b'>").repeated(60)).contains("</\"a\\'b\">"));
}

// Qt decides: where it reads an entity in a name otherwise, a closing tag that one reader matches the other does not.
TEST(HtmlPage, ReadsEntitiesAsQtDoes)
{
    QStringList entities{
        "&#;",         "&#x;",     "&#X41;",    "&#+65;",    "&#-65;",     "&# 65;",      "&#0000065;",
        "&#00000065;", "&#x0x41;", "&#x00x41;", "&#65a;",    "&#1e2;",     "&#65\u00a0;", "&#\u0666\u0665;",
        "&amp",        "&;",       "&AMP;",     "&Amp;",     "&thetasym;", "&hellip;",    "&emsp;",
        "&and;",       "&percnt;", "&HELLIP;",  "&#x1F600;",
    };
    for (char32_t code = 0; code <= 0xffff; ++code) {
        // Qt's text breaks paragraphs at these or drops them, and shows a lone surrogate as U+FFFD, however written.
        if (code != u'\n' && code != u'\r' && code != 0xfdd0 && code != 0xfdd1 && !QChar::isSurrogate(code))
            entities << QString("&#%1;").arg(code) << QString("&#x%1;").arg(code, 0, 16);
    }
    QTextDocument document;
    document.setHtml("<pre>" + entities.join(' ') + " </pre>");
    const QString shown = document.toRawText();
    qsizetype at = 0;
    for (const QString& entity : entities) {
        const auto read = readHtmlEntity(entity);
        const QString expected = (read ? read->first + entity.sliced(read->second) : entity) + ' ';
        if (shown.sliced(at).startsWith(expected)) {
            at += expected.size();
            continue;
        }
        ADD_FAILURE() << entity.toStdString() << " is read as " << QStringView(expected).toUtf8().toHex().toStdString()
                      << ", Qt shows " << shown.sliced(at).left(expected.size()).toUtf8().toHex().toStdString();
        break;
    }
}

// Qt shows some elements even inside hidden ones, and neither a paragraph that it does not show nor a row ends the
// paragraph of pictures that it does.
TEST(HtmlPage, CountsWhatQtShowsTogether)
{
    const QString items = "<ul>" + QString("<li>x").repeated(150);
    for (const char* hidden : {"<head><qt>", "<head><th>", "<head><td>", "<title><dd>"})
        EXPECT_TRUE(withShortLists(hidden + items).contains("</ul><ul")) << hidden;
    const QString pictures = QString("<img src=a>").repeated(2'500);
    for (const char* between : {"<script><p></script>", "<tr>"})
        EXPECT_TRUE(withBoundedNesting("<table><tr>" + pictures + between + pictures).contains("-qt-user-state"))
            << between;
    // But the end of a paragraph does: the pictures after it lie in a block of their own.
    EXPECT_FALSE(withBoundedNesting("<p>" + pictures + "</p>" + pictures).contains("-qt-user-state"));
}

// The classes and ids of the elements set what the page's rules cost, however their values are written.
TEST(HtmlPage, CountsClassesAndIdsAsQtReadsThem)
{
    const std::pair<QString, QString> cases[] = {
        {R"(<p class="a &amp; wanted">)", "<p class=wanted>"},
        {R"(<p class='x\'y wanted'>)", "<p class=wanted>"},
        {R"(<p class=wan&#116;ed>)", "<p class=wanted>"},
        {R"(<p class="wan&#116;ed" id=x>)", "<p class=wanted>"},
        {R"(<p CLASS=WANTED>)", "<p class=wanted>"},
        // Qt reads the first class and the first id that a tag gives, if only empty.
        {R"(<p class=wanted class='other'>)", "<p class=wanted>"},
        {R"(<p class class=wanted id=x ID=wanted>)", "<p id=x>"},
        {R"(<p id='wanted' title="class=wanted">)", "<p id=wanted>"},
        {R"(<p i&#100;=wanted>)", "<p id=wanted>"},
        {R"(<p id=wanted/>)", "<p id=wanted>"},
    };
    for (const auto& [page, plain] : cases) {
        for (const QString selector : {".wanted", "#wanted"})
            EXPECT_EQ(elementsOf(page).weightOf(selector).all, elementsOf(plain).weightOf(selector).all)
                << page.toStdString() << ' ' << selector.toStdString();
    }
}

// Whether the view may give a page the body's and the items' defaults itself: only where the page shows that Qt would
// give the same.
TEST(HtmlPage, SeesWhetherTheDefaultsMayBeLeftToTheView)
{
    struct Case {
        const char* page;
        bool unstyled;
        bool plainItems;
    };
    for (const auto& [page, unstyled, plainItems] : QList<Case>{
             {"<p>text</p>", true, true},
             {"<ul><li>a <b>b</b><br>c<ul>\n<li>d</li></ul>\n</li><li>e</ul>", true, true},
             {"<ol><li>a</li></ol><p>x</p><ul><li><ol><li>b<ul><li>c</ul></ol><ol><li>d</ol></ul>", true, true},
             {"<p style='color: red'>text</p>", false, true},
             {"<P STYLE=x>text</p>", false, true},
             {"<p data-style=x>text</p>", true, true},
             {"<ul><li><p>a</p></li></ul>", true, false},
             {"<ul><li>a<b><div>b</div></b></li></ul>", true, false},
             {"<ul><li>a<table><tr><td>b</table></ul>", true, false},
             {"<ul><li>a</p></li></ul>", true, false},
             {"<ul><li>a<qt>b</qt>c</li></ul>", true, false},
             {"<ul><li>a<body>b</body>c</li></ul>", true, false},
             {"<ul><li>a<ul><li>b</li></ul>behind</li></ul>", true, false},
             {"<ul><li>a<ul><li>b</li></ul><b>c</b></li></ul>", true, false},
             {"<ul>text<li>a</li></ul>", true, false},
             {"<ul><li>a</li><b>b</b></ul>", true, false},
             {"<li>without a list</li>", true, false},
         }) {
        const PageShape shape = PageMarkup(page).counts().shape;
        EXPECT_EQ(shape.unstyled, unstyled) << page;
        EXPECT_EQ(shape.plainItems, plainItems) << page;
    }
    for (const auto& [page, bodiesFirst] : QList<std::pair<const char*, bool>>{
             {"<html><body><h1>a</h1><small>b</small>c</body>", true},
             {"<h2><body>a</body></h2>", false},
             {"<small>a</small><body>b</body>", false},
         })
        EXPECT_EQ(PageMarkup(page).counts().shape.bodiesFirst, bodiesFirst) << page;
    for (const auto& [page, plainHeadings] : QList<std::pair<const char*, bool>>{
             {"<h1><code>c</code> <b>b</b><font face=x>f</font></h1><code><b>b</b></code><p><pre><i>i</i></pre>", true},
             {"<code><h1>a<b>b</b></h1></code><h3><pre>p</h3><p><b>b</b></p>", true},
             {"<h1><code>c<b>b</b></code></h1>", false},
             {"<h2><FONT face=x>f<b>b</b></FONT></h2>", false},
             {"<h1><h3>a</h3><tt>t</h2><b>b</b></tt></h1>", false},
             {"<h1><tt>t</code><b>b</b></tt></h1>", false},
         })
        EXPECT_EQ(PageMarkup(page).counts().shape.plainHeadings, plainHeadings) << page;
}

// A page with no rules of its own has the body's defaults on its body, and where its items are plain, their leading
// from the view; any rule of its own or style element keeps them in the sheet, an element's style the items' leading,
// and one that may size a font, or a body's style, the body's too.
TEST(HtmlPage, LeavesDefaultsToTheViewOnlyWithoutStylesOfThePage)
{
    const auto styleOf = [](const QString& html) {
        const HtmlPage page(html);
        const PageMarkup markup(page.html);
        return StyleSheet(page.style, markup.counts().elements, markup.counts().shape);
    };
    const QString plain = "<body><ul><li>item</li></ul></body>";
    const StyleSheet alone = styleOf(plain);
    EXPECT_EQ(alone.tagStyles().of("body"), "font-size: 12px");
    EXPECT_EQ(alone.itemLeading(), 4);
    EXPECT_FALSE(alone.css().contains("body") || alone.css().contains("li")) << alone.css().toStdString();
    EXPECT_TRUE(
        PageMarkup(plain).bounded(MOST_STYLE_COST, alone.tagStyles()).startsWith("<body style=\"font-size: 12px\">"));
    for (const QString& page : {"<style>p { color: red }</style>" + plain, plain + "<style>p { }</style>",
                                QString("<body><ul><li style='font-size: 9px'>item</li></ul></body>"),
                                QString("<body><p style=\"Font: 9px serif\">p</p><ul><li>item</li></ul></body>"),
                                QString("<body><p style=\"&#102;ont-size: 9px\">p</p><ul><li>item</li></ul></body>"),
                                QString("<body style='color: red'><ul><li>item</li></ul></body>")}) {
        const StyleSheet sheet = styleOf(page);
        EXPECT_TRUE(sheet.tagStyles().isEmpty()) << page.toStdString();
        EXPECT_FALSE(sheet.itemLeading()) << page.toStdString();
        EXPECT_TRUE(sheet.css().contains("body {") && sheet.css().contains("li {")) << page.toStdString();
    }
    // Where the sheet would make Qt take more looks than the attributes cost, as on a page of elements nested deep,
    // items that are not plain, or a style of an element, give the items' leading to the tags, and to each element
    // inside an item the least height of lines that the sheet would give it again.
    const QString deep = QString("<div>").repeated(100) + "deep";
    for (const QString& page : {QString("<body><ul><li style='x'>item</li></ul></body>"),
                                QString("<body><ul><li><p>item</p></li></ul></body>")}) {
        const StyleSheet shallow = styleOf(page);
        EXPECT_TRUE(shallow.css().contains("li {")) << shallow.css().toStdString();
        EXPECT_EQ(shallow.tagStyles().of("body"), "font-size: 12px");
        EXPECT_TRUE(shallow.tagStyles().of("li").isEmpty());
        const StyleSheet sheet = styleOf(page + deep);
        EXPECT_EQ(sheet.tagStyles().of("body"), "font-size: 12px");
        EXPECT_EQ(sheet.tagStyles().of("li"), "-qt-line-height-type: line-distance; line-height: 4px");
        EXPECT_EQ(sheet.tagStyles().inItems(), "line-height: 4px");
        EXPECT_FALSE(sheet.itemLeading());
        EXPECT_TRUE(sheet.css().isEmpty()) << sheet.css().toStdString();
    }
    const QString items = "<ul><li>a<b>b</b><br><ul><li><p>c</p></li></ul></li><li>d</li></ul><p>e" + deep;
    const QString inItems = PageMarkup(items).bounded(MOST_STYLE_COST, styleOf(items).tagStyles());
    const QString item = "<li style=\"-qt-line-height-type: line-distance; line-height: 4px\">";
    const QString inner = "<li style=\"line-height: 4px; -qt-line-height-type: line-distance; line-height: 4px\">";
    EXPECT_EQ(inItems, "<ul>" + item
                           + "a<b style=\"line-height: 4px\">b</b><br style=\"line-height: 4px\"><ul "
                             "style=\"line-height: 4px\">"
                           + inner + "<p style=\"line-height: 4px\">c</p></li></ul></li>" + item + "d</li></ul><p>e"
                           + deep);
    // The other defaults go to their tags too, but for a link, which Qt underlines and colours itself; the sheet is
    // left empty. The named anchor's name is the first that the view writes.
    const QString page = "<h1>h</h1><p><a href=x>link</a> <a name=y>named</a> <A>bare</A> <small>s</small></p>"
                         "<center>c</center><ul><li>item</li></ul>"
                         + deep;
    const QPalette before = QGuiApplication::palette();
    QPalette blue = before;
    blue.setColor(QPalette::Link, QColor(0x00, 0x00, 0xFF));
    QGuiApplication::setPalette(blue);
    const StyleSheet tags = styleOf(page);
    QGuiApplication::setPalette(before);
    EXPECT_TRUE(tags.css().isEmpty()) << tags.css().toStdString();
    EXPECT_EQ(tags.tagStyles().of("h1"), "font-family: Arial, Helvetica, _sans; font-size: 20px; font-weight: bold");
    EXPECT_TRUE(tags.tagStyles().of("h2").isEmpty());
    EXPECT_TRUE(tags.tagStyles().ofLinks().isEmpty());
    const QString a = " style=\"text-decoration: underline; color: #0000FF\"";
    const QString bounded = PageMarkup(page).bounded(tags);
    for (const QString& tag :
         QStringList{"<h1 style=\"font-family: Arial, Helvetica, _sans; font-size: 20px; font-weight: bold\">",
                     "<a href=x>", "<a" + a + " name=c>", "<A" + a + ">", "<small style=\"font-size: 10px\">",
                     "<center style=\"text-align: center\">", "<li>"})
        EXPECT_TRUE(bounded.contains(tag)) << tag.toStdString() << " in " << bounded.toStdString();
    // Plain items take their leading from the view and no attribute, so however many they are, they do not keep the
    // other defaults in the sheet where those few attributes cost less than its looks.
    const QString plainItems = "<h1>h</h1><ul>" + QString("<li>item</li>").repeated(100) + "</ul>";
    const StyleSheet items100 = styleOf(plainItems);
    EXPECT_TRUE(items100.css().isEmpty()) << items100.css().toStdString();
    EXPECT_EQ(items100.tagStyles().of("h1"),
              "font-family: Arial, Helvetica, _sans; font-size: 20px; font-weight: bold");
    EXPECT_TRUE(items100.tagStyles().of("li").isEmpty());
    EXPECT_EQ(items100.itemLeading(), 4);
}

// Qt reads a page from "<!--StartFragment-->" on, if it holds one, and so does the reader.
TEST(HtmlPage, ReadsThePartThatQtReads)
{
    const QString hidden = "<x a=\"<!--StartFragment-->" + QString("<b>").repeated(300) + "\">";
    EXPECT_GE(deepestNesting(hidden), 300);
    EXPECT_LE(deepestNesting(withBoundedNesting(hidden)), DEEPEST_NESTING);
    const QString header = "<meta name=\"qrichtext\" content=\"1\" />";
    for (const QString& page : {
             QString("a<!--StartFragment-->b<!--EndFragment-->c"),
             QString("a<!--EndFragment-->b<!--StartFragment-->c<!--EndFragment-->d"),
             header + "x<!--StartFragment--><p>a  \n b</p><p>c",
         }) {
        QTextDocument original;
        original.setHtml(page);
        QTextDocument prepared;
        prepared.setHtml(withBoundedNesting(page));
        EXPECT_EQ(prepared.toHtml(), original.toHtml()) << page.toStdString();
    }
}

// A closing tag of the page closes only what it closed before, however early the bound closed that element: else it
// may close one around it, and show what a hidden element holds.
TEST(HtmlPage, WhatAHiddenElementHoldsStaysHidden)
{
    const auto shown = [](const QString& html) {
        QTextDocument document;
        document.setHtml(html);
        return document.toPlainText();
    };
    const QString deep = COSTLY_NESTING + QString("<div>").repeated(63);
    for (const QString& page : {
             // Script data that holds markup, inside two elements.
             "<div><div><p>Visible text</p><script type=\"text/json\">"
                 + QString("<pre><code><div>impl Trait<div>where</div></div><div>type Item</div>").repeated(30)
                 + "</script></div></div>after",
             // Elements of one name inside and around the script, and a script as deep as the bound lets it lie.
             QString("<div>").repeated(50) + "<script>" + QString("<div>x").repeated(30) + "</script>"
                 + QString("</div>").repeated(80) + "after",
             deep + "<script><b>x<i>y</i></b></script>after" + QString("</div>").repeated(70),
             deep + "<head><b>x</b><b>y</head>after",
             COSTLY_NESTING + "<title>" + deep + "x</title>after",
         }) {
        const QString bounded = withBoundedNesting(page);
        EXPECT_LE(deepestNesting(bounded), DEEPEST_NESTING);
        EXPECT_EQ(shown(bounded), shown(page)) << page.left(60).toStdString();
    }
}

// The page as Qt shows it at a width that wraps nothing.
QImage rendered(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    document.setTextWidth(400);
    QImage image(400, int(document.size().height()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    document.drawContents(&painter);
    return image;
}

// Long lists go on in new ones, and the text of later style elements joins an earlier one, where Qt would take longer
// for each item or element than for the one before.
TEST(HtmlPage, LongListsAndManyStylesLookAsTheyWere)
{
    QString styles;
    QString paragraphs;
    for (int number = 1; number <= 20; ++number) {
        styles += QString("<style>p.c%1 { margin-left: %1px }</style>").arg(number);
        paragraphs += QString("<p class=c%1>x").arg(number);
    }
    // Sheets that end before their rules do, each followed by one that must still apply.
    const char* const endings[] = {
        "p.c21 { margin-left: 21px",
        "/* a comment",
        "p.c22",
        "p.c23 { font-family: \"a\\",
        "p.c24 { margin-left: 24px &#125;",
        "p.c25 { margin<!-- a -->-left: 25px }",
        "p.c26 { margin</b>-left: 26px }",
        "p.c27 { color: red }<b>hidden</b>y{}",
        "p.c28 { margin-left: 2&am</i>p;8px }",
    };
    for (const char* ending : endings)
        styles += QString("<style>%1</style><style>p.c99 { margin-right: 9px }</style>").arg(ending);
    for (int number = 21; number <= 28; ++number)
        paragraphs += QString("<p class=c%1>x").arg(number);
    const QString manyStyles = styles + paragraphs + "<p class=c99>x";
    // On a page of a few elements all stay; before a million, a few stay and one more holds the others.
    EXPECT_EQ(withBoundedNesting(manyStyles), manyStyles);
    EXPECT_LT(withShortLists(manyStyles).count("<style"), 30);

    const QString items = QString("<li>item").repeated(250);
    QString deepest = COSTLY_NESTING;
    for (int depth = 0; depth < 62; ++depth)
        deepest += QString("<e%1>").arg(depth);
    for (const QString& page : {
             "<p>before<ul>" + items + "</ul><p>after",
             "<UL class=x style='margin: 20px'>" + QString("<li>a</li>\n").repeated(250) + "</UL>after",
             "<ul><li>outer<ul>" + items + "</ul><li>outer</ul>",
             "<ul>" + QString("<li><p>a</p>").repeated(250) + "</ul><ul>" + items,
             // What the items lie in goes on with them.
             "<ul><b><span style='font-size: 20px; color: red'>" + items,
             "<ul><div style='color: blue'><a href='x'>" + items, "<ul><blockquote><h2 style='margin: 20px'>" + items,
             "<ul style='color: red; margin-left: 60px" + QString("; color: red").repeated(120) + "'>" + items,

             manyStyles,
             QString("<style></style>").repeated(20) + "<ul><style><b>" + items + "</style>after", // no sheet
             // Nor one whose text the break or the nesting bound would end.
             "<ul>" + QString("<li>x").repeated(100) + "<style>p { color: red }" + QString("<li>y").repeated(5)
                 + "</ul><p>after",
             "<i>" + deepest + "<style>p { color: red }<q>x</i><p>after",
             manyStyles + "<\"style\"x>p { color: red }</\"style\"x>after", // quoted names stay quoted
         }) {
        EXPECT_NE(withShortLists(page), page);
        EXPECT_EQ(rendered(withShortLists(page)), rendered(page)) << page.left(40).toStdString();
    }
    // Nor where an element follows the last of its name instead of lying inside it, which shows what the style hid.
    QTextDocument sameName;
    sameName.setHtml(
        withBoundedNesting(COSTLY_NESTING + QString("<i>").repeated(50) + "<style>p { color: red }<i>x<p>after"));
    EXPECT_NE(sameName.find("after").charFormat().foreground().color(), QColor(Qt::red));
    // A list is left whole while it costs Qt no more than some seconds; beyond that, its parts number on.
    for (const int count : {1'500, 10'000}) {
        const QString numbered = "<ol>" + QString("<li>n").repeated(count) + "</ol>";
        EXPECT_EQ(withBoundedNesting(numbered), numbered);
    }
    // Each list costs Qt its own square: many short lists cost it little beside a long one, and lists nested in
    // others count for themselves.
    const QString shortLists = ("<ul>" + QString("<li>b").repeated(50) + "</ul>").repeated(70);
    const QString beside = shortLists + "<ol>" + QString("<li>n").repeated(8'500) + "</ol>";
    EXPECT_EQ(withBoundedNesting(beside), beside);
    const QString inner = "<ol type=a>" + QString("<li>n").repeated(6'000) + "</ol>";
    const QString chapters = "<ol>" + ("<li>Chapter" + inner).repeated(3) + "</ol>";
    EXPECT_EQ(withBoundedNesting(chapters).count("<ol"), 7); // each inner list in two parts
    const QString longList = "<ol class=x>" + QString("<li>n").repeated(20'000) + "</ol>";
    const QString parts = withBoundedNesting(longList);
    for (const int before : {5'000, 10'000, 15'000}) {
        EXPECT_TRUE(parts.contains(QString("-qt-list-number-prefix:'%1%2'\"><li>n").arg(LIST_GOES_ON).arg(before)));
    }
    EXPECT_TRUE(parts.contains(QString("<li>n</ol><ol class=x style=\"margin-top:0;-qt-list-number-prefix:'%1%2'\">")
                                   .arg(LIST_GOES_ON)
                                   .arg(15'000)));
    EXPECT_EQ(parts.count("<ol"), 4);

    // Written again, a cell's spans are bounded again, and no tag takes more room than the list's part did.
    const QString spanned = withShortLists("<ul><table><tr><td colspan=3000000>" + QString("<li>n").repeated(4'000));
    qint64 columns = -20'480; // as Qt reads the first
    for (const QRegularExpressionMatch& span : QRegularExpression("colspan=(\\d+)").globalMatch(spanned))
        columns += std::min(span.captured(1).toLongLong(), qint64(20'480));
    EXPECT_GT(spanned.count("colspan"), 30);
    EXPECT_LE(columns, 500'000);
    const QString longTags = "<ul" + QString(" a=b").repeated(5'000) + "><span" + QString(" a=b").repeated(5'000) + '>';
    EXPECT_LT(withShortLists(longTags + QString("<li>").repeated(10'000)).size(), 3 * (longTags.size() + 40'000));
    // Nor do the breaks of lists inside lists, each with a tag just short of what its part may write.
    QString nested = "<li>x";
    for (int depth = 0; depth < 3; ++depth) {
        const QString part = nested + QString("<li>x").repeated(99);
        nested = "<ul style='" + QString(" ").repeated(int(3.9 * part.size())) + "'>" + part.repeated(8) + "</ul>";
    }
    EXPECT_LT(double(withShortLists(nested).size()), 5.2 * double(nested.size()));
}

// A page of a library's documentation, with a style element for each of its sections, which styles only what follows
// it: all stay where they are. A page of many more, before many elements, would cost Qt minutes.
TEST(HtmlPage, ManyStyleElementsStayWhereThePageHasThem)
{
    for (const int sections : {20, 60, 100}) {
        QString page = "<html><body><h1>Library</h1>";
        for (int section = 1; section <= sections; ++section) {
            page += QString("<p class=s>Section %1 before its style</p><style>p.s { margin-left: %2px; color: #%3 }\n"
                            "h2 { font-size: %4px }</style><h2>Section %1</h2>")
                        .arg(section)
                        .arg(section % 40 * 3)
                        .arg(section * 2'347 % 0xffffff, 6, 16, QChar(u'0'))
                        .arg(12 + section % 9);
            page += QString("<p class=s>Text of section %1 in its own style.</p>").repeated(3).arg(section);
        }
        page += "</body></html>";
        EXPECT_EQ(withBoundedNesting(page), page);
        EXPECT_EQ(rendered(withBoundedNesting(page)), rendered(page)) << sections;
    }
    const QString hostile = QString("<style>p { color: blue }</style>").repeated(30'000) + "<p>x";
    QTextDocument document;
    document.setHtml(withBoundedNesting(hostile));
    EXPECT_EQ(document.toPlainText(), "x");
    EXPECT_EQ(document.find("x").charFormat().foreground().color(), QColor(Qt::blue));
}

// Qt tests each rule against the elements that it may apply to, and applies it to those that it matches.
TEST(HtmlPage, StylesCostQtNoMoreThanSomeSeconds)
{
    const auto rules = [](int from, int to, const char* form) {
        QString text;
        for (int number = from; number < to; ++number)
            text += QString(form).arg(number);
        return text;
    };
    // A manual page keeps all its style, of its own and in style elements, however many rules it has.
    const QString sections =
        QString("<div class=section><h2 id=x>Title</h2><p class=note>text <code>x</code></p></div>").repeated(400);
    const QString manual = rules(0, 1'000, ".section h2.c%1, div.section > p { margin-left: %1px; color: red }");
    const PageElements page = elementsOf(sections);
    const StyleSheet own(manual, page);
    EXPECT_TRUE(own.css().contains(".section h2.c999, div.section > p { margin-left: 999px; color: red }"));
    const QString withStyles = "<style>" + manual + "</style>" + sections;
    EXPECT_EQ(withBoundedNesting(withStyles, page, own.costLeft()), withStyles);

    // Rules that match every element of a long page cost the most.
    const QString paragraphs = QString("<p>x").repeated(10'000);
    const QString matching = rules(0, 10'000, "p { margin-left: %1px }");
    const StyleSheet dear(matching, elementsOf(paragraphs));
    EXPECT_TRUE(dear.css().contains("p { margin-left: 99px }"));
    EXPECT_FALSE(dear.css().contains("p { margin-left: 9999px }"));
    EXPECT_LT(dear.costLeft(), elementsOf(paragraphs).costOf(u"p", 1, 0));
    // Rules by class over as many paragraphs take Qt some ten seconds; it is given what takes it about three.
    QString classed;
    for (int paragraph = 0; paragraph < 20'000; ++paragraph)
        classed += QString("<p class=k%1>x").arg(paragraph % 5'000);
    const StyleSheet byClass(rules(0, 5'000, ".k%1 { color: #%1; margin-left: 1px }"), elementsOf(classed));
    EXPECT_TRUE(byClass.css().contains(".k1000 {"));
    EXPECT_FALSE(byClass.css().contains(".k3000 {"));
    // Qt tests them at each element again for every element inside it, and the more so at one with classes: 1,500
    // over 1,000 cards of 12 elements, 10 deep, take it 7 s, and over 300 cards 2 s.
    const auto cards = [](int count) {
        QString page;
        for (int card = 0; card < count; ++card)
            page +=
                QString("<div class='col a%1 b%2'><div class='card a%1 b%2'><div class=card-body><h2 class=t>Card</h2>"
                        "<p class='a%1 b%2'>Text <a class=item href=#>link</a> and <span class=badge>tag</span>.</p>"
                        "<ul class=list><li class='item a%1'><a href=#a>one</a><li class=item><a href=#b>two</a>"
                        "</ul></div></div></div>")
                    .arg(card % 1'500)
                    .arg(card % 700);
        return "<div class=container><div class=row>" + page + "</div></div>";
    };
    const QString framework = rules(0, 1'500, ".a%1 { margin: 1px; color: #%1 }");
    EXPECT_TRUE(StyleSheet(framework, elementsOf(cards(300))).css().contains(".a1499 {"));
    const StyleSheet overCards(framework, elementsOf(cards(1'000)));
    EXPECT_TRUE(overCards.css().contains(".a100 {"));
    EXPECT_FALSE(overCards.css().contains(".a1499 {"));
    // Compounds before the subject cost Qt more, but no more beyond three; so does a rule for an attribute, which Qt
    // reads for at every look as it does a class.
    const auto documented = [](int count) {
        return "<div class=doc><div class=main>"
               + QString("<div class=sect><h2>H</h2><p>Text <code>c</code> <em>e</em>.</p><ul><li>a<li>b<li>c</ul>"
                         "</div>")
                     .repeated(count)
               + "</div></div>";
    };
    const QString tenCompounds = rules(0, 3'000, ".a%1 .b%1 .c%1 .d%1 .e%1 .f%1 .g%1 .h%1 .i%1 .y%1 { color: red }");
    EXPECT_TRUE(StyleSheet(tenCompounds, elementsOf(documented(150))).css().contains(".y2999 {"));
    const QString byTitle = rules(0, 3'000, "[title=y%1] { color: red }");
    EXPECT_TRUE(StyleSheet(byTitle, elementsOf(documented(200))).css().contains("[title=y2999] {"));
    EXPECT_FALSE(StyleSheet(byTitle, elementsOf(documented(1'500))).css().contains("[title=y2999] {"));
    // Classes cost it nothing more there.
    const QString classedSections =
        documented(300).replace(QRegularExpression("<(h2|p|code|em|ul|li)>"), "<\\1 class='k0 k1 k2 k3 k4 k5 k6 k7'>");
    EXPECT_TRUE(StyleSheet(byTitle, elementsOf(classedSections)).css().contains("[title=y2999] {"));
    // Qt reads no further than a pseudo-class whose argument is more than a name, which ends its sheet there.
    const QString unread = "<style>" + rules(0, 3'000, ".x%1:nth-child(2n+1) { color: red }")
                           + "</style><style>p { color: navy }</style>" + documented(200);
    EXPECT_EQ(withBoundedNesting(unread), unread);
    EXPECT_TRUE(css::stopsQtReading(u"li:not(.x)"));
    EXPECT_FALSE(css::stopsQtReading(u"li:not(x), a::before, [title=':x(1)']"));
    // A rule for a later sibling walks back over all those before each element that it may match, and finds each
    // among all its parent's children: 4,000 take Qt six seconds, 2,000 one. Where the walk stops at once, or the
    // elements have few siblings, it costs little.
    const QString siblings = QString("<div>t</div>").repeated(4'000);
    const QString fewer = siblings.first(siblings.size() / 2);
    EXPECT_FALSE(StyleSheet("p ~ div { color: red }", elementsOf(siblings)).css().contains("p ~ div"));
    EXPECT_TRUE(StyleSheet("p ~ div { color: red }", elementsOf(fewer)).css().contains("p ~ div"));
    EXPECT_TRUE(StyleSheet("div ~ div { color: red }", elementsOf(siblings)).css().contains("div ~ div"));
    const QString parted = ("<div>" + QString("<div>t</div>").repeated(40) + "</div>").repeated(100);
    EXPECT_TRUE(StyleSheet("p ~ div { color: red }", elementsOf(parted)).css().contains("p ~ div"));
    // For the sibling just before, Qt finds the element among all its parent's children at each look at it.
    const QString behindBreaks = (QString("<br>").repeated(4'000) + "<b>").repeated(45);
    EXPECT_FALSE(StyleSheet("u + b { color: red }", elementsOf(behindBreaks)).css().contains("u + b"));
    EXPECT_TRUE(StyleSheet("u + b { color: red }", elementsOf(QString("<b>").repeated(45))).css().contains("u + b"));
    // For an element around the subject, Qt walks out from it at each look at it as far as the nearest that matches,
    // or the root: four lists nested 26 deep take it 2.4 s under 300 rules ".qN li" that match nowhere, 10 s where
    // the items have classes or the rules name an element, and 0.6 s under ".qN > li". A walk that stops at once, at
    // the list around each item, costs little, as does one over a shallow page.
    const auto deepLists = [](const QString& attributes) {
        QString list = "end";
        for (int depth = 0; depth < 26; ++depth)
            list = QString("<ul%1>").arg(attributes) + QString("<li%1>item").arg(attributes).repeated(10)
                   + QString("<li%1>").arg(attributes) + list + "</ul>";
        return list.repeated(4);
    };
    const auto keepsAll = [&](const char* form, const QString& page) {
        return StyleSheet(rules(0, 300, form), elementsOf(page)).css().contains(QString(form).arg(299));
    };
    EXPECT_FALSE(keepsAll(".q%1 li { color: red }", deepLists(" class='a b c'")));
    EXPECT_FALSE(keepsAll("article%1 li { color: red }", deepLists("")));
    EXPECT_TRUE(keepsAll(".q%1 > li { color: red }", deepLists(" class='a b c'")));
    EXPECT_TRUE(keepsAll("ul li { margin-left: %1px }", deepLists("")));
    EXPECT_TRUE(keepsAll(".q%1 li { color: red }", QString("<ul class='a b c'><li>item</ul>").repeated(1'000)));
    // A rule that matches costs Qt again at each look at the element: 1,000 rules "li" over the deep lists take it
    // 4 s, and over as many items in shallow lists 0.3 s.
    const QString everyItem = rules(0, 1'000, "li { margin-left: %1px }");
    const QString shallowLists = QString("<ul>" + QString("<li>item").repeated(11) + "</ul>").repeated(104);
    EXPECT_FALSE(StyleSheet(everyItem, elementsOf(deepLists(""))).css().contains("li { margin-left: 999px }"));
    EXPECT_TRUE(StyleSheet(everyItem, elementsOf(shallowLists)).css().contains("li { margin-left: 999px }"));
    // Qt's "*" matches the element around at once. A step that tests a class reads all the element's classes, empty
    // ones between blanks and long ones to their ends, and looks for them among all its attributes: one rule over
    // lists whose classes hold 3,000 blanks takes it 4.2 s, 100 rules over elements of 100 attributes 18 s.
    EXPECT_TRUE(keepsAll("* li { margin-left: %1px }", deepLists("")));
    const QString blanks = QString(" class='x%1y'").arg(QString(3'000, u' '));
    EXPECT_FALSE(StyleSheet(".q li { color: red }", elementsOf(deepLists(blanks))).css().contains(".q li"));
    const QString hundredRules = rules(0, 100, ".q%1 li { color: red }");
    EXPECT_FALSE(StyleSheet(hundredRules, elementsOf(deepLists(rules(0, 100, " k%1=1")))).css().contains(".q99 li"));
    EXPECT_TRUE(StyleSheet(hundredRules, elementsOf(deepLists(""))).css().contains(".q99 li"));
    // A walk stops only where Qt matches the class: in its own case, and in the first class that a tag gives.
    EXPECT_TRUE(keepsAll(".doc li { margin-left: %1px }", deepLists(" class=doc")));
    EXPECT_FALSE(keepsAll(".doc li { margin-left: %1px }", deepLists(" class=Doc")));
    EXPECT_FALSE(keepsAll(".doc li { margin-left: %1px }", deepLists(" class=a class=doc")));
    // Those of style elements count alike.
    const QString nestedDivs = "<style>div div { color: red }</style>" + QString("<div>y").repeated(1'000);
    EXPECT_EQ(withBoundedNesting(nestedDivs), nestedDivs);
    const QString listStyle = "<style>" + rules(0, 300, "ul li { margin-left: %1px }") + "</style>";
    EXPECT_TRUE(withBoundedNesting(listStyle + deepLists("")).startsWith(listStyle + "<ul>"));
    EXPECT_TRUE(withBoundedNesting("<style>" + rules(0, 300, "p%1 li { color: red }") + "</style>" + deepLists(""))
                    .contains("<script>"));

    // In the style elements of the page, what is left over stays hidden in a script.
    const PageElements few = elementsOf(QString("<p>x").repeated(10));
    const qint64 rule = few.costOf(u"p", 1, 0);
    const QString hundred = rules(0, 100, "p { margin-left: %1px }");
    const QString over = "<style></style><style>" + hundred + "p.over { color: red }</style><p class=over>x";
    const QString bounded = withBoundedNesting(over, few, 100 * rule);
    EXPECT_TRUE(
        bounded.endsWith("<style>" + hundred + "</style><script>p.over { color: red }</script><p class=over>x"));
    EXPECT_EQ(rendered(bounded), rendered(over.sliced(0, over.indexOf("p.over {")) + "</style><p class=over>x"));
    // Each declaration counts.
    const auto declaring = [](int count) { return "p { " + QString("margin-left: 1px; ").repeated(count) + "}"; };
    const QString fits = "<style>" + declaring(100) + "</style>";
    EXPECT_EQ(withBoundedNesting(fits, few, 100 * rule), fits);
    const QString declarations = declaring(101);
    const QString media = "@media screen { " + QString("p, ").repeated(100) + "p { color: red } }";
    const QString nested = declarations.chopped(1) + "x {} }";
    const QString afterComment = "p {} --> " + media;
    for (const QString& sheet : {media, nested, declarations}) {
        EXPECT_TRUE(
            withBoundedNesting("<style>" + sheet + "</style>", few, 100 * rule).startsWith("<style></style><script>"));
    }
    EXPECT_TRUE(withBoundedNesting("<style>" + afterComment + "</style>", few, 100 * rule)
                    .startsWith("<style>p {} </style><script>-->"));
    EXPECT_EQ(withBoundedNesting("<style>" + hundred + "</style>", few, 0),
              "<style></style><script>" + hundred + "</script>");
    // A long selector or value costs Qt as much as many rules.
    const QString spans = QString("<span class=a>x</span>").repeated(8'000);
    const QString longSelector = QString(".a").repeated(20'000) + " { color: red }";
    EXPECT_TRUE(
        withBoundedNesting("<style>" + longSelector + "</style>" + spans).startsWith("<style></style><script>"));
    const QString longValue = "span { font-family: " + QString("a, ").repeated(20'000) + "a }";
    EXPECT_FALSE(StyleSheet(longValue, elementsOf(spans)).css().contains("a, a"));
    EXPECT_LT(StyleSheet("p { font-family: " + QString("a, ").repeated(100) + "a }", few).costLeft(),
              MOST_STYLE_COST - rule);
    // A comment costs nothing, however long.
    const QString behindComment = "<style>/* " + QString("licence ").repeated(2'000) + "*/ p { color: red }</style>";
    EXPECT_EQ(withBoundedNesting(behindComment, few, rule), behindComment);
    // Qt reads a sheet again at each stray closing tag in it.
    const QString strays = rules(0, 20, "p { margin-left: %1px }");
    EXPECT_EQ(withBoundedNesting("<style>" + strays + "</x>" + "</style>", few, 40 * rule),
              "<style>" + strays + "</x></style>");
    EXPECT_TRUE(withBoundedNesting("<style>" + strays + QString("</x>").repeated(4) + "</style>", few, 40 * rule)
                    .startsWith("<style>" + rules(0, 8, "p { margin-left: %1px }") + "</style><script>"));
    QTextDocument document;
    document.setHtml(withBoundedNesting("<style>" + declarations + "</'style'x>after", few, 100 * rule));
    EXPECT_EQ(document.toPlainText(), "after");
}

class HtmlView : public GuiTest {
protected:
    HtmlView()
    {
        runForm("<Area.url view width=500 height=400 event=onLink/>",
                "void onLink(native source, string url) { sys.println(url); }");
    }

    static QByteArray picture(const QColor& colour)
    {
        return encodeImage(makeCanvas(30, 30, colour), ImageFormat::Png);
    }
    QTextBrowser& view() const { return *widget<QTextBrowser>("view"); }
    void load(const QString& url) { set("view", "url", '"' + url + '"'); }

    void show(const QString& path, const QByteArray& page)
    {
        addFile(path, page);
        load("file:/" + path);
    }

    // Just behind the text's first character.
    QTextCursor cursorIn(const QString& text) const
    {
        QTextCursor cursor(view().document());
        cursor.setPosition(view().document()->find(text).selectionStart() + 1);
        return cursor;
    }

    QFont fontOf(const QString& text) const { return cursorIn(text).charFormat().font(); }
    void follow(const QString& text) { click(view().viewport(), view().cursorRect(cursorIn(text)).center()); }

    bool shows(const QColor& colour) const
    {
        const QImage seen = view().grab().toImage().convertToFormat(QImage::Format_RGB32);
        const std::span pixels(reinterpret_cast<const QRgb*>(seen.constBits()), seen.sizeInBytes() / sizeof(QRgb));
        return std::ranges::count(pixels, colour.rgb()) > 100;
    }
};

TEST_F(HtmlView, ThePagesStyleWinsOverEachDefault)
{
    show("a.html", R"(<html><title>Gone</title><style>/* } */ h2 { font-size: 30 } .note { fontStyle: italic }</style>
        <body><h1>One</h1><h2>Two</h2><p class="note">Three   <small>Four</small> <font size="18">Five</font>
        <a href="x">Six</a></p><ul><li>Seven</li></ul></body></html>)");
    EXPECT_EQ(get("view", "value"), "One\nTwo\nThree Four Five Six\nSeven");
    for (const auto& [text, size] : {std::pair{"One", 20}, {"Two", 30}, {"Three", 12}, {"Four", 10}, {"Five", 18}})
        EXPECT_EQ(fontOf(text).pixelSize(), size) << text;
    EXPECT_TRUE(fontOf("Two").bold() && fontOf("Three").italic() && fontOf("Six").underline());
    EXPECT_EQ(cursorIn("Six").charFormat().foreground().color(), QColor(0, 0, 0xff));
    EXPECT_EQ(cursorIn("Three").blockFormat().lineHeight(), 2);
    EXPECT_EQ(cursorIn("Seven").blockFormat().lineHeight(), 4);

    // Formats that differ only in what they link to are settled alike, at each heading level.
    show("c.html", R"(<h1>One <a href="x">Two</a> <a href="y">Three</a></h1>
        <p><small><a href="x">Four</a> <a href="y">Five</a></small> <a href="z">Six</a></p>)");
    for (const auto& [text, size] :
         {std::pair{"One", 20}, {"Two", 20}, {"Three", 20}, {"Four", 10}, {"Five", 10}, {"Six", 12}})
        EXPECT_EQ(fontOf(text).pixelSize(), size) << text;

    show("b.html", "\xEF\xBB\xBF<h2>Two</h2>"); // Qt would show the mark as a paragraph of its own
    EXPECT_EQ(fontOf("Two").pixelSize(), 16);
    EXPECT_EQ(get("view", "value"), "Two");
    set("view", "value", "\"<b>plain\"");
    set("view", "readOnly", "true");
    load("file:/b.html");
    EXPECT_EQ(get("view", "value") + get("view", "readOnly"), "<b>plainfalse");
    EXPECT_FALSE(fontOf("plain").bold());
}

// What Qt shows of a paragraph: its colour, margin, weight, underline and family.
QString looksOf(const QTextCursor& cursor)
{
    const QTextCharFormat text = cursor.charFormat();
    return QString("%1 %2 %3 %4 %5")
        .arg(text.foreground().color().name())
        .arg(cursor.blockFormat().leftMargin())
        .arg(text.fontWeight())
        .arg(text.fontUnderline())
        .arg(text.fontFamilies().toStringList().join(u','));
}

// The page's own style is read as Qt reads a sheet: the rules of media blocks for the screen, which lose to the other
// rules that weigh the same, and quotes and comments that hold braces.
TEST_F(HtmlView, ThePagesStyleIsReadAsQtReadsIt)
{
    const char* const sheets[] = {
        "body { margin: 0 } @media screen { p.note { color: red; margin-left: 40px } }",
        "@media SCREEN, print { p { color: red } } @media print { p { margin-left: 9px } } @media all { p { color: "
        "blue } }",
        "p { color: blue } @media screen { p { color: red; margin-left: 4px } } @media screen { p { margin-left: 8px } "
        "}",
        "@media screen { p { color: red } p { color: green } .note { font-weight: bold } }",
        "@import url(x.css); @font-face { font-family: x; src: url(\"a}b\") } @page { margin: 1px } p { color: red }",
        "@supports (display: grid) { p { color: green } } p { font-family: \"a}b;c\"; text-decoration: underline }",
        "/* { */ p { color: red } /* it's */ p:after { content: \"/*\" } p { margin-left: 3px } /* }",
        "P.NOTE { color: red } BODY P { margin-left: 1.5px }",
        // A list of media that Qt cannot read ends the sheet.
        "p { color: blue } @media screen and (color) { p { color: green } } p { margin-left: 5px }",
        "@media screen { p { color: green; margin-left: 4px } p { color: blue } } @media only screen { } p { color: "
        "red }",
    };
    int shown = 0;
    for (const char* sheet : sheets) {
        const QString page = QString("<style>%1</style><p class=note>Note</p>").arg(sheet);
        show(QString("style%1.html").arg(++shown), page.toUtf8());
        QTextDocument qt;
        qt.setHtml(page);
        EXPECT_EQ(looksOf(cursorIn("Note")), looksOf(qt.find("Note"))) << sheet;
    }
}

// Qt compares each format that it makes with all those that share its hash, which formats of different names of
// anchors do; the view gives it few such names where no rule may test them.
TEST_F(HtmlView, ThousandsOfNamedAnchorsMakeFewFormats)
{
    QString anchors;
    for (int anchor = 0; anchor < 3'000; ++anchor)
        anchors += QString("<p><a name=m%1>method</a> <span id=s%1>of</span> <b id=b%1>class</b>").arg(anchor);
    show("a.html", anchors.toUtf8());
    EXPECT_LT(view().document()->allFormats().size(), 40);
    for (const auto& [style, red] : {std::pair{"#s0 { color: red }", "of"},
                                     {"span[id] { color: red }", "of"},
                                     {"@media screen { #x, p { color: red } }", "of"}}) {
        show("b.html", ("<style>" + QString(style) + "</style>" + anchors).toUtf8());
        EXPECT_GT(view().document()->allFormats().size(), 9'000) << style;
        EXPECT_EQ(cursorIn(red).charFormat().foreground().color(), QColor(Qt::red)) << style;
    }
}

TEST_F(HtmlView, ARelativeLinkReachesTheScriptAsAPartitionPath)
{
    show("docs/a.html", R"(<a href="b c%20.html?x=1&amp;y#z">First</a> <a href="do{it}">Second</a>
        <a href="../up.html">Third</a> <a href="file:///etc/passwd?http://">Fourth</a>)");
    for (const char* text : {"First", "Second", "Third", "Fourth"})
        follow(text);
    // And so does one chosen with the keyboard.
    view().moveCursor(QTextCursor::Start);
    view().setFocus();
    QTest::keyClick(&view(), Qt::Key_Tab);
    QTest::keyClick(&view(), Qt::Key_Return);
    EXPECT_EQ(out(), "docs/b c%20.html?x=1&y#z\ndo{it}\ndocs/../up.html\ndocs/b c%20.html?x=1&y#z\n");
}

TEST_F(HtmlView, PicturesComeFromThePartitionsAndNeverFromOutside)
{
    const QTemporaryDir outside;
    const QString secret = outside.filePath("secret.png");
    Files::write(secret, picture(Qt::red));
    addFile("docs/images/a b.png", picture(Qt::green));
    addFile("docs/{b}.png", picture(Qt::blue));
    const QString climbing = QDir(Files::nativePath("docs")).relativeFilePath(secret);
    show("docs/a.html",
         QString(R"(<body background="%1"><img src="images/a b.png"><img src="{b}.png"><img src="missing.png">
        <img src="%1"><img src="file://%1"><img src="%2"><table background="%1"><tr><td>Some text</td></tr></table>)")
             .arg(secret, climbing)
             .toUtf8());
    EXPECT_TRUE(shows(Qt::green));
    EXPECT_TRUE(shows(Qt::blue));
    EXPECT_FALSE(shows(Qt::red));

    // The page's style may name a picture by the id that the view gives it.
    show("docs/b.html",
         "<style>#missing_png { background-color: #ff00ff }</style><img src='missing.png' width=30 height=30>");
    EXPECT_TRUE(shows(Qt::magenta));
}

TEST_F(HtmlView, OnlyTheLatestFetchIsShown)
{
    standin::Server server;
    int fetches = 0;
    server.pages["/a.png"] = [](const HttpRequest&) { return HttpResponse{.body = picture(Qt::green)}; };
    server.pages["/page"] = [&](const HttpRequest&) {
        ++fetches;
        return HttpResponse{.body = "<a href='next'>Web</a><img src='" + server.url("/a.png").toUtf8() + "'>"};
    };
    load(server.url("/page"));
    ASSERT_TRUE(eventually([&] { return shows(Qt::green); }));
    follow("Web");
    EXPECT_EQ(out(), "next\n");

    server.faults.delay = std::chrono::milliseconds(20);
    load(server.url("/page"));
    show("local.html", "Local");
    load("file:/missing.html");
    load(server.url("/missing"));
    ASSERT_TRUE(eventually([&] { return fetches == 2; }));
    QTest::qWait(100);
    EXPECT_EQ(get("view", "value"), "Local");
}

// The block that it goes on in is a piece of it: they show and select as one paragraph.
TEST_F(HtmlView, AParagraphOfThousandsOfPicturesIsDivided)
{
    show("pictures.html",
         "<ul><li style='margin-left: 30px'>" + QByteArray("<img src='a'>x").repeated(4'500) + "<li>next</ul>");
    EXPECT_EQ(view().document()->blockCount(), 3);
    const QString value = get("view", "value");
    EXPECT_EQ(value.count('x'), 4'501);
    EXPECT_EQ(value.count('\n'), 1);
    EXPECT_TRUE(value.endsWith("x\nnext"));
    const QTextBlock first = view().document()->firstBlock();
    const QTextBlock piece = first.next();
    EXPECT_EQ(piece.blockFormat().leftMargin(), first.blockFormat().leftMargin());
    EXPECT_EQ(piece.blockFormat().indent(), 1);
    // Where the piece begins, the text goes on without a break.
    const int end = first.length() - 1;
    set("view", "select", QString("$(%1, %2)").arg(end - 1).arg(end + 1));
    EXPECT_EQ(view().textCursor().selectedText(),
              first.text().right(1) + QChar::ParagraphSeparator + piece.text().left(1));
}

// What is inserted takes the format of the text before it, and a run that offers no break wraps at the view's width.
TEST_F(HtmlView, InsertedTextJoinsThePage)
{
    show("a.html", "<p>Some <b>bold</b> text");
    set("view", "select", "$(6, 8)");
    set("view", "insert", "\"XY\"");
    EXPECT_EQ(get("view", "value") + get("view", "select"), "Some bXYd text$(8, 8)");
    EXPECT_TRUE(fontOf("XY").bold());
    EXPECT_FALSE(fontOf("text").bold());

    const QString run(600'000, 'y');
    set("view", "select", "$(0, 0)");
    set("view", "insert", '"' + run + '"');
    view().document()->documentLayout()->blockBoundingRect(view().document()->lastBlock());
    EXPECT_TRUE(get("view", "value") == run + "Some bXYd text");
    EXPECT_EQ(get("view", "select"), "$(600000, 600000)");
    EXPECT_EQ(view().lineWrapMode(), QTextEdit::WidgetWidth);
}

// A picture whose page gives no height leaves a gap where all its places together would make the page taller than Qt
// lays out.
TEST_F(HtmlView, APictureThatWouldMakeThePageTooTallLeavesAGap)
{
    addFile("tall.png", encodeImage(makeCanvas(1, 32'767, Qt::blue), ImageFormat::Png));
    for (const auto& [places, shown] : {std::pair(200, true), std::pair(300, false)}) {
        show(QString("tall-%1.html").arg(places), "<p>x" + QByteArray("<p><img src='tall.png'>").repeated(places));
        const QImage given =
            view().document()->resource(QTextDocument::ImageResource, QUrl("tall.png")).value<QImage>();
        EXPECT_EQ(given.height() == 32'767, shown) << places;
        EXPECT_EQ(view().document()->documentLayout()->documentSize().height() > 6'000'000, shown) << places;
    }
}

// The pictures that have come make the page taller, and an insertion is checked with them.
TEST_F(HtmlView, InsertedTextMakesRoomForThePicturesShown)
{
    addFile("tall.png", encodeImage(makeCanvas(1, 32'767, Qt::blue), ImageFormat::Png));
    show("tall.html", QByteArray("<p><img src='tall.png'>").repeated(240));
    const QString page = get("view", "value");
    const QString lines = QString("x\\n").repeated(100'000);
    set("view", "insert", '"' + lines + '"');
    EXPECT_TRUE(get("view", "value") == QString(lines).replace("\\n", "\n") + page);
    EXPECT_FALSE(view().document()->toRawText().contains(QChar::ObjectReplacementCharacter));
}

// Qt never finishes a page taller than its coordinates hold, and a view that has no width yet would put each character
// of a run that may wrap anywhere on a line of its own.
class HtmlViewWithoutWidth : public GuiTest {};

// What a link's event throws is reported as an error of the view's, as a failure to write its address is.
TEST_F(HtmlViewWithoutWidth, WhatALinksEventThrowsIsTheViewsError)
{
    runForm("<Area.url view event=onLink/>", R"(void onLink(native source, string url) {
        if (url == "a.html") throw new Exception("spoilt");
        sys.println(url);
    })");
    for (const QString url : {"event:a.html", "event:b.html"})
        Q_EMIT widget<QTextBrowser>("view")->anchorClicked(QUrl(url));
    // A script's exception carries no message of its own for such a report.
    EXPECT_EQ(errors(), QStringList{"Error"});
    EXPECT_EQ(out(), "b.html\n");
}

TEST_F(HtmlViewWithoutWidth, LongRunsLoadWhole)
{
    runObject("<Area.url view/>");
    int number = 0;
    const auto valueOf = [&](const QString& page) {
        const QString path = QString("page%1.html").arg(++number);
        addFile(path, page.toUtf8());
        set("view", "url", '"' + ("file:/" + path) + '"');
        return get("view", "value");
    };
    const QString run = QString("x&amp;y&bogus;").repeated(60'000);
    const QString text = QString("x&y&bogus;").repeated(60'000);
    for (const char* shape : {"<p>@", "<table><tr><td>a<td>@</table>b", "<h1>@</h1>", "<a href='x'>@</a>",
                              "<ul><li>@<li>b</ul>", "<pre>@\n@</pre>", "@<br>"}) {
        const QString expected = valueOf(shape).replace("@", text);
        EXPECT_EQ(valueOf(QString(shape).replace("@", run)), expected) << shape;
    }
    EXPECT_EQ(valueOf("<p>a<p>" + run + run), "a\n" + text + text);
    // Runs that offer no break at all.
    for (const QString& unbroken : {QString(1'000'000, QChar(0xa0)), QString("x\u2060").repeated(500'000)})
        EXPECT_EQ(valueOf("<p>" + unbroken), unbroken);

    // Lines so tall that even unwrapped they would not fit follow one another.
    const QString lines = QString("x<br>").repeated(10'000);
    EXPECT_EQ(valueOf("<span style='font-size: 1000px'>" + lines), QString("x\n").repeated(10'000));
    set("view", "value", '"' + QString(1'000'000, 'y') + '"');
    EXPECT_EQ(get("view", "value"), QString(1'000'000, 'y'));
}

// Text inserted through the selection is checked as a page is, and lands where the offsets in the text say, whatever
// the view had to do to show the page.
TEST_F(HtmlViewWithoutWidth, InsertionsLandWhereTheTextSays)
{
    runObject("<Area.url view/>");
    QTextBrowser& view = *widget<QTextBrowser>("view");
    const auto literal = [](const QString& text) { return '"' + QString(text).replace("\n", "\\n") + '"'; };
    // The blocks that the view shows each in.
    const std::tuple<QString, QString, int> pages[] = {
        {"<p>" + QString(5'000, 'x'), QString(5'000, 'x'), 1},
        {"<span style='font-size: 1000px'>" + QString(10'000, 'x'), QString(10'000, 'x'), 5}, // cut into pieces
        // Plain text with so many lines that they follow one another, in one paragraph that wraps.
        {"", QString("x\n").repeated(100'000), 1},
        {"", QString("x\u2028y\u2029").repeated(50'000), 1},
    };
    int number = 0;
    for (const auto& [page, text, blocks] : pages) {
        const QString path = QString("page%1.html").arg(++number);
        addFile(path, page.toUtf8());
        if (page.isEmpty()) {
            QFont large = view.font();
            large.setPixelSize(100);
            view.setFont(large);
        }
        set("view", page.isEmpty() ? "value" : "url", page.isEmpty() ? literal(text) : literal("file:/" + path));
        ASSERT_TRUE(get("view", "value") == text) << number;
        EXPECT_EQ(view.document()->blockCount(), blocks);
        QString expected = text;
        // Across a cut between pieces, within a piece, before all, and behind all.
        const std::tuple<int, int, QString> insertions[] = {
            {1'999, 2'001, "a"}, {3'001, 3'001, "b\nc"}, {0, 0, QString(600'000, 'y')}, {-1, -1, "z"}};
        for (auto [from, to, inserted] : insertions) {
            if (from < 0)
                from = to = int(expected.size());
            set("view", "select", QString("$(%1, %2)").arg(from).arg(to));
            set("view", "insert", literal(inserted));
            // Qt lays a page out bit by bit; here it has to finish.
            view.document()->documentLayout()->blockBoundingRect(view.document()->lastBlock());
            EXPECT_LE(view.document()->documentLayout()->documentSize().height(), 8'000'000);
            expected.replace(from, to - from, inserted);
            const QString value = get("view", "value"); // too long to show
            EXPECT_TRUE(value == expected) << number << " at " << from << ": " << value.size() << " characters";
            EXPECT_EQ(get("view", "select"), QString("$(%1, %1)").arg(from + inserted.size()));
        }
    }
}

// A page far longer than one character a line could hold still wraps at the view's width, and no narrower than it fits.
TEST_F(HtmlView, ALargeOrdinaryPageWraps)
{
    const QString paragraph = "<p>" + QString("lorem ipsum dolor sit amet ").repeated(40);
    show("prose.html", paragraph.repeated(2'000).toUtf8());
    EXPECT_EQ(get("view", "value").size(), 2'000 * (40 * 27 + 1) - 1);
    EXPECT_EQ(view().lineWrapMode(), QTextEdit::WidgetWidth);
    EXPECT_NE(view().wordWrapMode(), QTextOption::NoWrap);
    EXPECT_GT(view().document()->size().height(), 2'000 * 7 * QFontMetricsF(view().font()).lineSpacing());
    screenshot("html-large-prose", &view());

    view().resize(40, 400);
    EXPECT_EQ(view().lineWrapMode(), QTextEdit::FixedPixelWidth);
    EXPECT_GT(view().lineWrapColumnOrWidth(), view().viewport()->width());
    view().resize(500, 400);
    EXPECT_EQ(view().lineWrapMode(), QTextEdit::WidgetWidth);

    QFont big = view().font();
    big.setPixelSize(60);
    view().setFont(big);
    EXPECT_EQ(get("view", "value").size(), 2'000 * (40 * 27 + 1) - 1);
    // Wrapped, a page of large letters is millions of pixels tall, but within what Qt lays out; as if each character
    // were as wide as the widest, it would not be.
    show("tall.html",
         ("<p style='font-size: 100px'>" + QString("lorem ipsum dolor sit amet ").repeated(16'000)).toUtf8());
    EXPECT_NE(view().wordWrapMode(), QTextOption::NoWrap);
    EXPECT_EQ(view().document()->blockCount(), 1);
    view().document()->documentLayout()->blockBoundingRect(view().document()->lastBlock());
    EXPECT_GT(view().document()->size().height(), 4'000'000);
}

// Qt measures the whole rest of a word for each line, up to where it may next break one, so a page that holds a word
// of 10,000 characters or more breaks its lines anywhere. A picture in a word counts for nothing, and the word may
// stand anywhere in the page. A run without blanks that Qt may break, after its slashes or its hyphens or between
// ideographs, is no such word.
TEST_F(HtmlView, AHugeWordLetsLinesBreakAnywhere)
{
    const QString prose = QString("lorem ipsum dolor sit amet ").repeated(500);
    const QString picture = "<img src='dot.png' width=1 height=1>";
    const auto letters = [](int count) { return QString(count, 'x'); };
    const auto slashed = [&](int pieces, int each) { return (letters(each - 1) + '/').repeated(pieces) + 'x'; };
    const std::pair<QString, bool> pages[] = {
        {prose + letters(9'999) + ' ' + prose, false},
        {prose + letters(10'000) + ' ' + prose, true},
        {letters(10'000) + ' ' + prose, true},
        {prose + letters(10'000), true},
        // With the blank that does not end a word, which the view puts before a picture.
        {prose + letters(5'000) + picture + letters(4'998) + ' ' + prose, false},
        {prose + letters(5'000) + picture + letters(4'999) + ' ' + prose, true},
        {(letters(9'999) + ' ').repeated(5), false},
        {(letters(9'999) + "<br>").repeated(5), false},
        {QString("x ").repeated(5'000) + letters(9'999) + "&nbsp;x", true}, // a blank that does not end a word
        {prose + slashed(300, 64) + ' ' + prose, false},
        {prose + slashed(3, 9'999) + ' ' + prose, false},
        {prose + slashed(3, 10'000) + ' ' + prose, true},
        {prose + (letters(5'000) + '-').repeated(4) + ' ' + prose, false},
        {prose + QString(12'000, QChar(0x6587)) + ' ' + prose, false},
    };
    int number = 0;
    for (const auto& [page, huge] : pages) {
        show(QString("word%1.html").arg(++number), ("<p>" + page).toUtf8());
        EXPECT_EQ(view().wordWrapMode(), huge ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere)
            << number;
    }
}

// Where a long list goes on in a new one, the view numbers the items of that part on, as Qt would have.
TEST_F(HtmlView, APartOfAListNumbersOn)
{
    const QString items = QString("<li>item").repeated(9);
    const auto seen = [this](const QString& page) {
        view().setPlainText({});
        show(QString("list%1.html").arg(page.size()), page.toUtf8());
        return view().grab().toImage();
    };
    const QImage goesOn =
        seen("<p>x<ol style=\"-qt-list-number-prefix:'" + LIST_GOES_ON.toString() + "6400'\">" + items);
    // Qt writes 6401 to 6409 itself when its numbers, 1 to 9, follow 640.
    EXPECT_EQ(goesOn, seen("<p>x<ol style=\"-qt-list-number-prefix:640\">" + items));
    EXPECT_NE(goesOn, seen("<p>x<ol>" + items));
    EXPECT_EQ(get("view", "value"), "x\n" + QString("item\n").repeated(9).chopped(1));
}

TEST_F(HtmlView, SpansAndRunsStayWithinWhatQtCanLayOut)
{
    show("spans.html", "<table>" + QByteArray("<tr><td colspan=100000 rowspan=100000>x").repeated(1'000));
    EXPECT_EQ(get("view", "value").count('x'), 1'000);
    EXPECT_LE(view().document()->rootFrame()->childFrames().size(), 1);
    const auto* table = qobject_cast<QTextTable*>(view().document()->rootFrame()->childFrames().value(0));
    ASSERT_TRUE(table);
    EXPECT_LE(qint64(table->rows()) * table->columns(), 500'000 + 1'000); // what the spans may make, and the cells
    show("run.html", "<p>" + QString(1'000'000, QChar(0xa0)).toUtf8());
    EXPECT_EQ(get("view", "value"), QString(1'000'000, QChar(0xa0)));
}

// What lies in a table costs Qt about twice as much as what lies outside, for each table around it.
TEST_F(HtmlView, TablesThatWouldCostQtSecondsShowAsPlainText)
{
    const QString words = QString("word ").repeated(2'000);
    show("shallow.html", (QString("<table><tr><td>").repeated(3) + words.repeated(10)).toUtf8());
    EXPECT_EQ(view().document()->rootFrame()->childFrames().size(), 1);
    show("deep.html", (QString("<table><tr><td>").repeated(12) + words).toUtf8());
    EXPECT_TRUE(view().document()->rootFrame()->childFrames().isEmpty());
    EXPECT_EQ(get("view", "value").count("word"), 2'000);
    // And each cell costs Qt some 50 µs.
    show("cells.html", ("<table>" + ("<tr>" + QString("<td>x").repeated(10)).repeated(10'000)).toUtf8());
    EXPECT_TRUE(view().document()->rootFrame()->childFrames().isEmpty());
    EXPECT_EQ(get("view", "value").count('x'), 100'000);
}

// Hostile pages show all the text that they hold. A table's frame starts and ends a line, and a cell outside a table
// makes one up; a picture has a blank before it.
TEST_F(HtmlView, SurvivesHostilePages)
{
    addFile("tall.png", encodeImage(makeCanvas(1, 32'767, Qt::blue), ImageFormat::Png));
    const QString blank(QChar(0xa0));
    struct Case {
        QByteArray page;
        QString value;
    };
    int number = 0;
    for (const auto& [page, value] : QList<Case>{
             {QByteArray("<table><tr><td>x").repeated(200), QString("\nx").repeated(200) + QString(200, u'\n')},
             {QByteArray("<span>x").repeated(30'000), QString(30'000, u'x')},
             {QByteArray(1'000'000, 'x'), QString(1'000'000, u'x')},
             {"<table><tr><td colspan=2000000000 rowspan=2000000000>x<td>y</table>", "\nx\ny\n"},
             {"<img src='a' width=2000000000 height=2000000000><font size=2000000000>x</font>", blank + "x"},
             {"<style>p { font-size: 2000000000px; leading: -9999 }</style><p>x<br>y<p style='font-size: 99999999pt'>z",
              "x\ny\nz"},
             {QByteArray("<p><img src='a' height=2000000>").repeated(20),
              QString(blank + "\n").repeated(20).chopped(1)},
             {QByteArray("<p style='margin-top: 2000000px'>x").repeated(20), QString("x\n").repeated(20).chopped(1)},
             {QByteArray("< span>x").repeated(30'000), QString(30'000, u'x')},
             {QByteArray("<td>x</tr>").repeated(300), QString("\nx").repeated(300) + QString(300, u'\n')},
             {"<p>" + QByteArray("abc&amp;").repeated(100'000), QString("abc&").repeated(100'000)},
             {QByteArray("<p><img src='tall.png'>").repeated(300), QString(blank + "\n").repeated(300).chopped(1)},
             {"<img src='tall.png' width=30000>", blank},
             {"<ul>" + QByteArray("<li>x").repeated(100'000), QString("x\n").repeated(100'000).chopped(1)},
             {"<ol>" + QByteArray("<li>x").repeated(20'000), QString("x\n").repeated(20'000).chopped(1)},
             {QByteArray("<style>p { color: blue }</style>").repeated(30'000) + "<p>x", "x"},
         }) {
        show(QString("%1.html").arg(++number), page);
        EXPECT_FALSE(shows(Qt::red)) << number;
        const QString shown = get("view", "value"); // too long to show
        EXPECT_TRUE(shown == value) << number << ": " << shown.size() << " characters against " << value.size()
                                    << ", from character " << std::ranges::mismatch(shown, value).in1 - shown.begin();
        screenshot(QString("html-hostile-%1").arg(number), &view());
    }
}

} // namespace
} // namespace zun::test
