#include "pages/redundancy_security/SpanningTreePorts.h"

#include "pages/redundancy_security/SpanningTreeBridge.h"

#include <QHeaderView>

using namespace Ui;

namespace
{

constexpr TSettingRange PriorityRange{0, 240, 16};
constexpr TSettingRange CostRange{1, 200000000};

} // namespace

QString CodeText(const TChoices& texts, int code)
{
    return texts.IndexOf(code) < 0 ? QString::number(code) : texts.TextOf(code);
}

QString TruthText(int code)
{
    return CodeText({"False", "True", "Auto"}, code);
}

QString PortStateText(int code)
{
    return CodeText({"Disabled", "Discarding", "Learning", "Forwarding", "Non Stp"}, code);
}

TColumn TSpanningTreePorts::PriorityColumn()
{
    return TColumn::Number("Priority", "Priority:", PriorityRange.Minimum, PriorityRange.Maximum, PriorityRange.Step)
        .WithHint(PriorityRange.Hint());
}

TColumn TSpanningTreePorts::CostColumn()
{
    return TColumn::Number("Path Cost", "Path &Cost:", CostRange.Minimum, CostRange.Maximum).WithHint(CostRange.Hint());
}

TColumn TSpanningTreePorts::AutoCostColumn()
{
    return TColumn::Number("Path Cost-Admin", "Path &Cost:", 0, CostRange.Maximum)
        .WithHint(QString("(0 - %1,0:Auto))").arg(CostRange.Maximum))
        .WithFormat([](const TValue& cost) { return cost.Number == 0 ? "Auto" : QString::number(cost.Number); });
}

TColumn TSpanningTreePorts::P2pColumn(const QString& title)
{
    return TColumn::Choice(title, "Admin P2P:", {"False", "True", "Auto"}).WithFormat([](const TValue& code) {
        return TruthText(static_cast<int>(code.Number));
    });
}

TColumn TSpanningTreePorts::EdgeColumn(const QString& title)
{
    return TColumn::Choice(title, "Admin &Edge:", {"False", "True"});
}

TColumn TSpanningTreePorts::NonStpColumn(const QString& title)
{
    return TColumn::Choice(title, "Admin Non STP:", {"False", "True"});
}

TSpanningTreePorts::TSpanningTreePorts(std::vector<TColumn> columns, int priorityColumn)
    : TEditTable("Ports", std::move(columns)), m_PriorityColumn(priorityColumn)
{
    ForbidTyping(*Field(m_PriorityColumn));
    OnRowSelected = [this] { SnapPriority(); };
    OnEdited = [this](int, int) { SnapPriority(); };
    for (const auto click : {&QHeaderView::sectionClicked, &QHeaderView::sectionDoubleClicked})
        connect(Table().horizontalHeader(), click, this, &TSpanningTreePorts::EventOnNumberHeaderClick);
}

void TSpanningTreePorts::Enable(bool enabled)
{
    Table().clearSelection();
    setEnabled(enabled);
}

// In the selected row, a priority between two steps gives way to the last one that the field accepted.
void TSpanningTreePorts::SnapPriority()
{
    const std::optional<int> row = SelectedRow();
    if (!row)
        return;
    const int priority = std::min(static_cast<int>(Number(*row, m_PriorityColumn)), PriorityRange.Maximum);
    if (priority % PriorityRange.Step == 0)
        m_AcceptedPriority = priority;
    Set(*row, m_PriorityColumn, m_AcceptedPriority);
}

// Every row gets the number that follows the first row's.
void TSpanningTreePorts::EventOnNumberHeaderClick(int column)
{
    const auto* field = qobject_cast<QSpinBox*>(Field(column));
    if (!StepsByHeader || !field || RowCount() == 0)
        return;
    const int64_t next = Number(0, column) + field->singleStep();
    for (int row = 0; row < RowCount(); ++row)
        Set(row, column, next > field->maximum() ? field->minimum() : next);
    SnapPriority();
}
