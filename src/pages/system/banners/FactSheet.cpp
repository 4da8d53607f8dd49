#include "pages/system/banners/FactSheet.h"

#include "ui/Text.h"

#include <QPainter>

namespace Banners
{
namespace
{

constexpr QMargins Padding(10, 6, 10, 6);
constexpr int NarrowestValues = 60;

QString Caption(const QString& line)
{
    return line.section(':', 0, 0).trimmed() + ':';
}

QString Value(const QString& line)
{
    return line.section(':', 1).simplified();
}

} // namespace

TFactSheet::TFactSheet()
{
    setAccessibleName("WLAN status");
    hide();
}

void TFactSheet::SetLines(const QStringList& lines)
{
    if (lines == m_Lines)
        return;
    m_Lines = lines;
    setAccessibleDescription(lines.join('\n'));
    setToolTip(Ui::PlainToolTip(lines.join('\n')));
    setVisible(!lines.isEmpty());
    updateGeometry();
    update();
}

QSize TFactSheet::sizeHint() const
{
    return minimumSizeHint() + QSize(std::max(Widest(Value) - NarrowestValues, 0), 0);
}

QSize TFactSheet::minimumSizeHint() const
{
    const int height = static_cast<int>(m_Lines.size()) * fontMetrics().height();
    return {ValuesLeft() + NarrowestValues + Padding.right(), Padding.top() + height + Padding.bottom()};
}

int TFactSheet::Widest(QString (*part)(const QString&)) const
{
    int widest = 0;
    for (const QString& line : m_Lines)
        widest = std::max(widest, fontMetrics().horizontalAdvance(part(line)) + 1);
    return widest;
}

int TFactSheet::ValuesLeft() const
{
    return Padding.left() + Widest(Caption) + Padding.left();
}

void TFactSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(palette().base());
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);

    const QRect inner = rect().marginsRemoved(Padding);
    const int count = std::max(static_cast<int>(m_Lines.size()), 1);
    const int pitch = std::min(inner.height() / count, fontMetrics().height() * 3 / 2);
    QRect captions(inner.left(), inner.top() + (inner.height() - count * pitch) / 2, inner.width(), pitch);
    // In a narrow card the values move left, each as far as its own caption allows.
    const int indent = std::min(ValuesLeft() - inner.left(), inner.width() - Widest(Value));
    for (const QString& line : m_Lines)
    {
        const int afterCaption = fontMetrics().horizontalAdvance(Caption(line)) + Padding.left();
        const QRect values = captions.adjusted(std::max(indent, afterCaption), 0, 0, 0);
        painter.setPen(palette().color(QPalette::Text).lighter(220));
        painter.drawText(captions, Qt::AlignVCenter, Caption(line));
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(values, Qt::AlignVCenter,
                         fontMetrics().elidedText(Value(line), Qt::ElideRight, values.width()));
        captions.translate(0, pitch);
    }
}

} // namespace Banners
