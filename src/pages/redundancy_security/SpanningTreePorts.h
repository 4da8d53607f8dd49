// The port table of the RSTP and MSTP pages. Placeholder ports get no row, and their entries go out as zeros.
#pragma once

#include "pages/PortLayout.h"
#include "ui/EditTable.h"

// A code without a text shows as its number.
QString CodeText(const Ui::TChoices& texts, int code);
QString TruthText(int code);
QString PortStateText(int code);

class TSpanningTreePorts final : public Ui::TEditTable
{
public:
    static constexpr int DefaultCost = 200000;
    static constexpr int DefaultPriority = 128;

    static Ui::TColumn PriorityColumn();
    static Ui::TColumn CostColumn();
    // Also takes 0, which lets the device choose.
    static Ui::TColumn AutoCostColumn();
    static Ui::TColumn P2pColumn(const QString& title);
    static Ui::TColumn EdgeColumn(const QString& title);
    static Ui::TColumn NonStpColumn(const QString& title);

    // The first column must be the port's caption.
    TSpanningTreePorts(std::vector<Ui::TColumn> columns, int priorityColumn);

    // A port that has no entry shows the defaults. rowOf gives the values after the caption.
    template <class TEntry>
    void Show(const Intp::TDevice* device, std::vector<TEntry> entries, const TEntry& defaults,
              Ui::TValues (*rowOf)(const TEntry&))
    {
        m_Layout = TPortLayout::NamedOrNumbered(device);
        entries.resize(m_Layout.EntryCount(), defaults);
        std::vector<Ui::TValues> rows;
        for (const TPort& port : m_Layout)
        {
            Ui::TValues& row = rows.emplace_back(rowOf(entries[port.Index]));
            row.insert(row.begin(), PortCaption(port.Row));
        }
        SetRows(std::move(rows));
    }

    template <class TEntry>
    std::vector<TEntry> Entries(TEntry (*entryOf)(const Ui::TValues&)) const
    {
        std::vector<TEntry> entries(m_Layout.EntryCount());
        for (const TPort& port : m_Layout)
            entries[port.Index] = entryOf(Rows()[port.Row]);
        return entries;
    }

    // Also gives up the selection.
    void Enable(bool enabled);

private:
    void SnapPriority();
    void EventOnNumberHeaderClick(int column);

    TPortLayout m_Layout;
    int m_PriorityColumn;
    int m_AcceptedPriority = DefaultPriority;
};
