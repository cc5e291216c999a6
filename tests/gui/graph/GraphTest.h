// The fixture of the drawn tags' tests. It reads texts from the records of the last pass, not from pixels.
#pragma once

#include "gui/GuiTest.h"
#include "gui/graph/GraphPanel.h"

#include <QGuiApplication>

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

    static Qt::CursorShape cursor()
    {
        return QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    }
};

} // namespace zun::test
