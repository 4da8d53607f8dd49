// The widget that shows a front panel, blinks its LEDs and tells which port the pointer is over.
#pragma once

#include "pages/system/banners/PanelFace.h"
#include "protocol/Timers.h"

#include <QWidget>

namespace Banners
{

// Where the room is too narrow, the whole panel shrinks. With neither sockets nor LEDs it is hidden.
class TFrontPanel : public QWidget
{
public:
    TFrontPanel();

    void SetFace(TPanelFace face);
    const TPanelFace& Face() const { return m_Face; }

    // The text for the port under the pointer is shown at once; an empty one shows nothing.
    void SetHints(std::function<QString(int port)> hintOf);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    double Scale() const;
    void EventOnFlashTimer();

    TPanelFace m_Face;
    std::function<QString(int port)> m_HintOf;
    QPoint m_Pointer{-1, -1};
    bool m_IsFlashOn = true;
    Intp::TTimer m_FlashTimer{[this] { EventOnFlashTimer(); }};
};

} // namespace Banners
