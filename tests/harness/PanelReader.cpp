#include "harness/PanelReader.h"

#include "pages/system/banners/PanelDrawing.h"
#include "uisupport/Operator.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTextDocumentFragment>

using namespace Banners;

TPanelReader::TPanelReader(const QWidget& window) : Widget(Operator::Find<TFrontPanel>(window))
{
    QCoreApplication::processEvents();
    m_Picture = Widget.grab().toImage();
}

QPoint TPanelReader::OnWidget(QPoint drawn) const
{
    return drawn * std::min(1.0, static_cast<double>(Widget.width()) / Widget.sizeHint().width());
}

QString TPanelReader::Sockets() const
{
    static const QMap<QString, QString> marks{{"#00ff00", "+"}, {"#000000", "-"}, {"#c0c0c0", "."}};
    std::map<int, std::map<int, QString>> rows;
    for (const TSocket& socket : Widget.Face().Sockets)
    {
        const QPoint centre = OnWidget(TPanelDrawing(Widget.Face()).Cell(socket).center());
        const QString colour = m_Picture.pixelColor(centre * m_Picture.devicePixelRatio()).name();
        rows[centre.y()][centre.x()] = socket.Label + marks.value(colour, colour);
    }

    QStringList lines;
    for (const auto& [y, row] : rows)
    {
        QStringList line;
        for (const auto& [x, text] : row)
            line << text;
        lines << line.join(' ');
    }
    return lines.join('/');
}

QString TPanelReader::Leds() const
{
    static const QMap<QString, QString> letters{{"#00ff00", "G"}, {"#ff6600", "O"}, {"#c0c0c0", "s"}};
    QString leds;
    for (int i = 0; i < std::ssize(Widget.Face().Leds); ++i)
    {
        const QPoint centre = OnWidget(TPanelDrawing(Widget.Face()).LedCentre(i));
        leds += letters.value(m_Picture.pixelColor(centre * m_Picture.devicePixelRatio()).name(), "_");
    }
    return leds;
}

QString TPanelReader::Hover(int column, int row) const
{
    const QPoint centre = OnWidget(TPanelDrawing(Widget.Face()).Cell({.Column = column, .Row = row}).center());
    static int moves = 0;
    const QPoint spot = centre + QPoint(++moves % 2, 0);
    QMouseEvent move(QEvent::MouseMove, spot, Widget.mapToGlobal(spot), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Widget, &move);
    return QTextDocumentFragment::fromHtml(Widget.toolTip()).toPlainText();
}
