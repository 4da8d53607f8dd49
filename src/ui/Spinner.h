// Shows that the program waits for a device. It turns in the middle of its room, and only while it is visible.
#pragma once

#include <QBasicTimer>
#include <QWidget>

namespace Ui
{

class TSpinner : public QWidget
{
public:
    TSpinner();

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;
    void timerEvent(QTimerEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    QRect Wheel() const;

    QBasicTimer m_Frames;
    int m_Angle = 0;
};

} // namespace Ui
