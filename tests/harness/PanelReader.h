// Looks at the front panel in a window as an operator would: colours are read from its pixels.
#pragma once

#include "pages/system/banners/FrontPanel.h"

#include <QImage>

class TPanelReader
{
public:
    explicit TPanelReader(const QWidget& window);

    // The rows from the top with "/" between them, and per socket its label and colour: "+" lime, "-" black,
    // "." silver. For example "2+ ./1- 3+".
    QString Sockets() const;
    // A letter per LED: G green, O orange, s silver, "_" dark or none.
    QString Leds() const;
    // Moves the pointer onto a socket, never twice to the same spot, and returns the hint as plain text.
    QString Hover(int column, int row) const;

    Banners::TFrontPanel& Widget;

private:
    QPoint OnWidget(QPoint drawn) const;

    QImage m_Picture;
};
