// The SNMPv3 pages: the context, and the tables of users, groups, access rights and MIB views.
#pragma once

#include "pages/redundancy_security/EntryListPage.h"
#include "protocol/sessions/SnmpV3.h"
#include "ui/RadioGroup.h"

class TModuleSnmpContext final : public TNativePage
{
public:
    TModuleSnmpContext();

private:
    void Fill(const Intp::TDevice* device) override;

    Ui::TTextEdit* m_ContextName;
    QPushButton* m_Apply;
};

// A table whose entries go by a name. Both buttons are offered as soon as one is typed, and say what else they need.
template <class TTableEntry, std::string TTableEntry::* Name>
class TSnmpV3TablePage : public TEntryListPage<TTableEntry>
{
protected:
    using TEntry = TTableEntry;

    TSnmpV3TablePage(const QString& name, TReadPlan plan, const QStringList& titles)
        : TEntryListPage<TEntry>(name, std::move(plan), QStringList{""} + titles, "&Delete")
    {}

    virtual TEntry Inputs() const = 0;

    static Ui::TTextEdit* NewEdit() { return new Ui::TTextEdit(Intp::SnmpV3TextSize); }

    // An entry without a name is an unused slot.
    static std::vector<TEntry> UsedEntries(std::vector<TEntry> entries)
    {
        std::erase_if(entries, [](const TEntry& entry) { return (entry.*Name).empty(); });
        return entries;
    }

private:
    std::optional<TEntry> TypedEntry() const final
    {
        const TEntry typed = Inputs();
        return (typed.*Name).empty() ? std::nullopt : std::optional(typed);
    }

    bool IsSame(const TEntry& listed, const TEntry& typed) const final { return listed.*Name == typed.*Name; }
    typename TSnmpV3TablePage::TButtons ButtonsFor(const TEntry&) const final { return {true, true}; }
};

class TModuleSnmpUser final
    : public TSnmpV3TablePage<Intp::TPropertySnmpUserEntry, &Intp::TPropertySnmpUserEntry::UserName>
{
public:
    TModuleSnmpUser();

private:
    std::vector<TEntry> ReadEntries(const Intp::TDevice* device) override;
    Ui::TRow RowOf(const TEntry& entry, int number) const override;
    void ShowEntry(const TEntry& entry) override;
    TEntry Inputs() const override;
    void Add(const TEntry& entry) override;
    void Remove(const TEntry& entry) override;
    Intp::TSnmpUserRequest Request() const;

    Ui::TTextEdit* m_Username = NewEdit();
    Ui::TTextEdit* m_Auth = new Ui::TPasswordEdit(Intp::SnmpV3TextSize);
    Ui::TTextEdit* m_Privacy = new Ui::TPasswordEdit(Intp::SnmpV3TextSize);
};

class TModuleSnmpGroup final
    : public TSnmpV3TablePage<Intp::TPropertySnmpGroupEntry, &Intp::TPropertySnmpGroupEntry::SecurityName>
{
public:
    TModuleSnmpGroup();

private:
    std::vector<TEntry> ReadEntries(const Intp::TDevice* device) override;
    Ui::TRow RowOf(const TEntry& entry, int number) const override;
    void ShowEntry(const TEntry& entry) override;
    TEntry Inputs() const override;
    void Add(const TEntry& entry) override;
    void Remove(const TEntry& entry) override;

    Ui::TTextEdit* m_SecName = NewEdit();
    Ui::TTextEdit* m_GrpName = NewEdit();
};

class TModuleSnmpAccess final
    : public TSnmpV3TablePage<Intp::TPropertySnmpAccessEntry, &Intp::TPropertySnmpAccessEntry::ContextPrefix>
{
public:
    TModuleSnmpAccess();

private:
    std::vector<TEntry> ReadEntries(const Intp::TDevice* device) override;
    Ui::TRow RowOf(const TEntry& entry, int number) const override;
    void ShowEntry(const TEntry& entry) override;
    TEntry Inputs() const override;
    void Add(const TEntry& entry) override;
    void Remove(const TEntry& entry) override;

    Ui::TTextEdit* m_ContextName = NewEdit();
    Ui::TTextEdit* m_GroupName = NewEdit();
    Ui::TRadioGroup* m_SecLevel;
    Ui::TRadioGroup* m_ContextMatch;
    Ui::TTextEdit* m_ReadViewName = NewEdit();
    Ui::TTextEdit* m_WriteViewName = NewEdit();
    Ui::TTextEdit* m_NotifyViewName = NewEdit();
};

class TModuleSnmpMibview final
    : public TSnmpV3TablePage<Intp::TPropertySnmpMibviewEntry, &Intp::TPropertySnmpMibviewEntry::ViewName>
{
public:
    TModuleSnmpMibview();

private:
    std::vector<TEntry> ReadEntries(const Intp::TDevice* device) override;
    Ui::TRow RowOf(const TEntry& entry, int number) const override;
    void ShowEntry(const TEntry& entry) override;
    TEntry Inputs() const override;
    void Add(const TEntry& entry) override;
    void Remove(const TEntry& entry) override;

    Ui::TTextEdit* m_Viewname = NewEdit();
    Ui::TTextEdit* m_SubOidTree = NewEdit();
    Ui::TRadioGroup* m_Type;
};
