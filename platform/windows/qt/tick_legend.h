#pragma once

// A static text that labels the ticks of the track bar just above it, as
// "Standard   -1     -2     -3      -4" under a bar of five ticks: the
// dialog spaced its words for the tick positions of another font and
// another track bar, so each word is drawn centred under its tick of the
// bar as Qt draws it. A text whose words do not match the ticks one to one,
// or with no such bar above it, is drawn as it stands.

#include <QLabel>
#include <QPointer>
#include <QSlider>

namespace win32qt {

class TickLegend : public QLabel {
public:
    using QLabel::QLabel;

    // Takes `bar` as the track bar whose ticks the words label, when it
    // lies just above this text and overlaps it across.
    void consider(QSlider& bar);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QSlider> m_bar;
};

}  // namespace win32qt
