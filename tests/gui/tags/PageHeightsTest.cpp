// The height that the HTML view expects of a page is never below the height that Qt lays it out to, and not far above
// it, for text in table cells as for text outside: a table's columns are as wide as Qt makes them.

#include "gui/GuiTest.h"

#include "gui/text/PageHeights.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>

namespace zun::test {
namespace {

constexpr int WIDTH = 800;

qreal laidOutByQt(QTextDocument& document)
{
    document.setTextWidth(WIDTH);
    document.documentLayout()->blockBoundingRect(document.lastBlock());
    return document.documentLayout()->documentSize().height();
}

TEST(PageHeights, FollowWhatQtLaysOut)
{
    const QString prose = QString("lorem ipsum dolor sit amet, consectetur adipiscing ").repeated(40);
    const QString lines = QString("a&nbsp;line&nbsp;held&nbsp;together<br>").repeated(40); // as wide as all of it
    const QString unbroken = QString("word&nbsp;").repeated(150);
    const QString small = "<table><tr><td>small</td></tr></table>";
    struct Case {
        const char* what;
        QString page;
        double above = 1.35; // the most that the height may be above Qt's
    };
    const QString sentence = "lorem ipsum dolor sit amet, consectetur adipiscing elit";
    // Between paragraphs Qt leaves the larger of the margins below the one and above the other, not both.
    const QString margins = "<p style='margin-top:30px; margin-bottom:50px'>x<p style='margin:20px 0 10px'>y"
                            "<ul><li>a<li>b</ul><p style='margin-top:70px'>z<hr><pre>a\nb</pre><p>"
                            + sentence;
    const Case cases[] = {
        {"outside tables", "<p>" + prose + "<p>" + prose},
        {"short paragraphs", ("<p>" + sentence).repeated(200), 1.02},
        {"short paragraphs in a cell", "<table><tr><td>" + ("<p>" + sentence).repeated(200) + "</td></tr></table>",
         1.02},
        {"paragraphs of all margins", margins.repeated(20), 1.05},
        {"paragraphs of all margins in a cell", "<table><tr><td>" + margins.repeated(20) + "</td></tr></table>", 1.05},
        {"paragraphs beside tables", (margins + small).repeated(20), 1.1},
        // A line is as tall as the most that its fonts reach above the baseline, leadings included, and below it.
        {"lines of two fonts",
         ("<p style='font: 12px \"Liberation Sans\"'>" + sentence
          + " <span style='font-family:\"DejaVu Sans Mono\"'>code()</span> " + sentence)
             .repeated(200),
         1.1},
        // Only a line that holds no text, in an empty paragraph or behind a line end, is as tall as the paragraph's own
        // font makes it. The estimate gives all lines of a paragraph one height.
        {"paragraphs of a larger font than their text",
         ("<p style='font-size:40px'><span style='font-size:10px'>" + sentence + "</span><p style='font-size:30px'>")
             .repeated(50),
         1.1},
        {"lines of no text in a larger font",
         ("<p style='font-size:40px'><span style='font-size:10px'>" + sentence + "<br><br>" + sentence + "<br></span>")
             .repeated(50),
         2.5},
        {"in a cell", "<table><tr><td>" + prose + "</td></tr></table>"},
        {"beside a narrow column", "<table border=1 cellpadding=4><tr><td>x</td><td>" + prose + "</td></tr></table>"},
        {"beside lines broken by <br>", "<table><tr><td>" + lines + "</td><td>" + prose + "</td></tr></table>"},
        {"unbroken", "<table><tr><td>" + unbroken + "</td><td>" + prose + "</td></tr></table>"},
        {"in three columns",
         "<table cellspacing=6><tr><td>" + prose + "</td><td>x</td><td>" + prose + prose + "</td></tr></table>"},
        {"a column of a share", "<table width=100%><tr><td bgcolor=red>&nbsp;&nbsp;</td><td>&nbsp;</td><td "
                                "width=100%>"
                                    + prose + "</td></tr></table>"},
        // Qt gives a column whose share is all there is of nothing the whole room, and the others their least.
        {"a column of no share", "<table><tr><td width=0%>x</td><td>" + prose + "</td></tr></table>", 2},
        {"a column of a width", "<table><tr><td width=150>" + prose + "</td><td>" + prose + "</td></tr></table>"},
        {"across columns", "<table><tr><td colspan=2>" + prose + "</td></tr><tr><td>x</td><td>" + lines
                               + "</td></tr><tr><td rowspan=2>" + prose + "</td><td>y</td></tr></table>"},
        // Cells of a few formats, each read once: their own padding on some sides, the table's on the others.
        {"cells of their own padding",
         "<table border=1 cellpadding=3>"
             + QString("<tr><td style='padding: 12px'>" + small + "</td><td style='padding-top: 30px'>" + prose
                       + "</td><td>" + small + "</td></tr>")
                   .repeated(3)
             + "<tr><td colspan=2 style='padding-left: 40px'>" + prose + "</td><td>x</td></tr></table>",
         1.1},
        // Of the tables in a cell, Qt takes the narrowest at the most.
        {"tables in a cell", "<table><tr><td>x</td><td><table><tr><td>" + prose + "</td></tr></table>" + small
                                 + "</td></tr><tr><td>" + prose + "</td></tr></table>"},
        // Cells that span hold tables, so the cells come in another order column by column than in the page. Of
        // cells that span columns and hold tables the estimate stays further above.
        {"tables in cells that span",
         "<table border=1><tr><td rowspan=2>" + small + prose + "</td><td colspan=2>" + prose
             + "</td></tr><tr><td><table><tr><td>" + prose + "</td><td>x</td></tr></table></td><td>" + lines
             + "</td></tr><tr><td colspan=3>" + small + "</td></tr></table>",
         1.5},
        {"tables and text in a cell",
         "<table><tr><td>x</td><td>" + small + "<p>" + prose + small + "</td></tr></table>"},
        {"lines that do not wrap", "<pre>" + QString("let x = y;\n").repeated(50) + prose + "</pre><p>" + prose},
        // Wider than the page, they leave the prose beside them a column a few letters wide.
        {"lines that do not wrap in a cell",
         "<table><tr><td><pre>" + QString("let x = y; ").repeated(20) + "\nz</pre></td><td>" + prose
             + "</td></tr></table>",
         1.6},
        // A line that does not wrap takes the blanks that end it in its column, as Qt does, and a tab among them, whose
        // width depends on where it stands, may begin a piece of its own.
        {"lines that end in blanks in a cell",
         "<table><tr><td><pre>" + QString("let x = y;     \n").repeated(20) + "let\tz = x; \t \n</pre>" + prose
             + " <br>" + prose + "</td><td>" + prose + "</td></tr></table>",
         1.6},
        // Many of them make the column far wider than its text.
        {"a line that ends in many blanks in a cell",
         "<table><tr><td><pre>let x = y;" + QString(60, u' ') + "</pre></td><td>" + prose + "</td></tr></table>"},
        {"a paragraph that keeps its blanks and ends in many in a cell",
         "<table><tr><td><p style='white-space:pre-wrap'>let x = y;" + QString(60, u' ') + "</p></td><td>" + prose
             + "</td></tr></table>"},
        {"in items of a cell", "<table><tr><td><ul><li>" + prose + "<li>" + prose + "</ul></td></tr></table>"},
        {"names of code in a cell",
         "<table><tr><td>x</td><td>"
             + QString("configure(self, cnf=None, **kw) -&gt; &lt;widget&gt; tag_bind(sequence=, func=) `a` ~b ^c #d "
                       "@e; __init__(self,master=None)&nbsp;&nbsp;&nbsp;(&nbsp;x&nbsp;) ")
                   .repeated(40)
             + "</td></tr></table>"},
    };
    for (const auto& [what, page, above] : cases) {
        QTextDocument document;
        document.setHtml(page);
        const qreal qt = laidOutByQt(document);
        const qreal expected = PageHeights(document, false).at(WIDTH);
        EXPECT_GE(expected, qt) << what;
        EXPECT_LE(expected, qt * above) << what;
    }
}

// With no width, each character takes a line of its own, and a row of a table is as tall as its tallest cell, not as
// all of its cells together. The most at any width takes the tallest line and the widest margins for each, and counts
// the characters of a table in a cell as those of that cell.
TEST(PageHeights, GiveEachCharacterALineWhereThereIsNoWidth)
{
    QString rows;
    for (int row = 0; row < 20; ++row)
        rows += QString("<tr><td>a %1</td><td>bb %1</td><td>c</td><td>dddd %1</td><td>e</td><td rowspan=2>f</td></tr>")
                    .arg(row);
    struct Case {
        QString page;
        double mostAbove; // the most that mostHeightOf() may be above Qt's height
    };
    const Case cases[] = {
        {"<p>before</p><table border=1 cellpadding=3>" + rows + "</table><p>after</p>", 3},
        {"<table cellspacing=5><tr><td>x</td><td><table border=2>" + rows + "</table></td></tr></table>", 4.5},
        {"<p>lorem ipsum</p><p style='margin: 20px'>dolor sit amet</p>", 1.5},
    };
    for (const auto& [page, mostAbove] : cases) {
        QTextDocument document;
        document.setHtml(page);
        QTextOption anywhere = document.defaultTextOption();
        anywhere.setWrapMode(QTextOption::WrapAnywhere);
        document.setDefaultTextOption(anywhere);
        document.setTextWidth(0);
        document.documentLayout()->blockBoundingRect(document.lastBlock());
        const qreal qt = document.documentLayout()->documentSize().height();
        const qreal expected = PageHeights(document, true).at(0);
        EXPECT_GE(expected, qt) << page.toStdString();
        EXPECT_LE(expected, qt * 1.5) << page.toStdString();
        const qreal most = mostHeightOf(document);
        EXPECT_GE(most, expected) << page.toStdString();
        EXPECT_LE(most, qt * mostAbove) << page.toStdString();
        EXPECT_EQ(tallerAtAnyWidth(document, most), false) << page.toStdString();
    }
}

// What fits() finds without looking for breaks is never below what at() finds, so the two tell alike.
TEST(PageHeights, FitWhereTheirHeightLeavesRoom)
{
    const QString prose = QString("lorem ipsum dolor sit amet, consectetur adipiscing ").repeated(40);
    const QString pages[] = {
        "<p>" + prose + "<p>short<p>" + prose.repeated(5),
        "<p>" + QString("x").repeated(3'000) + " " + prose, // a word wider than any line
        "<p>" + prose + "<br>" + prose + "<br><br>end",
        "<pre>let x = y;\nlet z = x;</pre><p>" + prose,
        "<p>" + prose + "<img width=300 height=40>" + prose,
        "<table><tr><td>" + prose + "</td><td>" + prose + "</td></tr></table><p>" + prose,
        "<p style=\"letter-spacing:3px; word-spacing:9px\">" + prose + "\t" + prose,
    };
    for (const QString& page : pages) {
        QTextDocument document;
        document.setHtml(page);
        for (const bool breaksAnywhere : {false, true}) {
            for (const qreal width : {0.0, 30.0, 120.0, 400.0, 800.0, 5'000.0}) {
                const qreal height = PageHeights(document, breaksAnywhere).at(width);
                // Each asked first, before at() has found the breaks.
                EXPECT_TRUE(PageHeights(document, breaksAnywhere).fits(width, height)) << width << page.toStdString();
                EXPECT_FALSE(PageHeights(document, breaksAnywhere).fits(width, height - 0.5))
                    << width << page.toStdString();
            }
        }
    }
}

// The runs of each paragraph's text, kept by a walk in the paragraphs' order, are those of the paragraph asked for in
// any order, and give the same heights.
TEST(PageHeights, KeepTheRunsOfEachParagraph)
{
    const QString prose =
        QString("lorem <b>ipsum</b> dolor <span style='font-size:30px'>sit</span> amet ").repeated(30);
    const QString cells = "<table><tr><td>" + prose + "<p>x<td><h1>" + prose + "</h1><p>y<tr><td><p>a<p>" + prose
                          + "<td><i>" + prose + "</i></table>";
    QTextDocument document;
    document.setHtml("<p>" + prose + cells + "<p><small>" + prose + "</small>" + cells);
    PageMeasures measures(document);
    std::vector<QTextBlock> blocks;
    const auto runsOf = [](const QTextBlock& block) {
        std::vector<std::pair<int, int>> runs;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            runs.emplace_back(fragment.fragment().charFormatIndex(), fragment.fragment().length());
        return runs;
    };
    qsizetype position = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        std::vector<TextRun> runs;
        for (const auto& [format, length] : runsOf(block))
            runs.push_back({format, length});
        measures.keepRuns(block, position, runs);
        blocks.push_back(block);
        position += block.length();
    }
    for (const auto& block : {blocks[3], blocks[1], blocks.back(), blocks[2], blocks[2], blocks.front()}) {
        const std::optional<PageMeasures::Kept> kept = measures.keptRuns(block);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->position, block.position());
        std::vector<std::pair<int, int>> runs;
        for (const TextRun& run : kept->runs)
            runs.emplace_back(run.format, run.length);
        EXPECT_EQ(runs, runsOf(block));
    }
    QTextDocument other;
    other.setHtml("<p>other");
    EXPECT_FALSE(PageMeasures(other).keptRuns(other.begin()));
    for (const qreal width : {0.0, 200.0, 800.0})
        EXPECT_EQ(PageHeights(document, false, &measures).at(width), PageHeights(document, false).at(width)) << width;
}

// The estimate adds the advances of a paragraph of printable ASCII straight from its fonts' tables of those characters,
// so no other character may pass, wherever it stands among four.
TEST(PageHeights, TellPrintableAsciiFromAnyOtherCharacter)
{
    EXPECT_TRUE(allPrintable(u""));
    EXPECT_TRUE(allPrintable(u" ~"));
    const QString printable = QString(" !09AZaz~").repeated(3);
    EXPECT_TRUE(allPrintable(printable));
    for (const char16_t other :
         {u'\0', u'\t', u'\n', char16_t(0x1f), char16_t(0x7f), char16_t(0x80), char16_t(0xa0), char16_t(0x120),
          char16_t(0x17e), char16_t(0x2028), char16_t(0xff20), char16_t(0xfffe), char16_t(0xffff)}) {
        for (qsizetype at = 0; at < printable.size(); ++at) {
            QString text = printable;
            text[at] = QChar(other);
            EXPECT_FALSE(allPrintable(text)) << int(other) << " at " << at;
            EXPECT_FALSE(allPrintable(QStringView(text).sliced(at % 4, text.size() - at % 4))) << int(other);
        }
    }
}

} // namespace
} // namespace zun::test
