#include "pages/system/banners/PanelDrawing.h"

#include <QPainter>

#include <algorithm>
#include <array>

namespace Banners
{
namespace
{

constexpr int Height = 96;
constexpr int EarWidth = 14;
constexpr int Padding = 10;
constexpr int NamePlateWidth = 156;
constexpr int LedPitch = 55;
constexpr int ColumnPitch = 34;
constexpr int RowPitch = 32;
constexpr int FieldMargin = 5;
constexpr int LabelHeight = 13;
constexpr double LensRadius = 5;

const QColor Print(0xE8EDF2);
const QColor FadedPrint(0x738090);
const QColor Shadow(0x11161C);
const QColor Stripe(0x3D8FE0);
const QColor FieldColour(213, 223, 199);
const QColor Silver(0xC0C0C0);
const QColor Lime(0x00FF00);
const QColor Orange(0xFF6600);
const QColor DarkLens(0x252C34);

QLinearGradient Shading(const QRectF& area, const QColor& top, const QColor& bottom)
{
    QLinearGradient shading(area.topLeft(), area.bottomLeft());
    shading.setColorAt(0, top);
    shading.setColorAt(1, bottom);
    return shading;
}

void PaintPlate(QPainter& painter, const QRectF& area, double radius, const QColor& edge, const QBrush& fill)
{
    painter.setPen(edge);
    painter.setBrush(fill);
    painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// The lettering is part of the picture, so it does not follow the size of the desktop's font.
void SetLettering(QPainter& painter, int pixels, const QColor& colour, bool isBold = false)
{
    QFont font = painter.font();
    font.setPixelSize(pixels);
    font.setBold(isBold);
    painter.setFont(font);
    painter.setPen(colour);
}

void PaintScrew(QPainter& painter, QPointF centre)
{
    const QRectF head(centre - QPointF(4, 4), QSizeF(8, 8));
    painter.setPen(QColor(0x4A5560));
    painter.setBrush(Shading(head, QColor(0xF4F6F8), QColor(0x8F99A4)));
    painter.drawEllipse(head);
    painter.drawLine(centre - QPointF(1.7, 1.7), centre + QPointF(1.7, 1.7));
    painter.drawLine(centre - QPointF(1.7, -1.7), centre + QPointF(1.7, -1.7));
}

void PaintVents(QPainter& painter, const QRect& area)
{
    painter.setPen(Qt::NoPen);
    for (int x = area.left(); x + 3 <= area.left() + area.width(); x += 7)
    {
        const QRectF slot(x, area.top(), 3, area.height());
        painter.setBrush(QColor(255, 255, 255, 36));
        painter.drawRoundedRect(slot.translated(0, 1), 1.5, 1.5);
        painter.setBrush(Shadow);
        painter.drawRoundedRect(slot, 1.5, 1.5);
    }
}

void PaintLed(QPainter& painter, QPoint centre, const TLed& led, bool isFlashOn)
{
    SetLettering(painter, 10, led.IsGreyed ? FadedPrint : Print);
    painter.drawText(QRect(centre + QPoint(9, -8), QSize(LedPitch - 15, 16)), Qt::AlignVCenter, led.Label);
    if (led.Light == TLight::None)
        return;
    if (led.IsBlinking && !isFlashOn)
        return PaintLens(painter, centre, DarkLens);
    if (led.Light == TLight::Silver)
        return PaintLens(painter, centre, Silver);

    const QColor colour = led.Light == TLight::Green ? Lime : Orange;
    QRadialGradient glow(centre, 2 * LensRadius);
    glow.setColorAt(0.4, QColor(colour.red(), colour.green(), colour.blue(), 150));
    glow.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(centre), 2 * LensRadius, 2 * LensRadius);
    PaintLens(painter, centre, colour);
}

// An RJ-45 jack with its latch up, in a cell at the origin.
void PaintJack(QPainter& painter, TLink link)
{
    static const QPolygonF outline({{0.5, 9.5},
                                    {6.5, 9.5},
                                    {6.5, 5.5},
                                    {10.5, 5.5},
                                    {10.5, 2.5},
                                    {18.5, 2.5},
                                    {18.5, 5.5},
                                    {22.5, 5.5},
                                    {22.5, 9.5},
                                    {28.5, 9.5},
                                    {28.5, 28.5},
                                    {0.5, 28.5}});
    const QColor colour = link == TLink::Up ? Lime : link == TLink::Down ? QColor(Qt::black) : Silver;

    const QRectF shield(-2, 0, 33, 31);
    PaintPlate(painter, shield, 1.5, QColor(0x8C9688), Shading(shield, QColor(0xF5F8F1), FieldColour.darker(108)));
    painter.setPen(
        QPen(link == TLink::Unknown ? QColor(0x858B90) : Shadow, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(colour);
    painter.drawPolygon(outline);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Shading(QRectF(0, 2, 0, 11), QColor(0, 0, 0, 110), QColor(0, 0, 0, 0)));
    painter.drawPolygon(outline);

    const QColor contact = link == TLink::Down ? QColor(0xD9B04A) : colour.darker(link == TLink::Up ? 230 : 135);
    for (int pin = 0; pin < 8; ++pin)
        painter.fillRect(QRect(4 + 3 * pin, 22, 1, 6), contact);
}

} // namespace

void PaintLens(QPainter& painter, QPointF centre, const QColor& colour)
{
    painter.setPen(QColor(0, 0, 0, 170));
    painter.setBrush(colour);
    painter.drawEllipse(centre, LensRadius, LensRadius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 40 + colour.value() / 2));
    painter.drawEllipse(centre - QPointF(1.6, 2.1), 1.5, 1.1);
}

TPanelDrawing::TPanelDrawing(const TPanelFace& face) : m_Face(face)
{
    int columns = 0;
    int rows = 0;
    for (const TSocket& socket : face.Sockets)
    {
        columns = std::max(columns, socket.Column + 1);
        rows = std::max(rows, socket.Row + 1);
    }

    int left = EarWidth + Padding;
    if (!face.Model.isEmpty() || !face.Leds.empty())
    {
        m_NamePlate = QRect(left, Padding, NamePlateWidth, Height - 2 * Padding);
        left += NamePlateWidth + (columns > 0 ? Padding : 0);
    }
    const QSize field(columns > 0 ? columns * ColumnPitch + FieldMargin : 0, rows * RowPitch);
    m_Field = QRect(QPoint(left, (Height - field.height()) / 2), field);
}

QSize TPanelDrawing::Size() const
{
    return {m_Field.left() + m_Field.width() + Padding + EarWidth, Height};
}

QRect TPanelDrawing::Cell(const TSocket& socket) const
{
    const QRect cell(m_Field.topLeft() + QPoint(FieldMargin + socket.Column * ColumnPitch, socket.Row * RowPitch),
                     QSize(ColumnPitch, RowPitch));
    return cell.adjusted(socket.Column == 0 ? -FieldMargin : 0, 0, 0, 0);
}

QPoint TPanelDrawing::LedCentre(int index) const
{
    return m_NamePlate.topLeft() + QPoint(7 + index / 2 * LedPitch, 42 + index % 2 * 21);
}

void TPanelDrawing::Paint(QPainter& painter, bool isFlashOn) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    PaintHousing(painter);
    if (!m_NamePlate.isEmpty())
        PaintNamePlate(painter, isFlashOn);
    if (!m_Face.Sockets.empty())
        PaintSockets(painter);
}

