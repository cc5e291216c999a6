/*
 * Lays out plain widgets with each layout manager and compares the resulting geometry, to the
 * pixel, with values worked out by hand. A test lists preferred sizes and constraints, from which
 * Container builds a widget with a ManagedLayout around the manager under test. The test may then
 * change the manager's fields, and boundsAt() resizes the widget, forces a pass and returns the
 * children's bounds as text in the order they were added. The last two tests are about
 * ManagedLayout itself: changes during a pass, and members that move between containers.
 */
#include "gui/layout/BorderLayout.h"
#include "gui/layout/BoxLayout.h"
#include "gui/layout/CardLayout.h"
#include "gui/layout/ExplicitLayout.h"
#include "gui/layout/FlowLayout.h"
#include "gui/layout/GridBagLayout.h"
#include "gui/layout/GridLayout.h"
#include "gui/layout/ManagedLayout.h"
#include "gui/layout/WidgetState.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QWidget>

#include <gmock/gmock.h>

#include <climits>

namespace zun {
namespace {

using testing::ElementsAre;
using Cell = GridBagConstraints;

struct Member {
    QSize size;
    Constraint constraint;
};

Member inCell(QSize size, const Cell& cell)
{
    return {size, std::make_shared<Cell>(cell)};
}

template <class Manager>
struct Container {
    template <class... Arguments>
    explicit Container(std::initializer_list<Member> members, Arguments... arguments)
        : manager(std::make_shared<Manager>(arguments...)), layout(new ManagedLayout(widget, manager))
    {
        for (const Member& member : members)
            add(member);
    }

    void add(const Member& member)
    {
        children.append(new QWidget);
        setPreferredSize(*children.last(), member.size);
        layout->add(*children.last(), member.constraint);
    }

    // "x,y wxh" for each child.
    QString boundsAt(int width, int height)
    {
        widget.resize(width, height);
        // Tests change manager fields such as cols directly, which tells the layout nothing, so
        // what it holds must be dropped before activate().
        layout->invalidate();
        layout->activate();
        QStringList texts;
        for (const QWidget* child : children)
            texts << QString("%1,%2 %3x%4").arg(child->x()).arg(child->y()).arg(child->width()).arg(child->height());
        return texts.join(" | ");
    }

    // Works for containers that are not on the screen, where isVisible() would be false for every
    // child.
    QString shown() const
    {
        QString marks;
        for (const QWidget* child : children)
            marks += isShown(*child) ? '#' : '-';
        return marks;
    }

