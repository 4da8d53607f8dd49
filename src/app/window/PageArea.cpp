#include "app/window/PageArea.h"

#include "ui/Pictures.h"

#include <QGridLayout>
#include <QPainter>

TPageArea::TPageArea()
{
    (new QGridLayout(this))->setContentsMargins({});
}

void TPageArea::Add(QWidget& control)
{
    static_cast<QGridLayout*>(layout())->addWidget(&control, 0, 0);
    control.hide();
}

void TPageArea::paintEvent(QPaintEvent*)
{
    if (std::ranges::any_of(findChildren<QWidget*>(Qt::FindDirectChildrenOnly), &QWidget::isVisible))
        return;
    QRect place(0, 0, 360, 90);
    place.moveCenter(rect().center());
    QPainter painter(this);
    painter.setOpacity(0.3);
    Ui::Icon(Ui::TPicture::Logo).paint(&painter, place);
}