void TPanelDrawing::PaintHousing(QPainter& painter) const
{
    const QRectF whole(QPointF(), Size());
    PaintPlate(painter, whole.adjusted(0, 3, 0, -3), 4, QColor(0x77828E),
               Shading(whole, QColor(0xD5DBE1), QColor(0x9BA5B0)));
    for (const double x : {EarWidth / 2.0 + 0.5, whole.right() - EarWidth / 2.0 - 0.5})
        for (const double y : {16.0, Height - 16.0})
            PaintScrew(painter, {x, y});

    const QRectF body = whole.adjusted(EarWidth, 0, -EarWidth, 0);
    PaintPlate(painter, body, 3, Shadow, Shading(body, QColor(0x46525F), QColor(0x28313B)));
    painter.fillRect(QRectF(body.left() + 2, 1, body.width() - 4, 1), QColor(255, 255, 255, 60));
}

void TPanelDrawing::PaintNamePlate(QPainter& painter, bool isFlashOn) const
{
    const QRect title(m_NamePlate.topLeft(), QSize(NamePlateWidth, 20));
    for (int pixels = 14; pixels >= 9; --pixels)
    {
        SetLettering(painter, pixels, Qt::white, true);
        if (painter.fontMetrics().horizontalAdvance(m_Face.Model) <= title.width())
            break;
    }
    painter.drawText(title, Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(m_Face.Model, Qt::ElideRight, title.width()));
    painter.fillRect(title.left(), title.bottom() + 4, title.width(), 2, Stripe);

    if (m_Face.Leds.empty())
        PaintVents(painter, m_NamePlate.adjusted(2, 35, 0, -5));
    int index = 0;
    for (const TLed& led : m_Face.Leds)
        PaintLed(painter, LedCentre(index++), led, isFlashOn);
}

void TPanelDrawing::PaintSockets(QPainter& painter) const
{
    // The cut-out in the housing follows the rows, of which one may be shorter.
    std::array<QRect, 2> rows;
    for (const TSocket& socket : m_Face.Sockets)
        rows[socket.Row] |= Cell(socket);
    for (const auto& [rim, colour] : {std::pair(QMargins(0, 2, 0, 2), Shadow), {QMargins(-1, 1, -1, 1), FieldColour}})
        for (const QRect& row : rows)
            if (!row.isNull())
                painter.fillRect(row + rim, colour);

    for (const TSocket& socket : m_Face.Sockets)
    {
        const QRect cell = Cell(socket);
        const int left = cell.left() + cell.width() - ColumnPitch;
        const int labelTop = socket.Row == UpperRow ? cell.top() - 1 - LabelHeight : cell.top() + RowPitch + 2;
        SetLettering(painter, 10, Print);
        painter.drawText(QRect(left - 2, labelTop, ColumnPitch - 1, LabelHeight), Qt::AlignCenter, socket.Label);

        painter.save();
        painter.translate(left, cell.top() + socket.Row);
        if (socket.IsLatchDown)
            painter.setTransform(QTransform(1, 0, 0, -1, 0, RowPitch - 1), true);
        PaintJack(painter, socket.Link);
        painter.restore();
    }
}

} // namespace Banners