    // The order of declaration matters: the constructor hands widget and manager to the new
    // layout, so both must be initialized before it.
    QWidget widget;
    std::shared_ptr<Manager> manager;
    ManagedLayout* layout;
    QList<QWidget*> children;
};

// Columns that don't fill the room are centred as a block, and so are those that overflow it,
// after which members are cut at the left and top edges. In "a column shrinks to nothing" the
// weighted column gives up its 100, the other starts at (50 - 100) / 2 = -25, and 75 of its 100
// pixels remain.
TEST(GridBagLayout, PlacesToThePixel)
{
    const Member plain{{10, 10}};
    const struct {
        const char* what;
        std::initializer_list<Member> members;
        QSize room;
        // In "overflows a lower row" the rows need 35 of 30 pixels, so the weighted one shrinks
        // from 25 to 20. Its member keeps its height of 25 and is centred at 10 - 2.5 = 7.5, which
        // becomes 7.
        const char* bounds;
    } cases[] = {
        {"centred without weights, stretched to the row",
         {{{50, 20}}, {{30, 40}}, inCell({20, 10}, {.gridwidth = 0})},
         {200, 100},
         "50,30 50x40 | 100,30 30x40 | 130,30 20x40"},
        {"extra room by weight",
         {inCell({40, 20}, {.weightx = 1}), inCell({40, 20}, {.weightx = 3})},
         {200, 20},
         "15,0 40x20 | 115,0 40x20"},
        {"a column shrinks to nothing",
         {inCell({100, 20}, {.weightx = 1}), {{100, 20}}},
         {50, 20},
         "0,0 0x0 | 0,0 75x20"},
        {"clipped at the top left only", {{{100, 20}}, {{100, 20}}}, {150, 10}, "0,0 75x15 | 75,0 100x15"},
        {"a remainder ends the row",
         {plain, inCell({10, 10}, {.gridwidth = 0}), plain, plain},
         {20, 20},
         "0,0 10x10 | 10,0 10x10 | 0,10 10x10 | 10,10 10x10"},
        {"a remainder ends the column",
         {inCell({10, 10}, {.gridheight = 0}), plain, plain},
         {20, 20},
         "0,0 10x20 | 10,0 10x10 | 10,10 10x10"},
        {"a relative span leaves the last column",
         {plain, plain, inCell({10, 10}, {.gridwidth = 0}), inCell({5, 5}, {.gridwidth = -1, .fill = Cell::BOTH})},
         {30, 15},
         "0,0 10x10 | 10,0 10x10 | 20,0 10x10 | 0,10 20x5"},
        {"half a pixel is dropped", {inCell({15, 10}, {.weightx = 1})}, {20, 10}, "2,0 15x10"},
        {"overflows a lower row",
         {plain, inCell({10, 25}, {.gridx = 0, .gridy = 1, .weighty = 1})},
         {10, 30},
         "0,0 10x10 | 0,7 10x25"},
        {"margin and anchor",
         {inCell({10, 10}, {.weightx = 1, .anchor = Cell::SOUTHEAST, .insets = {4, 4, 4, 4}})},
         {50, 18},
         "36,4 10x10"},
        {"a position below -1 skips columns",
         {plain, inCell({10, 10}, {-40, 0}), inCell({6, 10}, {20, 0})},
         {26, 10},
         "0,0 10x10 | 16,0 10x10 | 10,0 6x10"},
    };
    for (const auto& [what, members, room, bounds] : cases)
        EXPECT_EQ(Container<GridBagLayout>(members).boundsAt(room.width(), room.height()), bounds) << what;
}

// The spanning member needs 100 where the columns have 30 + 20, so 50 are missing. They go to the
// last column, or by weight: 1 to 3 gives 12.5 and 37.5, hence 42 and 58, the last column taking
// the rounding. A span's weight beyond that of its columns is shared out likewise: with 1, 1 and 4
// the columns get 55 and 45, then 20 more each.
TEST(GridBagLayout, SpansAddWhatIsMissing)
{
    const auto widths = [](double left, double right, double both, int room) {
        Container<GridBagLayout> grid({inCell({100, 10}, {0, 1, 2, 1, both}), inCell({30, 10}, {0, 0, 1, 1, left}),
                                       inCell({20, 10}, {1, 0, 1, 1, right})});
        EXPECT_EQ(grid.widget.sizeHint(), QSize(100, 20));
        EXPECT_TRUE(grid.manager->getLayoutDimensions().columnWidths.empty());
        grid.boundsAt(room, 20);
        return grid.manager->getLayoutDimensions().columnWidths;
    };
    EXPECT_THAT(widths(0, 0, 0, 100), ElementsAre(30, 70));
    EXPECT_THAT(widths(1, 3, 0, 100), ElementsAre(42, 58));
    EXPECT_THAT(widths(0, 0, 2, 140), ElementsAre(30, 110));
    EXPECT_THAT(widths(1, 1, 4, 140), ElementsAre(75, 65));
    EXPECT_THAT(widths(0.1, 0.2, 0, 100), ElementsAre(46, 54));
}

TEST(GridBagLayout, CountsInsetsAndSurvivesWildRecords)
{
    Container<GridBagLayout> inset({{{25, 10}}});
    inset.widget.setContentsMargins(3, 0, 0, 0);
    // The content area is 20 wide, so the member starts at 3 - 2.5 = 0.5. The margin absorbs the
    // overflow and nothing is cut.
    EXPECT_EQ(inset.boundsAt(23, 10), "0,0 25x10");

    // No geometry is expected of such records, just that the pass ends and the number of columns
    // stays bounded.
    for (const int whole : {INT_MIN, -3, 0, INT_MAX}) {
        for (const double weight : {-1.0, 1e308, double(INFINITY), double(NAN)}) {
            const Member wild = inCell({9, 9}, {whole, whole, whole, whole, weight, weight, Cell::EAST, Cell::NONE,
                                                QMargins(whole, whole, whole, whole)});
            Container<GridBagLayout> grid({wild, {{10, 10}}, wild, {{10, 10}}});
            grid.boundsAt(100, 100);
            EXPECT_LT(grid.manager->getLayoutDimensions().columnWidths.size(), 50'000u);
        }
    }
}

// The size hint takes the greatest width and height from different cards, 100 and 80, plus a gap
// on both sides. An unknown name changes nothing, and of two cards with one name the later is
// shown. When the shown card is removed or hidden, another takes its place.
TEST(CardLayout, ShowsOneCardAtATime)
{
    Container<CardLayout> deck({{{100, 20}, CardName{"a"}}, {{40, 80}, CardName{"b"}}, {{1, 1}, CardName{"c"}}});
    deck.manager->hGap = 5;
    deck.manager->vGap = 3;
    EXPECT_EQ(deck.widget.sizeHint(), QSize(110, 86));
    EXPECT_EQ(deck.boundsAt(50, 50), "5,3 40x44 | 5,3 40x44 | 5,3 40x44");
    EXPECT_EQ(deck.shown(), "#--");
    CardLayout::show(deck.layout->items(), "c");
    CardLayout::show(deck.layout->items(), "unknown");
    EXPECT_EQ(deck.shown(), "--#");
    deck.layout->remove(*deck.children[2]);
    EXPECT_EQ(deck.shown(), "#--");

    deck.add({{1, 1}, CardName{"a"}});
    CardLayout::show(deck.layout->items(), "a");
    EXPECT_EQ(deck.shown(), "---#");
    deck.children[3]->hide();
    deck.boundsAt(50, 50);
    EXPECT_EQ(deck.shown(), "#---");
}

// A width of 0 stands for the preferred 50, and a constraint meant for another layout counts as
// position 0,0 at the preferred size. The hint reaches to the furthest edges, 85 and 50, plus
// margins: 89 by 56. Hidden members don't count, which leaves 60 + 4 = 64.
TEST(ExplicitLayout, FillsInPreferredSizes)
{
    Container<ExplicitLayout> panel({{{50, 15}, ExplicitConstraints{10, 20, 0, 30}},
                                     {{8, 9}, BorderSide::North},
                                     {{1, 1}, ExplicitConstraints{-5, 0, 90, 4}}});
    panel.widget.setContentsMargins(1, 2, 3, 4);
    EXPECT_EQ(panel.widget.sizeHint(), QSize(89, 56));
    EXPECT_EQ(panel.boundsAt(20, 20), "11,22 50x30 | 1,2 8x9 | -4,2 90x4");
    panel.children[2]->hide();
    EXPECT_EQ(panel.widget.sizeHint(), QSize(64, 56));
}

TEST(BoxLayout, GivesSpareRoomToThoseThatWantIt)
{
    Container<BoxLayout> column({{{30, 10}}, {{20, 10}}, {{40, 10}}}, Qt::Vertical);
    column.manager->gap = 2;
    column.children[1]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    EXPECT_EQ(column.widget.sizeHint(), QSize(40, 34));
    EXPECT_EQ(column.boundsAt(60, 100), "0,0 60x10 | 20,12 20x10 | 0,24 60x10");

    // The wish of a nested member counts for its container.
    auto* nested = new QWidget;
    auto* eager = new QWidget;
    eager->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    (new ManagedLayout(*nested, std::make_shared<BorderLayout>()))->add(*eager);
    column.layout->add(*nested);
    column.boundsAt(60, 100);
    // Three heights of 10 and three gaps of 2 put it at 36, and it takes the remaining 64.
    EXPECT_EQ(nested->geometry(), QRect(0, 36, 60, 64));
}

// Edges are rounded rather than widths, so no pixel is lost: 32 / 3 puts them at 0, 10, 21 and 32.
// With two columns the three members need a second row; with both counts 0 they share one row
// again.
TEST(GridLayout, MakesEqualCells)
{
    Container<GridLayout> grid({{{10, 5}}, {{4, 8}}, {{1, 1}}});
    EXPECT_EQ(grid.boundsAt(32, 10), "0,0 10x10 | 10,0 11x10 | 21,0 11x10");
    grid.manager->cols = 2;
    grid.manager->hGap = 2;
    grid.manager->vGap = 4;
    EXPECT_EQ(grid.widget.sizeHint(), QSize(22, 20));
    EXPECT_EQ(grid.boundsAt(42, 24), "0,0 20x10 | 22,0 20x10 | 0,14 20x10");
    grid.manager->rows = grid.manager->cols = 0;
    EXPECT_EQ(grid.boundsAt(34, 10), "0,0 10x10 | 12,0 10x10 | 24,0 10x10");
}

TEST(FlowLayout, WrapsAndAligns)
{
    Container<FlowLayout> flow({{{40, 10}}, {{40, 20}}, {{40, 10}}});
    EXPECT_EQ(flow.widget.sizeHint(), QSize(140, 30));
    EXPECT_EQ(flow.boundsAt(140, 50), "5,10 40x10 | 50,5 40x20 | 95,10 40x10");
    flow.manager->alignment = FlowLayout::Alignment::Right;
    // Two members need 95 of the 100 pixels with their gaps of 5, so the third wraps to y = 5 + 20
    // + 5 = 30.
    EXPECT_EQ(flow.boundsAt(100, 50), "10,10 40x10 | 55,5 40x20 | 55,30 40x10");
}

// A member without a constraint goes to the centre as well and displaces the earlier one, which
// gets no room. The centre is 100 - 20 - 15 - 2 * 2 = 61 wide.
TEST(BorderLayout, GivesTheCentreTheRest)
{
    using enum BorderSide;
    Container<BorderLayout> panel(
        {{{9, 10}, North}, {{9, 12}, South}, {{20, 5}, West}, {{15, 5}, East}, {{1, 1}, Center}, {{30, 40}}});
    panel.manager->hGap = 2;
    panel.manager->vGap = 3;
    EXPECT_EQ(panel.widget.sizeHint(), QSize(69, 68));
    EXPECT_EQ(panel.boundsAt(100, 100), "0,0 100x10 | 0,88 100x12 | 0,13 20x72 | 85,13 15x72 | 0,0 0x0 | 22,13 61x72");
}

// The first child's resize event arrives in the middle of a pass. There the test deletes the
// second child and swaps the manager, so the pass may rely neither on its members nor on the
// layout to keep the old manager alive.
TEST(ManagedLayout, MembersMayLeaveDuringAPass)
{
    struct Saboteur : QObject {
        std::function<void()> act;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Resize && act)
                std::exchange(act, {})();
            return false;
        }
    } saboteur;
    Container<GridLayout> grid({{{5, 5}}, {{5, 5}}, {{5, 5}}});
    grid.widget.show();
    grid.children[0]->installEventFilter(&saboteur);
    saboteur.act = [&] {
        delete grid.children.takeAt(1);
        grid.manager.reset();
        grid.layout->setManager(std::make_shared<GridLayout>());
    };
    grid.widget.resize(300, 20);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.boundsAt(300, 20), "0,0 150x20 | 150,0 150x20");
}

// The first child was hidden explicitly and must stay so in a visible container; the second was
// invisible merely because its container was not shown.
TEST(ManagedLayout, AMemberKeepsItsOwnVisibilityWhenItMoves)
{
    Container<FlowLayout> from({{{5, 5}}, {{5, 5}}});
    Container<FlowLayout> to({});
    from.children[0]->hide();
    to.widget.show();
    for (QWidget* child : from.children)
        to.layout->add(*child);
    EXPECT_EQ(from.layout->count(), 0);
    EXPECT_FALSE(from.children[0]->isVisible());
    EXPECT_TRUE(from.children[1]->isVisible());
}

} // namespace
} // namespace zun
