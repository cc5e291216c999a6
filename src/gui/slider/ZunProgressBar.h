// A progress bar whose value is always inside its range, also while it is indeterminate, with a text of any kind.
//
// Only the look is QProgressBar's. Its value drops what is out of range, and it paints at once on each change, which
// would be in the middle of a script.
#pragma once

#include <QAbstractSlider>
#include <QProgressBar>

namespace zun {

class ZunProgressBar final : public QProgressBar {
public:
    ZunProgressBar();

    // Holds the limits and the value.
    QAbstractSlider& range() const { return *m_range; }

    QString text() const override { return m_text; }
    void setText(const QString& text);
    bool isIndeterminate() const { return m_indeterminate; }
    void setIndeterminate(bool indeterminate);

    QSize sizeHint() const override;

protected:
    void initStyleOption(QStyleOptionProgressBar* option) const override;

private:
    QAbstractSlider* m_range;
    QString m_text;
    bool m_indeterminate = false;
};

} // namespace zun
