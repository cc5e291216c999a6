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

// Where a bound of the view still changes what Qt shows of a sound page in good time: data in scripts that shows, a
// sheet of a few hundred declarations cut short, a numbered list that counts from 1 again after 1,000 items.
const QStringList CHANGED_BY_BOUNDS = {"api-smallest",         "api-depth2-entries30", "api-depth3-entries60",
                                       "api-depth1-entries40", "manual-250",           "manual-180",
                                       "list-ol-1500",         "chapter-51k-17k"};

class HtmlCorpus : public GuiTest, public testing::WithParamInterface<CorpusPage> {};

TEST_P(HtmlCorpus, LooksAsQtShowsIt)
{
    if (CHANGED_BY_BOUNDS.contains(GetParam().name))
        GTEST_SKIP() << "the view's bounds still change this page";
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
