// Holds the reference pages in docs/ against the real tables, so that nothing can be added without a word there.
#include "gui/GuiTest.h"

#include "gui/tags/TagTable.h"
#include "parse/node/expr/SysExprNode.h"
#include "run/sys/SysDefs.h"

namespace zun::test {
namespace {

using testing::IsEmpty;

using GuideTest = GuiTest;

QStringList sectionsOf(const QString& page)
{
    return QString::fromUtf8(readFile(sourcePath("docs/" + page))).split("\n## ");
}

bool names(const QString& text, const QString& code)
{
    return text.contains('`' + code + '`');
}

QStringList membersMissingFrom(const QString& text, const PseudoClass& table)
{
    QStringList missing;
    for (const auto& [name, attribute] : table.attrs())
        missing += name;
    for (const auto& [name, function] : table.funs())
        missing += function.getBody() ? function.signature() : name;
    missing.removeIf([&](const QString& code) { return names(text, code); });
    return missing;
}

TEST_F(GuideTest, GivesEveryMemberWithItsSignature)
{
    QStringList sections = sectionsOf("library.md");
    EXPECT_THAT(membersMissingFrom(sections.takeLast(), GuiExprNode::table()), IsEmpty());
    EXPECT_THAT(membersMissingFrom(sections.join('\n'), SysDefs::table()), IsEmpty());
}

// A property counts only among the common ones, or in a section that names its tag.
TEST_F(GuideTest, NamesEveryTagWithItsProperties)
{
    const QStringList sections = sectionsOf("tags.md");
    const QString common = sections.filter("Common properties\n").value(0);
    const TagTable tags;
    QStringList missing;
    for (const auto& [key, tag] : tags.all()) {
        const QString own = sections.filter("`<" + tag.name() + ">`").join('\n');
        if (own.isEmpty())
            missing += tag.name();
        for (const QString& property : tag.props().names()) {
            if (!names(own, property) && !names(common, property))
                missing += tag.name() + ' ' + property;
        }
    }
    EXPECT_EQ(missing.join(", "), "");
}

} // namespace
} // namespace zun::test
