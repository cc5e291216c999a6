/*
 * Shows a picture with its markers on top, and finds the marker at a point. Where markers overlap,
 * the last in the list is painted uppermost, but the first is the one hit.
 */
#include "gui/image/PicturePanel.h"

#include <QPainter>

namespace zun {

void PicturePanel::setPicture(const QImage& picture)
{
    m_picture = QPixmap::fromImage(picture);
    update();
    if (picture.isNull())
        return;
    m_pictureSize = picture.size();
    // This also moves the panel to its parent's origin. updateGeometry() then tells a layout that
    // sizeHint() has changed.
    setGeometry(picture.rect());
    updateGeometry();
}

void PicturePanel::setMarkers(std::vector<Marker> markers)
{
    m_markers = std::move(markers);
    // Called even for an unchanged index, for its repaint.
    setSelected(m_selected < std::ssize(m_markers) ? m_selected : -1);
}

int PicturePanel::checkForHitMarker(const QPoint& point) const
{
    const auto hit = std::ranges::find_if(m_markers, [&](const Marker& marker) { return marker.isHitAt(point); });
    return hit == m_markers.end() ? -1 : int(hit - m_markers.begin());
}

void PicturePanel::setSelected(int index)
{
    m_selected = index;
    update();
}

void PicturePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
    for (int i = 0; i < std::ssize(m_markers); ++i)
        m_markers[i].render(painter, i == m_selected);
}

} // namespace zun
