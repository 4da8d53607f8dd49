#include "pages/system/banners/FrontPanel.h"

#include "pages/system/banners/PanelDrawing.h"
#include "ui/Text.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace Banners
{

constexpr std::chrono::milliseconds FlashInterval{1000};

TFrontPanel::TFrontPanel()
{
    setAccessibleName("Front panel");
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    hide();
}

void TFrontPanel::SetFace(TPanelFace face)
{
    if (face == m_Face)
        return;
    m_Face = std::move(face);
    setToolTip({});

    if (std::ranges::none_of(m_Face.Leds, &TLed::IsBlinking))
    {
        m_FlashTimer.Stop();
    }
    else if (!m_FlashTimer.IsRunning())
    {
        m_IsFlashOn = true;
        m_FlashTimer.Start(FlashInterval);
    }
    setVisible(!m_Face.Sockets.empty() || !m_Face.Leds.empty());
    updateGeometry();
    update();
}

void TFrontPanel::SetHints(std::function<QString(int)> hintOf)
{
    m_HintOf = std::move(hintOf);
    setMouseTracking(true);
}

QSize TFrontPanel::sizeHint() const
{
    return TPanelDrawing(m_Face).Size();
}

QSize TFrontPanel::minimumSizeHint() const
{
    constexpr int NarrowestShrunk = 400;
    return sizeHint().boundedTo({NarrowestShrunk, QWIDGETSIZE_MAX});
}

double TFrontPanel::Scale() const
{
    return std::min(1.0, static_cast<double>(width()) / sizeHint().width());
}

void TFrontPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.scale(Scale(), Scale());
    TPanelDrawing(m_Face).Paint(painter, m_IsFlashOn);
}

void TFrontPanel::mouseMoveEvent(QMouseEvent* event)
{
    // A window that appears, such as the hint itself, can cause a move that goes nowhere.
    if (!m_HintOf || std::exchange(m_Pointer, event->pos()) == event->pos())
        return;

    const TPanelDrawing drawing(m_Face);
    const QPointF exact = event->position() / Scale();
    const QPoint point(static_cast<int>(std::floor(exact.x())), static_cast<int>(std::floor(exact.y())));
    const auto socket =
        std::ranges::find_if(m_Face.Sockets, [&](const TSocket& each) { return drawing.Cell(each).contains(point); });
    const QString hint = socket == m_Face.Sockets.end() ? QString() : m_HintOf(socket->Port);
    setToolTip(hint.isEmpty() ? hint : Ui::PlainToolTip(hint));
    QToolTip::showText(event->globalPosition().toPoint(), toolTip(), this);
}

void TFrontPanel::EventOnFlashTimer()
{
    m_IsFlashOn = !m_IsFlashOn;
    update();
}

} // namespace Banners
