// Stands between a view and the tag whose rows it shows.
//
// Scripts change their rows without a word, while Qt asks for the number all the time and needs it stable. So Qt gets
// the number that the tag gave when it was last asked, and the tag checks every index.
#pragma once

#include "gui/tags/GuiComp.h"

#include <QAbstractListModel>
#include <QPixmap>

namespace zun {

struct ListRow {
    QString text;
    std::optional<bool> tick; // nothing for a row without a box
    QPixmap picture;
    QString toolTip;
};

// The role of a tag that has rows. Its functions may run script code, and report their own failures.
class RowSource {
public:
    // A view needs memory and a position for every row, whatever number a script names.
    static constexpr int MOST_ROWS = 5'000'000;

    virtual int getSize() = 0;
    virtual ListRow rowToShow(int index) = 0;

    // The view now has as many rows as getSize() said.
    virtual void rowsShown() {}

protected:
    ~RowSource() = default;
};

class ZunListModel final : public QAbstractListModel {
public:
    // The tag has the RowSource role. The widget owns the model.
    ZunListModel(GuiComp& tag, QWidget& widget);

    // Asks the tag for the number of rows, shows them anew, and gives the number.
    int reread();

    // The same when the rows are next needed, which spares a model method whose owner is still being made.
    void invalidate();
    void catchUp();

    ListRow rowAt(int index) const;

    // Between the two signals of a reset, when widgets ask for rows that they will not show.
    bool isResetting() const { return m_resetting; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_count; }
    QVariant data(const QModelIndex& index, int role) const override;

private:
    template <class Question>
    bool ask(Question question) const;

    void setCount(int count);

    TagPointer<GuiComp> m_tag;
    QWidget& m_widget;
    int m_count = 0;
    bool m_stale = false;
    bool m_resetting = false;
    mutable bool m_asking = false;
};

} // namespace zun
