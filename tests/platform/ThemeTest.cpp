/*
 * Checks that the theme's font and a widget's palette really take effect on stock widgets. The
 * gallery collects the widgets in various states and is shown in an inner window beside message
 * boxes, once in the large font and once in the normal one. The same scenes are passed to
 * screenshot() for a look by eye.
 */
#include "platform/window/Theme.h"
#include "headless/Headless.h"
#include "platform/window/MessageBox.h"
#include "support/Input.h"

#include <QtWidgets>

namespace zun::test {
namespace {

// Changes a widget in place and returns it, so that it can be set up inside a list. The
// type_identity_t keeps the second parameter out of template deduction, which is what allows a
// plain lambda to be passed.
template <class Widget>
Widget* with(Widget* widget, const std::function<void(std::type_identity_t<Widget>&)>& change)
{
    change(*widget);
    return widget;
}

// One of each stock widget, to look at with ZUNARI_SHOTS.
QWidget* makeGallery()
{
    auto* tabs = new QTabBar;
    for (const char* title : {"General", "Orders", "History"})
        tabs->addTab(title);
    tabs->setTabsClosable(true);
    auto* tree = new QTreeWidget;
    tree->setHeaderLabels({"Name", "Size"});
    tree->setSortingEnabled(true);
    // The inner item attaches itself to the tree and becomes the parent of a "File" item, so each
    // folder can be expanded.
    for (int i = 0; i < 20; ++i)
        new QTreeWidgetItem(new QTreeWidgetItem(tree, {QString("Folder %1").arg(i), "12"}), {"File"});
    tree->expandItem(tree->topLevelItem(1));
    tree->setCurrentItem(tree->topLevelItem(2));
    auto* split = new QSplitter;
    split->addWidget(tree);
    split->addWidget(new QTableWidget(12, 6));

    const QList<QWidget*> widgets = {
        new QLineEdit("Focused"),
        with(new QLineEdit("Disabled"), [](auto& w) { w.setEnabled(false); }),
        with(new QComboBox, [](auto& w) { w.addItem("Choice"); }),
        with(new QComboBox, [](auto& w) { w.setEditable(true), w.addItem("Editable"); }),
        new QPushButton("Button"),
        with(new QPushButton("Default"), [](auto& w) { w.setDefault(true); }),
        with(new QPushButton("Toggled"), [](auto& w) { w.setCheckable(true), w.setChecked(true); }),
        with(new QPushButton("Disabled"), [](auto& w) { w.setEnabled(false); }),
        new QCheckBox("Tick"),
        with(new QCheckBox("Ticked"), [](auto& w) { w.setChecked(true); }),
        new QRadioButton("Radio"),
        with(new QRadioButton("Chosen"), [](auto& w) { w.setChecked(true); }),
        with(new QSlider(Qt::Horizontal), [](auto& w) { w.setValue(40), w.setTickPosition(QSlider::TicksBelow); }),
        with(new QProgressBar, [](auto& w) { w.setValue(50); }),
        new QLabel("A label"),
    };
    auto* gallery = new QWidget;
    auto* grid = new QGridLayout(gallery);
    // Four to a row, so the 15 widgets fill rows 0 to 3 and the last sits in row 3, column 2. The
    // tabs and the splitter take rows 4 and 5; more than 16 widgets would run into them. The
    // layout also makes the gallery their parent.
    for (int i = 0; i < widgets.size(); ++i)
        grid->addWidget(widgets[i], i / 4, i % 4);
    grid->addWidget(tabs, 4, 0, 1, 4);
    grid->addWidget(split, 5, 0, 1, 4);
    return gallery;
}

TEST(Theme, TheLargeFontReachesEveryWidget)
{
    showHeadlessScreen();
    // The normal font comes last, so the large one is not left behind for later tests.
    for (const bool large : {true, false}) {
        Theme::setLargeFont(large);
        InnerWindow window;
        auto* bar = new QMenuBar;
        QMenu* menu = bar->addMenu("File");
        bar->addMenu("Edit");
        menu->addAction("Open");
        menu->addMenu("Recent");
        menu->addSeparator();
        with(menu->addAction("Autosave"), [](auto& a) { a.setCheckable(true), a.setChecked(true); });
        menu->addAction("Print")->setEnabled(false);
        window.setTitle("Gallery");
        window.setMenuBar(bar);
        window.setContent(makeGallery());
        bar->show();
        window.setGeometry(30, 30, 700, 520);
        window.show();
        QList<MessageBox*> boxes;
        for (int kind = 0; kind < 5; ++kind) {
            // The five kinds go with button sets 0, 1, 2, 0 and 1, and the boxes are stacked 175
            // pixels apart.
            boxes += MessageBox::open({"Orders", "The order has changed.\nSave it before closing?", MessageKind(kind),
                                       Message::Buttons(kind % 3)});
            boxes.last()->move(780, 20 + 175 * kind);
        }
        screenshot(large ? "theme-large" : "theme");
        screenshot("theme-menu", menu);
        // The search goes through all levels, so it also reaches the inner parts of composite
        // widgets. QFontInfo tells which font is really used, not just which was asked for.
        for (const QWidget* widget : window.findChildren<QWidget*>())
            EXPECT_EQ(QFontInfo(widget->font()).pixelSize(), large ? 16 : 12) << widget->metaObject()->className();
        qDeleteAll(boxes);
    }
}

TEST(Theme, PaletteColoursShow)
{
    showHeadlessScreen();
    const std::pair<QWidget*, QPalette::ColorRole> cases[] = {
        {new QPushButton, QPalette::Button}, {new QLineEdit, QPalette::Base}, {new QComboBox, QPalette::Button}};
    for (const auto& [widget, role] : cases) {
        // The widgets in the table have no parent, so each is owned here for its turn.
        const std::unique_ptr<QWidget> owned(widget);
        QPalette palette;
        palette.setColor(role, Qt::yellow);
        widget->setPalette(palette);
        widget->resize(100, 24);
        // A style that painted its own fixed colours would ignore the palette and fail here.
        EXPECT_EQ(colourAt(widget), Qt::yellow) << widget->metaObject()->className();
    }
}

} // namespace
} // namespace zun::test
