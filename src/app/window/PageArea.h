// The right side of the main window, where the selected page shows itself. While none does, it shows the logo.
#pragma once

#include <QWidget>

class TPageArea : public QWidget
{
public:
    TPageArea();

    // The control fills the area once its page shows it.
    void Add(QWidget& control);

private:
    void paintEvent(QPaintEvent*) override;
};
