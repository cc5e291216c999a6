// The widget of a picture with markers. The picture lies at the origin, at its own size, so the two share coordinates.
#pragma once

#include "gui/image/Marker.h"

#include <QWidget>

namespace zun {

class PicturePanel final : public QWidget {
public:
    // The panel takes the picture's size. A null picture leaves the size as it is.
    void setPicture(const QImage& picture);

    const std::vector<Marker>& markers() const { return m_markers; }

    // The selected index stays, if there is such a marker.
    void setMarkers(std::vector<Marker> markers);

    // The index of the first marker at the point; -1 when there is none.
    int checkForHitMarker(const QPoint& point) const;

    // Any negative index stands for none.
    int selected() const { return m_selected; }
    void setSelected(int index);

    QSize sizeHint() const override { return m_pictureSize; }

private:
    void paintEvent(QPaintEvent* event) override;

    QPixmap m_picture;
    QSize m_pictureSize{0, 0};
    std::vector<Marker> m_markers;
    int m_selected = -1;
};

} // namespace zun
