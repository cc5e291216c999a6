// The fixture of the drawn tags' tests. It reads texts from the records of the last pass, not from pixels.
#pragma once

#include "gui/GuiTest.h"
#include "gui/graph/GraphPanel.h"
#include "misc/Collector.h"

#include <QApplication>
#include <QTest>

namespace zun::test {

class GraphTest : public GuiTest {
protected:
    GraphPanel* panel(const QString& id = "g") const { return widget<GraphPanel>(id); }

    // All but the title line, in the order of drawing.
    QStringList texts(const QString& id = "g") const
    {
        QStringList all;
        for (const Label& label : panel(id)->drawing().labels())
            all += label.text;
        return all;
    }

    // The first with this text; a missing one throws, which fails the test.
    Label label(const QString& text, const QString& id = "g") const
    {
        return panel(id)->drawing().labels().at(texts(id).indexOf(text));
    }

    // The title, or the hint in its place.
    Label titleLine(const QString& id = "g") const { return panel(id)->drawing().titleLine(panel(id)->hint()).value(); }

    void mouse(QTest::MouseAction action, const QPoint& point)
    {
        QWidget* window = panel()->window();
        QTest::mouseEvent(action, window->windowHandle(), action == QTest::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          {}, panel()->mapTo(window, point));
        settle();
    }

    bool showsNotice() const { return texts() == QStringList("No Graph Available"); }

    struct PropertyCase {
        const char* name;
        const char* atFirst;
        const char* written;
        const char* then;
    };

    void expectProperties(std::initializer_list<PropertyCase> cases)
    {
        for (const auto& [name, atFirst, written, then] : cases) {
            EXPECT_EQ(get("g", name), atFirst) << name;
            set("g", name, written);
            EXPECT_EQ(get("g", name), then) << name;
        }
    }

    // Writes the property and has the tag drawn again.
    void redrawWith(const QString& property, const QString& literal)
    {
        set("g", property, literal);
        set("g", "refresh", "true");
    }

    static qsizetype countPanels()
    {
        return std::ranges::count_if(QApplication::allWidgets(),
                                     [](QWidget* w) { return dynamic_cast<GraphPanel*>(w); });
    }

    static qsizetype countLivePanels()
    {
        Collector::collect();
        settle();
        return countPanels();
    }

    static Qt::CursorShape cursor()
    {
        return QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    }
};

} // namespace zun::test
