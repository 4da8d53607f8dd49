// A table whose selected row is edited in a strip of fields below it. Selecting a row never changes it: a value that
// its field cannot show stays as it is until the operator edits that field.
//
//     TEditTable("Ports", {TColumn::Fixed("Port No."),
//                          TColumn::Choice("State", "&State:", {"Disable", "Enable"}),
//                          TColumn::Number("Ingress(kbps)", "&Ingress:", 0, 256000)})
#pragma once

#include "ui/Controls.h"
#include "ui/Table.h"

#include <map>
#include <type_traits>

namespace Ui
{

// A number or a choice's code, or the bytes of a text.
struct TValue
{
    template <class TNumber>
        requires std::is_integral_v<TNumber> || std::is_enum_v<TNumber>
    TValue(TNumber number) : Number(int64_t(number))
    {}
    TValue(std::string bytes) : Bytes(std::move(bytes)) {}
    TValue(const char* text) : Bytes(text) {}
    TValue(const QString& text) : Bytes(text.toStdString()) {}

    bool operator==(const TValue&) const = default;

    int64_t Number = 0;
    std::optional<std::string> Bytes;
};

using TValues = std::vector<TValue>;

struct TColumn
{
    enum class TKind
    {
        Fixed,
        Choice,
        Flag,
        Number,
        Text,
    };

    // The title heads the column and the label names its field.
    static TColumn Fixed(const QString& title);
    // A fixed column of a device's own texts, such as its port names. Its cells, like those of a text column, show
    // them isolated (see DeviceText).
    static TColumn FixedDeviceText(const QString& title);
    // A click on its header gives every row the choice that follows the first row's.
    static TColumn Choice(const QString& title, const QString& label, const TChoices& choices);
    // A choice of two that is edited by a check box. Its cell shows the text, or nothing.
    static TColumn Flag(const QString& title, const QString& label, const QString& text);
    static TColumn Number(const QString& title, const QString& label, int minimum, int maximum, int step = 1);
    static TColumn Text(const QString& title, const QString& label, int byteLimit);

    // A unit or a range, shown after the field.
    TColumn& WithHint(const QString& hint);
    // The cell's text, where it is not simply the value.
    TColumn& WithFormat(std::function<QString(const TValue&)> format);

    TKind Kind = TKind::Fixed;
    QString Title = {};
    QString Label = {};
    TChoices Choices = {};
    int Minimum = 0;
    int Maximum = 0;
    int Step = 1;
    QString Hint = {};
    std::function<QString(const TValue&)> Format = {};
    bool IsDeviceText = false;
};

class TEditTable : public QWidget
{
public:
    // The note, if any, stands between the table and the fields.
    TEditTable(const QString& name, std::vector<TColumn> columns, QWidget* note = nullptr);
    ~TEditTable() override;

    bool StepsByHeader = true;
    // A cell that is not editable has its field disabled, and a header click passes it over.
    std::function<bool(int row, int column)> IsEditable;
    // May refuse the operator's entry, which leaves the row as it was.
    std::function<bool(int row, int column, const TValue&)> Accepts;
    // After the selection has moved and the fields have followed it.
    std::function<void()> OnRowSelected;
    // After each edit, and for each row after a header click.
    std::function<void(int row, int column)> OnEdited;

    // One value per column; values beyond the last column are kept but not shown. Leaves no row selected.
    void SetRows(std::vector<TValues> rows);
    void Clear() { SetRows({}); }
    void Set(int row, int column, TValue value);

    int RowCount() const { return int(m_Rows.size()); }
    const std::vector<TValues>& Rows() const { return m_Rows; }
    int64_t Number(int row, int column) const { return At(row, column).Number; }
    std::string Bytes(int row, int column) const { return At(row, column).Bytes.value_or(""); }
    std::optional<int> SelectedRow() const { return m_Table->SelectedRow(); }

    void SetChoices(int column, const TChoices& choices);
    // Takes the field away too. The values stay.
    void SetColumnShown(int column, bool shown);

    TTable& Table() const { return *m_Table; }
    // Null for a fixed column.
    QWidget* Field(int column) const { return m_Fields.at(size_t(column)); }

private:
    const TValue& At(int row, int column) const { return m_Rows.at(size_t(row)).at(size_t(column)); }
    QWidget* NewField(int column);
    QWidget* NewNumberField(int column);
    QWidget* NewStrip();
    QString CellText(int row, int column) const;
    bool MayEdit(int row, int column) const;
    void Store(int row, int column, TValue value);
    void LoadField(int column, const TValue& value);
    void LoadFields();
    void EventOnFieldEdited(int column, const TValue& value);
    void EventOnHeaderClick(int column);

    std::vector<TColumn> m_Columns;
    std::vector<TValues> m_Rows;
    TTable* m_Table;
    std::vector<QWidget*> m_Fields;
    std::map<int, QLabel*> m_Hints; // by column
    // The field that the operator is typing in must not be rewritten under the cursor.
    int m_ColumnBeingEdited = -1;
};

} // namespace Ui
