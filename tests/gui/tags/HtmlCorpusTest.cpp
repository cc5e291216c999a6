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

// Tables nested beyond ten levels are shown as plain text.
TEST_F(HtmlComparison, SeesWhatTheViewChanged)
{
    const QString tables = QString("<table border=1><tr><td>cell").repeated(12);
    const Comparison comparison = compareWithQt(tables);
    EXPECT_GE(comparison.firstDifferentRow, 0);
    EXPECT_FALSE(comparison.identical());
    EXPECT_TRUE(compareWithQt("<p>Some <b>bold</b> text").identical());
}

} // namespace
} // namespace zun::test
