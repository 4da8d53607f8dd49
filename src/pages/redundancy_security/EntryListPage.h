// A page that lists a device's entries above the inputs for one entry, and adds or removes that one on every selected
// device. The list changes only when the device has been read again.
#pragma once

#include "pages/NativePage.h"
#include "ui/Layout.h"
#include "ui/Table.h"

// The part that does not depend on what an entry is.
class TEntryListForm : public TNativePage
{
protected:
    struct TButtons
    {
        bool Add = false;
        bool Remove = false;
    };

    TEntryListForm(const QString& name, TReadPlan plan, const QStringList& titles, const QString& removeCaption);

    // Lays the page out. A change of any of the inputs decides anew which buttons are offered.
    void SetInputs(const Ui::TItem& inputs);
    void UpdateButtons();
    // For a list whose first column numbers the rows: a click on a header sorts, until the list is filled again.
    void SortByRowNumber() { m_List->EnableSorting(0); }

    virtual TButtons OfferedButtons() const = 0;
    virtual void EventOnRowSelected(int row) = 0;
    virtual void EventOnAddClick() = 0;
    virtual void EventOnRemoveClick() = 0;

    Ui::TTable* m_List;
    QPushButton* m_Add;
    QPushButton* m_Remove;
};

template <class TEntry>
class TEntryListPage : public TEntryListForm
{
protected:
    using TEntryListForm::TEntryListForm;

    // The entries to list. This is also the moment to prepare the inputs for the device.
    virtual std::vector<TEntry> ReadEntries(const Intp::TDevice* device) = 0;
    // The number counts from 1.
    virtual Ui::TRow RowOf(const TEntry& entry, int number) const = 0;
    virtual void ShowEntry(const TEntry& entry) = 0;
    // Nothing while the inputs make no entry, which disables both buttons.
    virtual std::optional<TEntry> TypedEntry() const = 0;
    virtual bool IsSame(const TEntry& listed, const TEntry& typed) const = 0;
    virtual void Add(const TEntry& entry) = 0;
    virtual void Remove(const TEntry& entry) = 0;

    // The usual rule: an entry that is not listed can be added, and one that is can be removed.
    virtual TButtons ButtonsFor(const TEntry& typed) const { return {!IsListed(typed), IsListed(typed)}; }

    // The last of them if several are the same, and null if none is.
    const TEntry* FindListed(const TEntry& typed) const
    {
        const auto isSame = [&](const TEntry& listed) { return IsSame(listed, typed); };
        const auto found = std::find_if(m_Entries.rbegin(), m_Entries.rend(), isSame);
        return found == m_Entries.rend() ? nullptr : &*found;
    }

    bool IsListed(const TEntry& typed) const { return FindListed(typed) != nullptr; }

    void OnLeave() override
    {
        m_List->Clear();
        m_Entries.clear();
    }

private:
    void Fill(const Intp::TDevice* device) final
    {
        m_List->Clear();
        m_Entries = ReadEntries(device);
        Ui::TRows rows;
        for (const TEntry& entry : m_Entries)
            rows.push_back(RowOf(entry, static_cast<int>(rows.size()) + 1));
        m_List->SetRows(std::move(rows));
        UpdateButtons();
    }

    TButtons OfferedButtons() const final
    {
        const std::optional<TEntry> typed = TypedEntry();
        return typed ? ButtonsFor(*typed) : TButtons();
    }

    void EventOnRowSelected(int row) final { ShowEntry(m_Entries.at(row)); }
    void EventOnAddClick() final { Add(TypedEntry().value()); }
    void EventOnRemoveClick() final { Remove(TypedEntry().value()); }

    std::vector<TEntry> m_Entries;
};
