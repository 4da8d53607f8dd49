#include "ui/EditTable.h"

#include "ui/Layout.h"
#include "ui/Text.h"

#include <QHeaderView>
#include <QLayout>
#include <QScopedValueRollback>

#include <algorithm>

namespace Ui
{
namespace
{

using TKind = TColumn::TKind;

constexpr int StripGap = 24;

QStringList TitlesOf(const std::vector<TColumn>& columns)
{
    QStringList titles;
    for (const TColumn& column : columns)
        titles << column.Title;
    return titles;
}

int NearestIn(const QSpinBox& spin, int64_t number)
{
    return int(std::clamp<int64_t>(number, spin.minimum(), spin.maximum()));
}

} // namespace

TColumn TColumn::Fixed(const QString& title)
{
    return {.Title = title};
}

TColumn TColumn::FixedDeviceText(const QString& title)
{
    return {.Title = title, .IsDeviceText = true};
}

TColumn TColumn::Choice(const QString& title, const QString& label, const TChoices& choices)
{
    return {.Kind = TKind::Choice, .Title = title, .Label = label, .Choices = choices};
}

TColumn TColumn::Flag(const QString& title, const QString& label, const QString& text)
{
    return {.Kind = TKind::Flag, .Title = title, .Label = label, .Choices = {{0, QString()}, {1, text}}};
}

TColumn TColumn::Number(const QString& title, const QString& label, int minimum, int maximum, int step)
{
    return {
        .Kind = TKind::Number, .Title = title, .Label = label, .Minimum = minimum, .Maximum = maximum, .Step = step};
}

TColumn TColumn::Text(const QString& title, const QString& label, int byteLimit)
{
    return {.Kind = TKind::Text, .Title = title, .Label = label, .Maximum = byteLimit, .IsDeviceText = true};
}

TColumn& TColumn::WithHint(const QString& hint)
{
    Hint = hint;
    return *this;
}

TColumn& TColumn::WithFormat(std::function<QString(const TValue&)> format)
{
    Format = std::move(format);
    return *this;
}

TEditTable::TEditTable(const QString& name, std::vector<TColumn> columns, QWidget* note)
    : m_Columns(std::move(columns)), m_Table(new TTable(name, TitlesOf(m_Columns)))
{
    for (size_t column = 0; column < m_Columns.size(); ++column)
        m_Fields.push_back(NewField(int(column)));

    Column content{m_Table};
    if (note)
        content.Add(note);
    content.Add(NewStrip()).FillFlush(this);

    m_Table->OnSelectionChanged = [this] {
        LoadFields();
        if (OnRowSelected)
            OnRowSelected();
    };
    connect(m_Table->horizontalHeader(), &QHeaderView::sectionClicked, this, &TEditTable::EventOnHeaderClick);
    // The second of two quick clicks arrives as a double click, and is followed by no click of its own.
    connect(m_Table->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, &TEditTable::EventOnHeaderClick);
    LoadFields();
}

// A field that loses the focus as it goes would report a half-typed number.
TEditTable::~TEditTable()
{
    for (QWidget* field : m_Fields)
        if (field)
            field->blockSignals(true);
}

void TEditTable::SetRows(std::vector<TValues> rows)
{
    m_Rows = std::move(rows);
    TRows shown(m_Rows.size());
    for (int row = 0; row < RowCount(); ++row)
        for (size_t column = 0; column < m_Columns.size(); ++column)
            shown[size_t(row)].Cells.emplace_back(CellText(row, int(column)));
    m_Table->SetRows(std::move(shown));
}

void TEditTable::Set(int row, int column, TValue value)
{
    if (column == m_ColumnBeingEdited && row == SelectedRow() && value != At(row, column))
        m_ColumnBeingEdited = -1;
    Store(row, column, std::move(value));
    if (row == SelectedRow())
        LoadFields();
}

void TEditTable::SetChoices(int column, const TChoices& choices)
{
    m_Columns.at(size_t(column)).Choices = choices;
    dynamic_cast<TComboBox&>(*Field(column)).SetChoices(choices);
    for (int row = 0; row < RowCount(); ++row)
        m_Table->SetText(row, column, CellText(row, column));
    LoadFields();
}

void TEditTable::SetColumnShown(int column, bool shown)
{
    m_Table->setColumnHidden(column, !shown);
    if (Field(column))
        Field(column)->setVisible(shown);
}

QWidget* TEditTable::NewField(int column)
{
    const TColumn& kind = m_Columns[size_t(column)];
    switch (kind.Kind)
    {
    case TKind::Fixed:
        break;
    case TKind::Choice:
    {
        auto* combo = new TComboBox(kind.Choices);
        combo->OnChosen([this, column, combo] { EventOnFieldEdited(column, combo->Code()); });
        return combo;
    }
    case TKind::Flag:
    {
        auto* box = new QCheckBox;
        connect(box, &QCheckBox::clicked, this, [this, column](bool checked) { EventOnFieldEdited(column, checked); });
        return box;
    }
    case TKind::Number:
        return NewNumberField(column);
    case TKind::Text:
    {
        auto* edit = new TTextEdit(kind.Maximum);
        connect(edit, &QLineEdit::textEdited, this,
                [this, column, edit] { EventOnFieldEdited(column, edit->Bytes()); });
        return edit;
    }
    }
    return nullptr;
}

// The field shows the nearest limit for a value out of its range. Typing that limit is an edit, though the spin box
// reports no change; Return is none, though it reports one.
QWidget* TEditTable::NewNumberField(int column)
{
    const TColumn& kind = m_Columns[size_t(column)];
    auto* spin = new TSteppedSpinBox(kind.Minimum, kind.Maximum, kind.Step);
    spin->OnEdited([this, column, spin] {
        if (const auto row = SelectedRow(); row && spin->value() != NearestIn(*spin, Number(*row, column)))
            EventOnFieldEdited(column, spin->value());
    });
    connect(spin->findChild<QLineEdit*>(), &QLineEdit::textEdited, this, [this, column, spin](const QString& text) {
        const auto row = SelectedRow();
        if (row && text == QString::number(spin->value()) && spin->value() != Number(*row, column))
            EventOnFieldEdited(column, spin->value());
    });
    return spin;
}

// The fields in two forms side by side.
QWidget* TEditTable::NewStrip()
{
    const auto fieldCount = std::ranges::count_if(m_Fields, [](const QWidget* field) { return field != nullptr; });
    Form left;
    Form right;
    int placed = 0;
    for (size_t column = 0; column < m_Columns.size(); ++column)
    {
        if (!m_Fields[column])
            continue;
        const TColumn& kind = m_Columns[column];
        Form& form = 2 * placed++ < fieldCount ? left : right;
        if (kind.Hint.isEmpty())
            form.Add(kind.Label, m_Fields[column]);
        else
            form.Add(kind.Label, Row{m_Fields[column], m_Hints[int(column)] = Label(kind.Hint)});
    }
    const Row strip{left, right};
    strip.Layout()->setSpacing(StripGap);
    return strip.ToWidget();
}

QString TEditTable::CellText(int row, int column) const
{
    const TColumn& kind = m_Columns[size_t(column)];
    const TValue& value = At(row, column);
    if (kind.Format)
        return kind.Format(value);
    if (value.Bytes)
        return kind.IsDeviceText ? DeviceText(*value.Bytes) : FromDevice(*value.Bytes);
    const bool isNamed = kind.Kind == TKind::Choice || kind.Kind == TKind::Flag;
    return isNamed ? kind.Choices.TextOf(int(value.Number)) : QString::number(value.Number);
}

bool TEditTable::MayEdit(int row, int column) const
{
    return !IsEditable || IsEditable(row, column);
}

void TEditTable::Store(int row, int column, TValue value)
{
    m_Rows.at(size_t(row)).at(size_t(column)) = std::move(value);
    if (size_t(column) < m_Columns.size())
        m_Table->SetText(row, column, CellText(row, column));
}

void TEditTable::LoadField(int column, const TValue& value)
{
    if (auto* combo = dynamic_cast<TComboBox*>(Field(column)))
        combo->SetCode(value.Bytes ? -1 : int(value.Number));
    else if (auto* box = dynamic_cast<QCheckBox*>(Field(column)))
        box->setChecked(value.Number != 0);
    else if (auto* spin = dynamic_cast<TSpinBox*>(Field(column)))
        spin->SetValue(NearestIn(*spin, value.Number));
    else if (auto* edit = dynamic_cast<TTextEdit*>(Field(column)))
        edit->SetBytes(value.Bytes.value_or(""));
}

void TEditTable::LoadFields()
{
    const std::optional<int> row = SelectedRow();
    for (int column = 0; column < int(m_Columns.size()); ++column)
    {
        if (!Field(column))
            continue;
        if (column != m_ColumnBeingEdited)
            LoadField(column, row ? At(*row, column) : TValue(""));
        Field(column)->setEnabled(row && MayEdit(*row, column));
    }
    for (const auto& [column, hint] : m_Hints)
        hint->setEnabled(row && MayEdit(*row, column));
}

void TEditTable::EventOnFieldEdited(int column, const TValue& value)
{
    const std::optional<int> row = SelectedRow();
    if (!row)
        return;
    if (Accepts && !Accepts(*row, column, value))
        return LoadFields();
    const QScopedValueRollback editing(m_ColumnBeingEdited, column);
    Store(*row, column, value);
    if (OnEdited)
        OnEdited(*row, column);
    LoadFields();
}

void TEditTable::EventOnHeaderClick(int column)
{
    const TChoices& choices = m_Columns.at(size_t(column)).Choices;
    std::vector<int> rows = m_Table->RowsAsShown();
    std::erase_if(rows, [&](int row) { return !MayEdit(row, column); });
    if (!StepsByHeader || choices.empty() || rows.empty())
        return;
    const int next = choices[size_t(choices.IndexOf(int(Number(rows.front(), column))) + 1) % choices.size()].Code;
    std::erase_if(rows, [&](int row) { return Accepts && !Accepts(row, column, next); });
    for (const int row : rows)
        Store(row, column, next);
    for (const int row : rows)
        if (OnEdited)
            OnEdited(row, column);
    LoadFields();
}

} // namespace Ui
