#include "ui/Spinner.h"

#include <QPainter>

#include <algorithm>

namespace Ui
{
namespace
{

constexpr int Diameter = 40;
constexpr int FrameMilliseconds = 40;
constexpr int DegreesPerFrame = 12;

} // namespace

TSpinner::TSpinner()
{
    setAccessibleName("Waiting");
}

QSize TSpinner::sizeHint() const
{
    return {Diameter, Diameter};
}

void TSpinner::showEvent(QShowEvent*)
{
    m_Frames.start(FrameMilliseconds, this);
}

void TSpinner::hideEvent(QHideEvent*)
{
    m_Frames.stop();
}

void TSpinner::timerEvent(QTimerEvent*)
{
    m_Angle = (m_Angle + DegreesPerFrame) % 360;
    update(Wheel());
}

void TSpinner::paintEvent(QPaintEvent*)
{
    const qreal pen = Wheel().width() / 10.0;
    const QRectF ring = QRectF(Wheel()).adjusted(pen, pen, -pen, -pen);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().mid(), pen));
    painter.drawEllipse(ring);
    painter.setPen(QPen(palette().highlight(), pen, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(ring, -m_Angle * 16, 100 * 16);
}

QRect TSpinner::Wheel() const
{
    const int size = std::min({Diameter, width(), height()});
    return {(width() - size) / 2, (height() - size) / 2, size, size};
}

} // namespace Ui
