// The drawing of a front panel: a housing with mounting ears, a name plate with the LEDs, and the field of sockets.
#pragma once

#include "pages/system/banners/PanelFace.h"

#include <QRect>

class QColor;
class QPainter;

namespace Banners
{

// Measures and paints a face, which must outlive it, at its natural size.
class TPanelDrawing
{
public:
    explicit TPanelDrawing(const TPanelFace& face);

    QSize Size() const;
    // The area that belongs to a socket. Those of neighbours touch, so the pointer never falls between two.
    QRect Cell(const TSocket& socket) const;
    QPoint LedCentre(int index) const;

    // Blinking LEDs are dark unless isFlashOn.
    void Paint(QPainter& painter, bool isFlashOn) const;

private:
    void PaintHousing(QPainter& painter) const;
    void PaintNamePlate(QPainter& painter, bool isFlashOn) const;
    void PaintSockets(QPainter& painter) const;

    const TPanelFace& m_Face;
    QRect m_NamePlate;
    QRect m_Field;
};

// A round lens in its bezel.
void PaintLens(QPainter& painter, QPointF centre, const QColor& colour);

} // namespace Banners
