// A marker on a map: a pin, perhaps with a label, or a picture; with a circle and an info window on request. It draws
// itself around the point that the view gives it. A view that shows it does not own it.
#pragma once

#include "platform/map/Geo.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>

#include <memory>
#include <optional>

class QPainter;

namespace zun::map {

class InfoWindow;

struct MarkerOptions {
    QColor fill{0xe5, 0x48, 0x3f};
    QColor stroke{0x8f, 0x1f, 0x19};
    double gravity = 0.8;
    int radius = 9; // of the circle, in metres
    bool shadow = true;
    bool clickable = true;
    bool draggable = false;
    QImage icon; // takes the place of pin and label
    QString label;
    std::optional<QFont> labelFont;
    QString tooltip;
    Qt::Alignment iconAlignment = Qt::AlignLeft | Qt::AlignTop; // the point of the icon that lies on the position
};

class Marker final : public QObject {
    Q_OBJECT

public:
    enum class Input { Click, DoubleClick, Over, Out, Drag };

    Marker();
    ~Marker() override;

    // What markers made from now on start with. False, and no change, for options with an icon.
    static bool setDefaultOptions(const MarkerOptions& options);

    LatLng position() const { return m_position; }
    void setPosition(LatLng position);

    const MarkerOptions& options() const { return m_options; }

    template <class T>
    void setOption(T MarkerOptions::*option, std::type_identity_t<T> value)
    {
        m_options.*option = std::move(value);
        Q_EMIT changed();
    }

    // Each of these two drops the other.
    void setIcon(QImage icon);
    void setLabel(QString label);

    // From the first call on, the marker has a circle.
    void setRadius(int metres);
    double circleRadiusAt(int zoom) const;

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    // HTML only when the text begins with "<html>" or "<HTML>".
    void openInfo(const QString& text);
    void closeInfo();
    const InfoWindow* info() const { return m_info.get(); }

    // What the pin or icon covers, with the position at the origin.
    QRectF bounds() const;

    void paintCircle(QPainter& painter, QPointF at, int zoom, const QRectF& visibleArea) const;
    void paint(QPainter& painter, QPointF at) const;

Q_SIGNALS:
    void changed();

    // A receiver may delete the marker.
    void input(zun::map::Marker::Input input);

private:
    QFont labelFont() const;
    QRectF head() const;

    LatLng m_position;
    MarkerOptions m_options;
    bool m_visible = true;
    bool m_hasCircle = false;
    std::unique_ptr<InfoWindow> m_info;
};

} // namespace zun::map
