// The widgets that show a Caption: the label, the button and the two options.
//
// The stock widgets cannot align their contents or set a text above a picture, so these keep the stock behaviour and do
// their own measuring and painting.
#pragma once

#include "gui/border/Border.h"
#include "gui/button/Caption.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

namespace zun {

// The part that all of them share.
class CaptionFace {
public:
    const Caption& caption() const { return m_caption; }
    void setCaption(Caption caption);

    // The room around the caption, inside any border. Any numbers will do.
    const QMargins& margin() const { return m_margin; }
    void setMargin(const QMargins& margin);

    Caption::Places places() const;

protected:
    explicit CaptionFace(QWidget& widget) : m_widget(widget) {}
    ~CaptionFace() = default;

    virtual int markSize() const { return 0; }
    virtual QMargins panelInsets() const { return {}; }

    QSize neededSize() const;
    void paintCaption(QPainter& painter, const Caption::Places& places, QPalette::ColorRole role) const;

private:
    QMargins insets() const;
    void changed();

    // Layouts ask for the size far more often than text or font change.
    struct Measure {
        QFont font;
        QSize size;
    };

    QWidget& m_widget;
    Caption m_caption;
    QMargins m_margin;
    mutable std::optional<Measure> m_measure;
};

class ZunLabel final : public QWidget, public CaptionFace {
public:
    ZunLabel() : CaptionFace(static_cast<QWidget&>(*this)) {}

    QSize sizeHint() const override { return neededSize(); }

private:
    void paintEvent(QPaintEvent* event) override;
};

template <class StockButton>
class CaptionButton : public StockButton, public CaptionFace {
public:
    CaptionButton();

    QSize sizeHint() const override { return neededSize(); }
    QSize minimumSizeHint() const override { return neededSize(); }

protected:
    bool hitButton(const QPoint& point) const override { return this->rect().contains(point); }
};

// A push button or, when checkable, a toggle button.
class ZunButton final : public CaptionButton<QPushButton> {
public:
    ZunButton();

    // An empty border shows the panel only under the mouse and when selected; a titled one is the usual, rounded look.
    void setBorderKind(Border::Kind kind);

private:
    QMargins panelInsets() const override;
    void paintEvent(QPaintEvent* event) override;

    Border::Kind m_borderKind = Border::Kind::Titled;
};

template <class StockButton>
class ZunOption final : public CaptionButton<StockButton> {
private:
    int markSize() const override;
    void paintEvent(QPaintEvent* event) override;
};

using ZunCheckBox = ZunOption<QCheckBox>;
using ZunRadioButton = ZunOption<QRadioButton>;

} // namespace zun
