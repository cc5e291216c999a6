// The speech bubble above a marker. It is painted, not a widget, and its HTML loads no pictures or style sheets.
#pragma once

#include <QTextDocument>

namespace zun::map {

class InfoWindow final : private QTextDocument {
public:
    explicit InfoWindow(const QString& text);

    // `tip` is the point that the bubble points down at.
    QRectF frame(QPointF tip) const;
    QRectF closeMark(QPointF tip) const;
    void paint(QPainter& painter, QPointF tip) const;

private:
    QVariant loadResource(int type, const QUrl& name) override;
};

} // namespace zun::map
