#include "tools/wizards/WizardParts.h"

#include <QLayout>

namespace Wizards
{
namespace
{

constexpr int LogoSize = 96;
constexpr int PictureButtonSize = 28;

QLabel* InNavy(QLabel* label, int pixelSize, bool bold)
{
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);

    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(palette);
    return label;
}

} // namespace

Ui::TItem Header(const QString& title, const QString& subtitle)
{
    using namespace Ui;
    Column titles{Stretch{}, InNavy(Label(title), 32, true)};
    if (!subtitle.isEmpty())
    {
        QLabel* below = InNavy(Label(subtitle), 21, true);
        below->setAlignment(Qt::AlignCenter);
        titles.Add(below);
    }
    titles.Add(Stretch{});

    Row banner{PictureLabel(TPicture::WizardLarge, LogoSize), titles, Stretch{}};
    banner.Layout()->setSpacing(LogoSize / 6);
    QWidget* header = Column{banner, Rule()}.ToWidget();
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return header;
}

QWidget* Rule()
{
    auto* rule = new QFrame;
    rule->setFrameStyle(QFrame::HLine | int(QFrame::Sunken));
    return Ui::Wide(rule);
}

QLabel* Instruction(const QString& text)
{
    return InNavy(Ui::Note(text), 16, false);
}

QPushButton* PictureButton(const QString& name, Ui::TPicture picture, Ui::THandler onClick)
{
    QPushButton* button = Ui::Named(name, Ui::Button({}, picture, std::move(onClick)));
    button->setToolTip(name);
    button->setFixedSize(PictureButtonSize, PictureButtonSize);
    return button;
}

} // namespace Wizards
