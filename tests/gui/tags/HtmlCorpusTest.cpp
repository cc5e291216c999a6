// Pages of the shapes that documentation takes look in the HTML view as Qt shows them: pixel for pixel at 800 pixels,
// with the same text. scripts/html-corpus runs the whole corpus, and pages on disk. The pages that the fuzz target
// starts from are shown as Qt shows them too.

#include "HtmlCorpus.h"
#include "HtmlComparison.h"
#include "gui/GuiTest.h"
#include "gui/text/HtmlPage.h"
#include "gui/text/PageMarkup.h"
#include "gui/text/StyleSheet.h"
#include "gui/text/ZunUrlArea.h"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

namespace zun::htmlcorpus {

void PrintTo(const CorpusPage& page, std::ostream* out)
{
    *out << page.name.toStdString();
}

} // namespace zun::htmlcorpus

namespace zun::test {
namespace {

using namespace htmlcorpus;

class HtmlCorpus : public GuiTest, public testing::WithParamInterface<CorpusPage> {};

// Nested elements that a bound closes early may look the same, so the nesting that Qt makes is compared too.
TEST_P(HtmlCorpus, LooksAsQtShowsIt)
{
    const QString source = GetParam().make();
    const Comparison comparison = compareWithQt(source);
    EXPECT_TRUE(comparison.identical()) << comparison.describe().toStdString();
    const HtmlPage page(source);
    const PageMarkup markup(page.html);
    const StyleSheet style(page.style, markup.counts().elements, markup.counts().shape);
    EXPECT_EQ(deepestNesting(markup.bounded(style)), deepestNesting(page.html));
}

INSTANTIATE_TEST_SUITE_P(Sample, HtmlCorpus, testing::ValuesIn(makeCorpus(CorpusSize::Sample)),
                         [](const testing::TestParamInfo<CorpusPage>& page) {
                             return QString(page.param.name).replace(u'-', u'_').toStdString();
                         });

class HtmlFuzzCorpus : public GuiTest, public testing::WithParamInterface<QString> {};

// Pages whose tables nest so deep that they would take Qt minutes to lay out: the view shows their text alone.
const QStringList TOO_DEEP_FOR_QT = {"cells-and-empty-tags.html", "style-text-at-the-depth-bound.html", "tables.html"};

// And what the bounds write of them keeps every character of the text that Qt would read, as often.
TEST_P(HtmlFuzzCorpus, LooksAsQtShowsIt)
{
    const QString page = QString::fromUtf8(readFile(sourcePath("fuzz/corpus/html/" + GetParam())));
    ASSERT_FALSE(page.isEmpty());
    const HtmlPage read(page);
    const PageMarkup markup(read.html);
    const auto counted = [](const QString& html) {
        QHash<QChar, int> counts;
        for (const QChar c : textOfPage(html))
            counts[c] += !c.isSpace();
        return counts;
    };
    const QHash<QChar, int> kept =
        counted(markup.bounded(StyleSheet(read.style, markup.counts().elements, markup.counts().shape)));
    const QHash<QChar, int> text = counted(pageQtReads(read.html));
    for (auto c = text.cbegin(); c != text.cend(); ++c)
        EXPECT_LE(*c, kept.value(c.key())) << "U+" << QString::number(c.key().unicode(), 16).toStdString();
    if (TOO_DEEP_FOR_QT.contains(GetParam())) {
        ZunUrlArea view([](const QString&) {});
        view.setHtmlText(page);
        QTextDocument qt;
        qt.setHtml(HtmlPage(page).html);
        EXPECT_TRUE(view.document()->rootFrame()->childFrames().isEmpty());
        EXPECT_EQ(view.getText(), plainTextOf(qt).remove(QChar::ObjectReplacementCharacter));
        return;
    }
    const Comparison comparison = compareWithQt(page);
    EXPECT_TRUE(comparison.identical()) << comparison.describe().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Pages, HtmlFuzzCorpus,
                         testing::ValuesIn(QDir(sourcePath("fuzz/corpus/html")).entryList({"*.html"}, QDir::Files)),
                         [](const testing::TestParamInfo<QString>& file) {
                             return QString(file.param).chopped(5).replace(u'-', u'_').toStdString();
                         });

using HtmlComparison = GuiTest;

// Pages that nest, span or hold pictures deeper or wider than ordinary pages do, but that Qt still shows in a second
// or less, are shown whole.
TEST_F(HtmlComparison, DeepAndWidePagesAreShownWhole)
{
    QString thread;
    QString rows;
    QString numbers;
    for (int reply = 0; reply < 35; ++reply) {
        thread += QString("<div>Reply %1<br><div class=\"gmail_quote\">On day %1 someone wrote:<br><blockquote "
                          "style=\"margin:0 0 0 .8ex;border-left:1px #ccc solid;padding-left:1ex\">")
                      .arg(reply);
    }
    for (int row = 1; row < 50; ++row)
        rows += QString("<tr><td>r%1</td></tr>").arg(row);
    for (int column = 0; column < 150; ++column)
        numbers += QString("<td>%1</td>").arg(column);
    for (const QString& page : {
             thread + "last", QString("<ul><li>level").repeated(60), QString("<div>level ").repeated(60),
             QString("<blockquote style='margin: 0'>On day someone wrote:<br>").repeated(3'000),
             "<table border=1><tr><td rowspan=50>tall</td><td>r0</td></tr>" + rows + "</table>",
             "<table border=1><tr><th colspan=150>header</th></tr><tr>" + numbers + "</tr></table>",
             "<p>" + QString("word <img src=a.png width=8 height=8> ").repeated(400),
             QString("<table><tr><td>cell ").repeated(16) + "inner" + QString("</td></tr></table>").repeated(16),
             QString("<p>a<&#32;x>b</&#32;x>c<x&#32;>d<p>e"), // tags whose names no closing tag can end
         }) {
        const Comparison comparison = compareWithQt(page);
        EXPECT_TRUE(comparison.identical()) << page.left(60).toStdString() << comparison.describe().toStdString();
    }
}

// A long page whose text lies in table cells wraps as Qt wraps it: a cell is as tall as its text at the width that Qt
// gives it, however many characters the cells hold.
TEST_F(HtmlComparison, LongPagesInCellsWrapAsQtWrapsThem)
{
    QString paragraphs;
    for (int paragraph = 0; paragraph < 2'500; ++paragraph)
        paragraphs += QString("<p>%1 ").arg(paragraph) + QString("lorem ipsum dolor sit amet, ").repeated(8);
    for (const QString& page : {"<table><tr><td>" + paragraphs + "</td></tr></table>", pydocPage(1, 1'500'000)}) {
        const Comparison comparison = compareWithQt(page);
        EXPECT_TRUE(comparison.identical()) << comparison.describe().toStdString();
        EXPECT_EQ(comparison.viewSize.width(), PAGE_WIDTH);
    }
}

// A run of text without blanks far longer than a line, which Qt breaks after its slashes, wraps as Qt wraps it.
TEST_F(HtmlComparison, LongRunsThatQtMayBreakWrapAsQtWrapsThem)
{
    QString key;
    for (int line = 0; line < 250; ++line)
        key += QString("MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEA%1x+Zq").arg(line, 12, 10, QChar('7')) + '/';
    const Comparison comparison = compareWithQt("<h1>The key</h1><p>" + key + "</p><p>Check a download with it.");
    EXPECT_TRUE(comparison.identical()) << comparison.describe().toStdString();
    EXPECT_EQ(comparison.viewSize.width(), PAGE_WIDTH);
}

// The names that Qt gives anchors, an `a`'s name or any element's id, are never shown, but the formats that they make
// are: letters large enough to kern, on either side of named anchors, behind runs of them and behind runs of ids, look
// as Qt shows them, as do ids that a rule of the page's style or of a style element may test.
TEST_F(HtmlComparison, NamedAnchorsLookAsQtShowsThem)
{
    const QString anchors =
        "<p style='font-size: 40px'>Q<a name=x>A</a><a name=y>V</a>A<a name=q>V</a>AWAY <a name='w x'>A</a>"
        "<a name=1></a><a name=2></a>A<a name=3></a><a name=4></a>V<span id=s>T</span><b id=t>o</b><a name=\"\">W</a>"
        "<a id=p name=v>A</a><a NAME=\"n&amp;m\">V</a><span id=k><a name=j>T</a></span><span id=h><a "
        "name=g>o</a></span>"
        "</p><table id=t2><tr id=r><td id=c>W<a name=e href=x>A</a>V</td></tr></table>";
    for (const QString& page :
         {anchors, "<style>#s { color: red }</style>" + anchors, "<style>a[name=v] { color: red }</style>" + anchors,
          "<p>x<style>@media screen { b#t { color: red } }</style>" + anchors}) {
        const Comparison comparison = compareWithQt(page);
        EXPECT_TRUE(comparison.identical()) << page.left(60).toStdString() << comparison.describe().toStdString();
    }
}

// Once the nesting bound has acted, quotes nest no deeper than a sensible depth.
TEST_F(HtmlComparison, SeesWhatTheViewChanged)
{
    const Comparison comparison =
        compareWithQt(QString("<span>").repeated(9'000) + QString("<blockquote>x").repeated(70));
    EXPECT_GE(comparison.firstDifferentRow, 0);
    EXPECT_FALSE(comparison.identical());
    EXPECT_TRUE(compareWithQt("<p>Some <b>bold</b> text").identical());
    // Qt reads the sheet itself; only the forms that pages write and Qt does not read are written for it.
    const QString pageForms = "<style>body { leading: 9px } p.x { fontSize: 20; marginLeft: 30; LETTER-SPACING: 2 }"
                              "</style><p class=x>Some text<br>on two lines<p>and after";
    EXPECT_TRUE(compareWithQt(pageForms).identical()) << compareWithQt(pageForms).describe().toStdString();
}

QTextBlock blockWith(const QTextDocument& document, const QString& text)
{
    return document.find(text).block();
}

// Qt is given each property of an element with defaults once: where an element's properties are given twice, Qt lets
// the last win for the element itself but the first for what lies inside it. Element names match in any case.
TEST_F(HtmlComparison, ReferenceMergesTheDefaultsIntoThePageStyle)
{
    struct Case {
        QString page;
        QStringList texts;
        int pixels;
    };
    for (const auto& [page, texts, pixels] : QList<Case>{
             {"<style>h1 { font-size: 30px }</style><h1>a<b>bold</b><code>code</code></h1>", {"a", "bold", "code"}, 30},
             {"<style>h2, h3 { font-size: 30px }</style><h3>a<a href=x>link</a></h3>", {"a", "link"}, 30},
             {"<style>body { font-size: 14px }</style><body><p>a<b>bold</b></p></body>", {"a", "bold"}, 14},
             {"<style>H1 { font-size: 25px }</style><h1>a<i>italic</i></h1>", {"a", "italic"}, 25},
             {"<style>SMALL { font-size: 8px }</style><p>a<small>small</small>", {"small"}, 8},
             {"<style>h1.title { font-size: 30px }</style><h1>a<b>bold</b></h1>", {"a", "bold"}, 20},
             {"<style>@media screen { h1 { font-size: 30px } }</style><h1>a<b>bold</b></h1>", {"a", "bold"}, 30},
             {"<style>@media print { h1 { font-size: 30px } }</style><h1>a<b>bold</b></h1>", {"a", "bold"}, 20},
         }) {
        const std::unique_ptr<QTextBrowser> qt = shownByQt(page);
        for (const QString& text : texts) {
            const QTextCharFormat format = qt->document()->find(text).charFormat();
            EXPECT_EQ(format.intProperty(QTextFormat::FontPixelSize), pixels) << page.toStdString();
            if (text == texts[0] && blockWith(*qt->document(), text).blockFormat().headingLevel() > 0) {
                // the defaults that the page does not give stay
                EXPECT_TRUE(format.font().bold()) << page.toStdString();
                EXPECT_EQ(format.fontFamilies().toStringList().value(0), "Arial") << page.toStdString();
            }
        }
    }
    const std::unique_ptr<QTextBrowser> coloured =
        shownByQt("<style>P { color: #ff0000 } A { color: #00ff00 }</style><P>red <a href=x>green</a></P>");
    EXPECT_EQ(coloured->document()->find("red").charFormat().foreground().color(), QColor(Qt::red));
    const QTextCharFormat link = coloured->document()->find("green").charFormat();
    EXPECT_EQ(link.foreground().color(), QColor(Qt::green));
    EXPECT_TRUE(link.fontUnderline());
}

// Pages whose body and items the view gives their defaults itself look as with the defaults in the sheet, and so do
// pages that hold what would make them differ.
TEST_F(HtmlComparison, DefaultsThatTheViewGivesLookAsFromTheSheet)
{
    for (const char* page : {
             "<body bgcolor='#ffffff'><ul><li>a<ul><li>b</li></ul></li><li>c</li></ul><p>para <big>big</big> "
             "<font size=5>five</font> <small>s<big>sb</big></small></p><h4>four <b>b</b></h4><h1>one <small>s</small> "
             "<code>c<b>cb</b></code></h1></body>",
             "before<body>in body<ul><li>one</li><li>two<ol><li>n</li></ol></li></ul></body>after body",
             "<body><ol><li>one</li>\n<li>two <a href=x>link</a> <a name=n>named</a></li><li><ul><li>deep<ul><li>"
             "deeper</li></ul></li></ul></li></ol><table><tr><td><ul><li>in a cell</li></ul></td></tr></table></body>",
             "<body><ul><li>a</ul><body><p>second body</p><ul><li>x<br>y<img src=q.png width=3 height=3></li></ul>",
             // not plain
             "<body><ol><li><p>first</p><p>second</p></li><li>plain<p>after</p></li></ol></body>",
             "<body><ul><li>a<ul><li>b</li></ul>text behind</li><li>x<ul><li>y</li></ul><b>bold behind</b></li></ul>",
             "<body><ul>text<b>bold</b><li>a</li>tail</ul><li>orphan</li><ul><li>x<table><tr><td>cell</td></tr>"
             "</table>after<hr>z<blockquote>q</blockquote><pre>pre</pre><div>div</div><h4>h</h4></li></ul></body>",
             "<body><ul><li>a</li><li>b<div>div</div></li></ul><ul><li>c<hr>d</li></ul></body>",
             "<h2><body><li>in a body in a heading</li></body></h2>",
             "<body><table><tr><td>m</td><td><ul><li>a</li><li>b</li></ul><p>p</p></td></tr><tr><td>q</td><td>r</td></"
             "tr>"
             "</table></body>",
             "<small><body>a<b>bold</b></body></small>",
             "<body><center>c<b>b</b><p>p</p><table><tr><td>t</td></tr></table><center>in</center></center></body>",
             // Styles of elements; where one may size a font, the body's rule stays in the sheet
             "<body><div style='color: red; margin-left: 4px'><p>a<b>b</b></p><h2 style=x>h<small>s</small></h2>"
             "<ul><li style='line-height: 30px'>a<br>b</li></ul></div></body>",
             "<body><div style='font-size: 20px'><p>a<b>b</b></p></div></body>",
             "<body><div style='FONT: bold 20px serif'><p>a<b>b</b></p></div></body>",
             "<body><div style='&#102;ont-size: 20px'><p>a<b>b</b></p></div></body>",
             "<body><div style='f\\6fnt-size: 20px'><p>a<b>b</b></p></div></body>",
             "<body style='color: blue'><p>a<span style='text-decoration: underline'>b</span></p></body>",
         }) {
        const Comparison comparison = compareWithQt(page);
        EXPECT_TRUE(comparison.identical()) << page << ": " << comparison.describe().toStdString();
    }
}

// Where the view gives each heading, small print, centre and link its defaults as a style attribute, and leaves a link
// whose underline and colour Qt gives itself alone, the page looks as with the rules in the sheet: links as Qt reads
// their href, what lies inside each, their own styles after the defaults, and pages whose own rules or styles keep the
// defaults in the sheet; and with a palette whose links have another colour, where links take it from the tag, and the
// page's own colours stay where they are that colour too. Each page ends in elements nested deep enough that a sheet
// would cost Qt more than the attributes.
TEST_F(HtmlComparison, DefaultsGivenToTagsLookAsFromTheSheet)
{
    const QString deep = QString("<div>").repeated(100) + "deep";
    QStringList pages = {
        "<p><a href=x>1</a> <a HREF=x>2</a> <a href>3</a> <a href=\"\">4</a> <a href=''>5</a> <a href=\" \">6</a> "
        "<a href=\"&#32;\">7</a> <a href=\"\" href=x>8</a> <a href=x href=\"\">9</a> <a hrefx=y>10</a> "
        "<a href= >11</a> <a name=n>12</a> <a>13</a> <a href=/>14</a> <A NAME=m>15</A> <a 'q' href=x>16</a> "
        "<a =x href=y>17</a> <a x=\"1\"href=y>18</a></p>",
        "<p><a name=x><font color=red>t</font><s>s</s><u>u</u><span style='color: green'>g</span><b>b</b></a> "
        "<a name=y style='color: red; text-decoration: none'>own</a> <a href=z style='color: red'>own link</a> "
        "<a href=q>L<a name=z>in a link</a></a><a name=w><table><tr><td>cell</td></tr></table></a></p>",
        "<h1>one <a name=h>named</a> <code>c</code><small>s<big>b</big></small><font size=5 face=serif>f</font></h1>"
        "<h2 style='color: red'>two<b>b</b></h2><h3>three<tt>t</tt></h3><h2><h1>in two</h1>after</h2>"
        "<small>s<big>b</big><font size=5>f</font><h1>h<small>s</small></h1></small>",
        // colours of the page that the second palette gives links too, around, on and inside anchors
        "<p><font color=red><a name=r>named</a> <a href=r>link</a></font> <a href=s><font color=#FF0000>in</font> "
        "out</a> <a name=t><span style='color: rgb(255, 0, 0)'>span</span>t</a> <a href=u style='COLOR: red'>own</a> "
        "<u><a name=v>under</a></u> <span style='text-decoration: none'><a name=w>plain</a><a href=w>p</a></span></p>",
        "<center>c<p align=left>l</p><div style='text-align: right'>r</div><table><tr><td>t</td></tr></table>"
        "<h1>h</h1></center><body><h3>after a body</h3></body>",
        "<body><ul><li><p>a<b>b</b></p><h1>h<small>s</small></h1><a name=x>n<s>s</s></a></li><li>c<h2>d</h2></li>"
        "</ul><p>x<small>y</small></p></body>",
        "<ul><li><p>a</p><p>b <b>x</b><br>y</p></li><li>c<div>e<span>f</span></div></li><li>g<ul><li>n<p>q</p></li>"
        "</ul>h</li></ul><ol><li>a<table><tr><td>t<p>u</p></td></tr></table>b<pre>p</pre><blockquote>q</blockquote>"
        "<hr>r<img src=i.png width=4 height=4></li></ol><p>after</p>",
        "<ul><li><p style='line-height: 10px'>own</p><div style='-qt-line-height-type: fixed'>f</div><li>next<dl><dt>t"
        "<dd>d</dl></ul><ul><li style='color: red'>styled<p>p</p></ul>",
        // the defaults stay in the sheet, as the rest of the page is a value
        "<p><a name=n>n</a> <a href=\"x\n</p>",
        "<style>a { color: red }</style><p><a name=x>n</a> <a href=y>l</a></p><h1>h</h1>",
        "<style>* { color: green; text-decoration: none }</style><p><a name=x>n</a> <a href=y>l</a></p>",
        "<style>h1 b { font-size: 30px } p { }</style><h1>a<b>b</b></h1><a name=x>n</a>",
        "<h1>a<span style='font-size: 30px'>big<b>b</b></span></h1><a name=x>n<s>s</s></a>",
        "<h2><body>in a heading<a name=x>n</a></body></h2>",
    };
    for (QString& page : pages)
        page += deep;
    for (const QString& page : pages.first(4)) {
        const PageMarkup markup(HtmlPage(page).html);
        EXPECT_TRUE(StyleSheet({}, markup.counts().elements, markup.counts().shape).css().isEmpty())
            << page.toStdString();
    }
    const QPalette before = QGuiApplication::palette();
    for (const QColor& links : {QColor(0x00, 0x00, 0xFF), QColor(Qt::red)}) {
        QPalette palette = before;
        palette.setColor(QPalette::Link, links);
        QGuiApplication::setPalette(palette);
        for (const QString& page : pages) {
            const Comparison comparison = compareWithQt(page);
            EXPECT_TRUE(comparison.identical()) << links.name().toStdString() << " " << page.toStdString() << ": "
                                                << comparison.describe().toStdString();
        }
    }
    QGuiApplication::setPalette(before);
}

// And so do pages whose elements nest at random.
TEST_F(HtmlComparison, PagesOfAnyNestingLookAsQtShowsThem)
{
    for (quint32 seed = 1; seed <= 40; ++seed) {
        const QString page = mixedPage(seed);
        const Comparison comparison = compareWithQt(page);
        EXPECT_TRUE(comparison.identical()) << seed << ": " << comparison.describe().toStdString() << "\n"
                                            << page.toStdString();
    }
}

// Paragraphs of many formats that follow one another, a few of each, are given their leading at once, and each keeps
// the rest of its own format: items of many short lists, and paragraphs that change their alignment, in a cell too.
TEST_F(HtmlComparison, ShortStretchesOfManyFormatsLookAsQtShowsThem)
{
    QString lists;
    QString paragraphs;
    for (int n = 0; n < 30; ++n) {
        lists += QString("<ol><li>one %1</li></ol><ul><li>two %1<li>three %1</ul>").arg(n);
        paragraphs += QString("<p align=right>right %1</p><p>left %1</p>").arg(n);
    }
    const QString page =
        "<h2>Lists</h2>" + lists + paragraphs + "<table><tr><td>" + lists + paragraphs + "</td><td>x</td></tr></table>";
    const Comparison comparison = compareWithQt(page);
    EXPECT_TRUE(comparison.identical()) << comparison.describe().toStdString();
}

// A table of many cells between paragraphs of one leading takes it with them, unless a paragraph in it, or the one
// after it, has another or one of its own.
TEST_F(HtmlComparison, TablesAmongParagraphsOfOneLeadingLookAsQtShowsThem)
{
    QString rows;
    for (int n = 0; n < 12; ++n)
        rows +=
            QString("<tr><td>a %1</td><td align=right>b %1<br>more</td><td><p>c %1</p><p>d %1</p></td></tr>").arg(n);
    const QString table = "<table border=1>" + rows + "</table>";
    for (const QString& page : {
             "<p>before</p>" + table + "<p>after</p>",
             "<p>before</p><table>" + rows
                 + "<tr><td><p style='line-height: 30px'>own</p></td></tr></table><p>after</p>",
             "<p>before</p><table>" + rows + "<tr><td><ul><li>item</li></ul></td></tr></table><p>after</p>",
             "<p>before</p>" + table + "<p style='line-height: 30px'>after</p><p>last</p>",
             "<p style='line-height: 30px'>before</p>" + table + "<p>after</p>",
             "<p>before</p>" + table,
             table + "<p>after</p>",
             "<h2>before</h2><table><tr><td>" + table + "</td></tr></table><p>between</p>" + table + "<h2>after</h2>",
         }) {
        const Comparison comparison = compareWithQt(page);
        EXPECT_TRUE(comparison.identical()) << page.toStdString() << comparison.describe().toStdString();
    }
}

// Every paragraph without a leading of its own has the body's, whether or not the page writes <body>.
TEST_F(HtmlComparison, ReferenceGivesParagraphsTheBodysLeading)
{
    const QString blocks = "<h2>heading</h2><p>para<br>graph</p><div>division</div><table><tr><td>cell</td></tr>"
                           "</table><ul><li>item</li></ul>";
    struct Case {
        QString page;
        int leading; // of all but the item
        int itemLeading;
    };
    for (const auto& [page, leading, itemLeading] : QList<Case>{
             {blocks, 2, 4},
             {"<body>" + blocks + "</body>", 2, 4},
             {"<style>body { leading: 6 }</style><body>" + blocks + "</body>", 6, 4},
             {"<style>BODY, li { leading: 7px }</style><body>" + blocks + "</body>", 7, 7},
             {"<style>body { leading: 6 } li { leading: 1 }</style>" + blocks, 6, 1},
         }) {
        const std::unique_ptr<QTextBrowser> qt = shownByQt(page);
        for (const char* text : {"heading", "para", "division", "cell", "item"}) {
            const QTextBlockFormat format = blockWith(*qt->document(), text).blockFormat();
            EXPECT_EQ(format.lineHeightType(), QTextBlockFormat::LineDistanceHeight) << page.toStdString() << text;
            EXPECT_EQ(format.lineHeight(), text == std::string_view("item") ? itemLeading : leading)
                << page.toStdString() << text;
        }
    }
    const QString lines = "<p>" + QString("line<br>").repeated(7) + "last</p>";
    EXPECT_EQ(shownByQt("<body>" + lines + "</body>")->document()->size(), shownByQt(lines)->document()->size());
}

} // namespace
} // namespace zun::test
