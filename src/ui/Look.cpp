#include "ui/Look.h"

#include "ui/Pictures.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace Ui
{
namespace
{

const QColor Ink(0x1F2933);
const QColor Faded(0x98A2AE);
const QColor Paper(0xF4F6F8);
const QColor Line(0xD3D9E0);
const QColor Accent(0x2569B3);
// Light, so that the pictures of a selected row keep their colours.
const QColor SelectedRow(0xCFE2F7);

// Fusion with more air, flat headers and boxes, and the program's own pictures.
class TStyle : public QProxyStyle
{
public:
    TStyle() : QProxyStyle("Fusion") {}

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& content,
                           const QWidget* widget) const override
    {
        const QSize size = QProxyStyle::sizeFromContents(type, option, content, widget);
        const int line = option ? option->fontMetrics.height() : 0;
        switch (type)
        {
        case CT_PushButton:
            return (size + QSize(12, 0)).expandedTo({0, line + 13});
        case CT_LineEdit:
        case CT_ComboBox:
        case CT_SpinBox:
        case CT_HeaderSection:
            return {size.width(), line + 11};
        case CT_ItemViewItem:
            return size.expandedTo({0, line + 7});
        default:
            return size;
        }
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        // Item views take the padding of a cell from the focus frame's margin.
        if (metric == PM_FocusFrameHMargin && widget && widget->inherits("QTableView"))
            return 5;
        return metric == PM_HeaderMargin ? 6 : QProxyStyle::pixelMetric(metric, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons || hint == SH_ComboBox_Popup || hint == SH_EtchDisabledText)
            return 0;
        // Hidden passwords show as asterisks, as operators know them from the devices.
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, result);
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (icon)
        {
        case SP_MessageBoxInformation:
            return Icon(TPicture::Information);
        case SP_MessageBoxWarning:
            return Icon(TPicture::Warning);
        case SP_MessageBoxCritical:
            return Icon(TPicture::Error);
        case SP_MessageBoxQuestion:
            return Icon(TPicture::Question);
        default:
            return QProxyStyle::standardIcon(icon, option, widget);
        }
    }

    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const override
    {
        return mode == QIcon::Selected ? pixmap : QProxyStyle::generatedIconPixmap(mode, pixmap, option);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_FrameGroupBox)
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Line);
        painter->setBrush(QColor(0xFBFCFD));
        const int belowTitle = option->rect.top() > 0 ? 0 : option->fontMetrics.height() + 4;
        painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, belowTitle + 0.5, -0.5, -0.5), 4, 4);
        painter->restore();
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element != CE_HeaderSection)
            return QProxyStyle::drawControl(element, option, painter, widget);
        painter->fillRect(option->rect, Line);
        painter->fillRect(option->rect.adjusted(0, 0, -1, -1), QColor(0xEBEFF3));
    }
};

QPalette ProgramPalette()
{
    QPalette palette(QColor(0xF7F8FA), Paper);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
    {
        palette.setColor(role, Ink);
        palette.setColor(QPalette::Disabled, role, Faded);
    }
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Base, Paper);
    palette.setColor(QPalette::AlternateBase, QColor(0xF6F8FA));
    palette.setColor(QPalette::Mid, Line);
    palette.setColor(QPalette::PlaceholderText, Faded);
    palette.setColor(QPalette::Link, Accent);
    palette.setColor(QPalette::Highlight, Accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

} // namespace

void ApplyLook()
{
    QApplication::setStyle(new TStyle);
    QPalette palette = ProgramPalette();
    QApplication::setPalette(palette);
    palette.setColor(QPalette::Highlight, SelectedRow);
    palette.setColor(QPalette::HighlightedText, Ink);
    QApplication::setPalette(palette, "QAbstractItemView");
    QApplication::setWindowIcon(Icon(TPicture::Program));
}

} // namespace Ui
