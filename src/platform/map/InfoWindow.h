// The speech bubble of a marker. It is painted, not a widget, and its HTML loads no pictures or style sheets.
#pragma once

#include <QTextDocument>

namespace zun::map {

class InfoWindow final : private QTextDocument {
public:
    explicit InfoWindow(const QString& text);

    // The bubble stands above the marker, but moves aside or below it to stay inside the view.
    struct Setting {
        QRectF marker;
        QRectF view;
    };
    QRectF frame(const Setting& setting) const;
    QRectF closeMark(const Setting& setting) const;
    void paint(QPainter& painter, const Setting& setting) const;

private:
    QVariant loadResource(int type, const QUrl& name) override;
};

} // namespace zun::map
