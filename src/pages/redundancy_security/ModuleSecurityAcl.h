// The page that lists a switch's access control rules, and adds or removes one. A group has one rule.
#pragma once

#include "pages/redundancy_security/EntryListPage.h"
#include "protocol/sessions/AccessControl.h"

class TAclRuleForm;

class TModuleSecurityAcl final : public TEntryListPage<Intp::TPropertySecurityAclEntry>
{
public:
    TModuleSecurityAcl();

private:
    using TRule = Intp::TPropertySecurityAclEntry;

    std::vector<TRule> ReadEntries(const Intp::TDevice* device) override;
    Ui::TRow RowOf(const TRule& rule, int number) const override;
    void ShowEntry(const TRule& rule) override;
    std::optional<TRule> TypedEntry() const override;
    bool IsSame(const TRule& listed, const TRule& typed) const override { return listed.GroupId == typed.GroupId; }
    void Add(const TRule& rule) override;
    void Remove(const TRule& rule) override;

    TAclRuleForm* m_Form;
};
