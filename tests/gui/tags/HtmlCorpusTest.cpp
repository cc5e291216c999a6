// Pages of the shapes that documentation takes look in the HTML view as Qt shows them: pixel for pixel at 800 pixels,
// with the same text. scripts/html-corpus runs the whole corpus, and pages on disk.

#include "HtmlCorpus.h"
#include "HtmlComparison.h"
#include "gui/GuiTest.h"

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

TEST_P(HtmlCorpus, LooksAsQtShowsIt)
{
    const Comparison comparison = compareWithQt(GetParam().make());
    EXPECT_TRUE(comparison.identical()) << comparison.describe().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sample, HtmlCorpus, testing::ValuesIn(makeCorpus(CorpusSize::Sample)),
                         [](const testing::TestParamInfo<CorpusPage>& page) {
                             return QString(page.param.name).replace(u'-', u'_').toStdString();
                         });

using HtmlComparison = GuiTest;

// Pages that nest, span or hold pictures deeper or wider than ordinary pages do, but that Qt still shows in well under
// a second, are shown whole.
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
             thread + "last",
             QString("<ul><li>level").repeated(60),
             QString("<div>level ").repeated(60),
             QString("<blockquote>On day someone wrote:<br>").repeated(70),
             "<table border=1><tr><td rowspan=50>tall</td><td>r0</td></tr>" + rows + "</table>",
             "<table border=1><tr><th colspan=150>header</th></tr><tr>" + numbers + "</tr></table>",
             "<p>" + QString("word <img src=a.png width=8 height=8> ").repeated(400),
             QString("<table border=1><tr><td>cell ").repeated(12) + "inner"
                 + QString("</td></tr></table>").repeated(12),
         }) {
        const Comparison comparison = compareWithQt(page);
        EXPECT_TRUE(comparison.identical()) << page.left(60).toStdString() << comparison.describe().toStdString();
    }
}

// Tables nested beyond fifteen levels are shown as plain text.
TEST_F(HtmlComparison, SeesWhatTheViewChanged)
{
    const QString tables = QString("<table border=1><tr><td>cell").repeated(16);
    const Comparison comparison = compareWithQt(tables);
    EXPECT_GE(comparison.firstDifferentRow, 0);
    EXPECT_FALSE(comparison.identical());
    EXPECT_TRUE(compareWithQt("<p>Some <b>bold</b> text").identical());
    // Qt reads the sheet itself; only the forms that pages write and Qt does not read are written for it.
    const QString pageForms = "<style>body { leading: 9px } p.x { fontSize: 20; marginLeft: 30; LETTER-SPACING: 2 }"
                              "</style><p class=x>Some text<br>on two lines<p>and after";
    EXPECT_TRUE(compareWithQt(pageForms).identical()) << compareWithQt(pageForms).describe().toStdString();
}

} // namespace
} // namespace zun::test
