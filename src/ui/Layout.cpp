#include "ui/Layout.h"

#include "ui/Text.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSplitter>

namespace Ui
{
namespace
{

constexpr int Margin = 12;
constexpr int Spacing = 8;
constexpr int ColumnSpacing = 12;

// A label that the layout made from a text. Nobody else holds it, so it follows its field by itself.
class TLayoutLabel : public QLabel
{
public:
    explicit TLayoutLabel(const QString& text) : QLabel(text) { setTextFormat(Qt::PlainText); }

    void Follow(QWidget* field)
    {
        setEnabled(field->isEnabled());
        if (field->isHidden() && field->testAttribute(Qt::WA_WState_ExplicitShowHide))
            hide();
        field->installEventFilter(this);
    }

private:
    bool eventFilter(QObject* field, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange)
            setEnabled(!static_cast<QWidget*>(field)->testAttribute(Qt::WA_ForceDisabled));
        else if (event->type() == QEvent::HideToParent)
            hide();
        else if (event->type() == QEvent::ShowToParent && parentWidget())
            show();
        return false;
    }
};

QWidget* FirstField(QWidget* widget, const QLayout* layout)
{
    if (widget)
        return widget;
    for (int i = 0; layout && i < layout->count(); ++i)
    {
        QWidget* field = FirstField(layout->itemAt(i)->widget(), layout->itemAt(i)->layout());
        if (field && field->focusPolicy() != Qt::NoFocus)
            return field;
    }
    return nullptr;
}

void Introduce(QWidget* caption, const TItem& item)
{
    auto* label = qobject_cast<QLabel*>(caption);
    QWidget* field = FirstField(item.Widget(), item.Layout());
    if (!label || !field || label->text().isEmpty())
        return;
    label->setBuddy(field);
    const bool speaksItsText = field->inherits("QLabel") || field->inherits("QAbstractButton");
    if (field->accessibleName().isEmpty() && !speaksItsText)
        field->setAccessibleName(BareCaption(label->text()));
    if (auto* own = dynamic_cast<TLayoutLabel*>(label))
        own->Follow(field);
}

void IntroduceIfCaption(QWidget* previous, const TItem& item)
{
    const auto* label = qobject_cast<QLabel*>(previous);
    if (label && !label->buddy() && (label->text().trimmed().endsWith(':') || label->text().contains('&')))
        Introduce(previous, item);
}

void SetContent(QWidget* widget, const TItem& item, int margin)
{
    QLayout* layout = item.Layout() ? item.Layout() : Column{item}.Layout();
    layout->setContentsMargins(margin, margin, margin, margin);
    widget->setLayout(layout);
}

} // namespace

TItem::TItem(const QString& text) : m_Widget(new TLayoutLabel(text)) {}

void TItem::Fill(QWidget* widget) const
{
    SetContent(widget, *this, Margin);
}

void TItem::FillFlush(QWidget* widget) const
{
    SetContent(widget, *this, 0);
}

QWidget* TItem::ToWidget() const
{
    auto* widget = new QWidget;
    FillFlush(widget);
    return widget;
}

TBox::TBox(QBoxLayout* layout, std::initializer_list<TItem> items) : TItem(layout)
{
    layout->setSpacing(Spacing);
    layout->setAlignment(layout->direction() == QBoxLayout::TopToBottom ? Qt::AlignTop : Qt::AlignLeft);
    for (const TItem& item : items)
        Add(item);
}

TBox& TBox::Add(const TItem& item)
{
    auto* box = static_cast<QBoxLayout*>(m_Layout);
    if (qobject_cast<QSplitter*>(item.Widget()))
        Growing(item.Widget());
    if (item.Widget())
        box->addWidget(item.Widget());
    else if (item.Layout())
        box->addLayout(item.Layout());
    else
        box->addStretch(1);
    IntroduceIfCaption(m_Last, item);
    m_Last = item.Widget();
    return *this;
}

Column::Column(std::initializer_list<TItem> items) : TBox(new QVBoxLayout, items) {}

Row::Row(std::initializer_list<TItem> items) : TBox(new QHBoxLayout, items) {}

Buttons::Buttons(std::initializer_list<TItem> items) : Row{Stretch{}}
{
    for (const TItem& item : items)
        Add(item);
}

Form::Form(std::initializer_list<std::initializer_list<TItem>> lines)
{
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setHorizontalSpacing(ColumnSpacing);
    form->setVerticalSpacing(Spacing);
    m_Layout = form;
    for (const auto& line : lines)
    {
        Q_ASSERT(line.size() == 1 || line.size() == 2);
        if (line.size() == 1)
            Add(*line.begin());
        else
            Add(line.begin()[0], line.begin()[1]);
    }
}

Form& Form::Add(const TItem& label, const TItem& field)
{
    auto* form = static_cast<QFormLayout*>(m_Layout);
    if (field.Layout())
        form->addRow(label.Widget(), field.Layout());
    else
        form->addRow(label.Widget(), field.Widget());
    Introduce(label.Widget(), field);
    return *this;
}

Form& Form::Add(const TItem& item)
{
    auto* form = static_cast<QFormLayout*>(m_Layout);
    if (item.Layout())
        form->addRow(item.Layout());
    else
        form->addRow(item.Widget());
    return *this;
}

Grid::Grid(std::initializer_list<std::initializer_list<TItem>> lines)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(ColumnSpacing);
    grid->setVerticalSpacing(Spacing);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_Layout = grid;
    for (const auto& line : lines)
        Add(line);
}

Grid& Grid::Add(const std::vector<TItem>& cells)
{
    auto* grid = static_cast<QGridLayout*>(m_Layout);
    QWidget* previous = nullptr;
    int column = 0;
    for (const TItem& cell : cells)
    {
        if (cell.Widget())
            grid->addWidget(cell.Widget(), m_Lines, column);
        else if (cell.Layout())
            grid->addLayout(cell.Layout(), m_Lines, column);
        else
            grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding), m_Lines, column);
        IntroduceIfCaption(previous, cell);
        previous = cell.Widget();
        ++column;
    }
    ++m_Lines;
    return *this;
}

QGroupBox* Group::NewBox(const QString& title)
{
    return new QGroupBox(title);
}

void Group::Enclose(QGroupBox* box, const Column& content)
{
    content.Fill(box);
    m_Widget = Wide(box);
}

QWidget* Wide(QWidget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Expanding);
    widget->setSizePolicy(policy);
    return widget;
}

QWidget* Growing(QWidget* widget)
{
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return widget;
}

} // namespace Ui
