#include "pages/redundancy_security/SnmpV3Pages.h"

#include "pages/InputChecks.h"
#include "pages/redundancy_security/AgentControls.h"
#include "ui/Messages.h"
#include "ui/Text.h"

using namespace Intp;
using namespace Ui;

namespace
{

constexpr char AlreadyExists[] = "Entry already exists!";
constexpr char NotFound[] = "Entry not found!";

struct TRefusal
{
    bool Applies;
    const char* Message;
};

// Sends the request unless a refusal applies; the first that does is shown.
template <class S>
void SendUnless(std::initializer_list<TRefusal> refusals, const typename S::TRequest& request)
{
    if (const auto* refusal = std::ranges::find(refusals, true, &TRefusal::Applies); refusal != refusals.end())
        ShowMessage(refusal->Message);
    else
        ApplySelected<S>(request);
}

// An empty record in place of one that could not be read, of which the operator is told.
template <class P>
P RecordOrReport(const TDevice* device)
{
    if (device && device->GetProperty<P>().Valid)
        return device->GetProperty<P>();
    if (device)
        ShowReadFailure();
    return {};
}

TChoices SecurityLevels()
{
    using TAccess = TPropertySnmpAccessEntry;
    return {
        {TAccess::NoAuthNoPriv, "NoAuthNoPriv"}, {TAccess::AuthNoPriv, "AuthNoPriv"}, {TAccess::AuthPriv, "AuthPriv"}};
}

TChoices MatchRules()
{
    return {{TPropertySnmpAccessEntry::Exact, "Exact"}, {TPropertySnmpAccessEntry::Prefix, "Prefix"}};
}

TChoices ViewTypes()
{
    return {"Excluded", "Included"};
}

QString TextOrInvalid(const TChoices& choices, int code)
{
    return choices.IndexOf(code) < 0 ? "Invalid" : choices.TextOf(code);
}

} // namespace

// Context

TModuleSnmpContext::TModuleSnmpContext()
    : TNativePage("SNMPv3 Context Table", TReadPlan::Of<TSessionSnmpContextGet>()),
      m_ContextName(new TTextEdit(NoTypingLimit)),
      m_Apply(ApplyButton([this] { ApplySelected<TSessionSnmpContextSet>({m_ContextName->Bytes()}); }))
{
    Column{Form{{"&Context Name", m_ContextName}}, Stretch{}, Buttons{m_Apply}}.Fill(this);
    connect(m_ContextName, &QLineEdit::textEdited, this, [this] { m_Apply->setEnabled(true); });
}

void TModuleSnmpContext::Fill(const TDevice* device)
{
    m_ContextName->SetBytes(RecordOrReport<TPropertySnmpContext>(device).ContextName);
    m_Apply->setEnabled(!m_ContextName->text().isEmpty());
}

// Users

TModuleSnmpUser::TModuleSnmpUser()
    : TSnmpV3TablePage("SNMPv3 User", TReadPlan::Of<TSessionSnmpUserGet>(),
                       {"User Name", "Auth Password", "Privacy Password"})
{
    m_List->EnableSorting(0);
    SetInputs(Form{{"User &Name:", m_Username}, {"A&uth Password:", m_Auth}, {"&Privacy Password:", m_Privacy}});
}

auto TModuleSnmpUser::ReadEntries(const TDevice* device) -> std::vector<TEntry>
{
    return UsedEntries(RecordOr<TPropertySnmpUser>(device).Entries);
}

TRow TModuleSnmpUser::RowOf(const TEntry& entry, int number) const
{
    return {TCell::Number(number), DeviceText(entry.UserName), entry.Auth ? "Enabled" : "Disabled",
            entry.Privacy ? "Enabled" : "Disabled"};
}

void TModuleSnmpUser::ShowEntry(const TEntry& entry)
{
    m_Username->SetBytes(entry.UserName);
    m_Auth->SetBytes({});
    m_Privacy->SetBytes({});
}

auto TModuleSnmpUser::Inputs() const -> TEntry
{
    return {
        .UserName = m_Username->Bytes(), .Auth = !m_Auth->text().isEmpty(), .Privacy = !m_Privacy->text().isEmpty()};
}

void TModuleSnmpUser::Add(const TEntry& entry)
{
    SendUnless<TSessionSnmpUserAdd>({{IsListed(entry), AlreadyExists}}, Request());
}

void TModuleSnmpUser::Remove(const TEntry& entry)
{
    const TEntry* listed = FindListed(entry);
    SendUnless<TSessionSnmpUserDel>({{!listed, NotFound},
                                     {listed && listed->Auth && !entry.Auth, "Auth Password needed!"},
                                     {listed && listed->Privacy && !entry.Privacy, "Privacy Password needed!"}},
                                    Request());
}

TSnmpUserRequest TModuleSnmpUser::Request() const
{
    return {m_Username->Bytes(), m_Auth->Bytes(), m_Privacy->Bytes()};
}

// Groups

TModuleSnmpGroup::TModuleSnmpGroup()
    : TSnmpV3TablePage("SNMPv3 Group Table", TReadPlan::Of<TSessionSnmpGroupGet>(), {"Security Name", "Group Name"})
{
    SetInputs(Form{{"&Security Name", m_SecName}, {"&Group Name", m_GrpName}});
}

auto TModuleSnmpGroup::ReadEntries(const TDevice* device) -> std::vector<TEntry>
{
    ShowEntry({});
    return UsedEntries(RecordOrReport<TPropertySnmpGroup>(device).Entries);
}

TRow TModuleSnmpGroup::RowOf(const TEntry& entry, int number) const
{
    return {TCell::Number(number), DeviceText(entry.SecurityName), DeviceText(entry.GroupName)};
}

void TModuleSnmpGroup::ShowEntry(const TEntry& entry)
{
    m_SecName->SetBytes(entry.SecurityName);
    m_GrpName->SetBytes(entry.GroupName);
}

auto TModuleSnmpGroup::Inputs() const -> TEntry
{
    return {m_SecName->Bytes(), m_GrpName->Bytes()};
}

void TModuleSnmpGroup::Add(const TEntry& entry)
{
    SendUnless<TSessionSnmpGroupAdd>({{IsListed(entry), AlreadyExists}}, entry);
}

void TModuleSnmpGroup::Remove(const TEntry& entry)
{
    SendUnless<TSessionSnmpGroupDel>({{!IsListed(entry), NotFound}}, entry);
}

// Access rights

TModuleSnmpAccess::TModuleSnmpAccess()
    : TSnmpV3TablePage("SNMPv3 Access Table", TReadPlan::Of<TSessionSnmpAccessGet>(),
                       {"Context Prefix", "Group Name", "Security Level", "Context Match Rule", "Read View Name",
                        "Write View Name", "Notify View Name"}),
      m_SecLevel(new TRadioGroup("&Security Level", SecurityLevels())),
      m_ContextMatch(new TRadioGroup("Context &Match Rule", MatchRules()))
{
    m_List->SortWithColumnDirections();
    SetInputs(Form{{"&Context Prefix:", m_ContextName},
                   {"&Group Name:", m_GroupName},
                   {Row{m_SecLevel, m_ContextMatch}},
                   {"&Read View Name:", m_ReadViewName},
                   {"&Write View Name:", m_WriteViewName},
                   {"&Notify View Name:", m_NotifyViewName}});
}

auto TModuleSnmpAccess::ReadEntries(const TDevice* device) -> std::vector<TEntry>
{
    for (TTextEdit* edit : {m_ContextName, m_GroupName, m_ReadViewName, m_WriteViewName, m_NotifyViewName})
        edit->SetBytes({});
    return UsedEntries(RecordOrReport<TPropertySnmpAccess>(device).Entries);
}

TRow TModuleSnmpAccess::RowOf(const TEntry& entry, int number) const
{
    return {TCell::Number(number),
            DeviceText(entry.ContextPrefix),
            DeviceText(entry.GroupName),
            TextOrInvalid(SecurityLevels(), entry.SecurityLevel),
            TextOrInvalid(MatchRules(), entry.ContextMatch),
            DeviceText(entry.ReadViewName),
            DeviceText(entry.WriteViewName),
            DeviceText(entry.NotifyViewName)};
}

void TModuleSnmpAccess::ShowEntry(const TEntry& entry)
{
    m_ContextName->SetBytes(entry.ContextPrefix);
    m_GroupName->SetBytes(entry.GroupName);
    m_SecLevel->SetCode(entry.SecurityLevel);
    m_ContextMatch->SetCode(entry.ContextMatch);
    m_ReadViewName->SetBytes(entry.ReadViewName);
    m_WriteViewName->SetBytes(entry.WriteViewName);
    m_NotifyViewName->SetBytes(entry.NotifyViewName);
}

auto TModuleSnmpAccess::Inputs() const -> TEntry
{
    return {.GroupName = m_GroupName->Bytes(),
            .ContextPrefix = m_ContextName->Bytes(),
            .SecurityLevel = m_SecLevel->Code(),
            .ContextMatch = m_ContextMatch->Code(),
            .ReadViewName = m_ReadViewName->Bytes(),
            .WriteViewName = m_WriteViewName->Bytes(),
            .NotifyViewName = m_NotifyViewName->Bytes()};
}

void TModuleSnmpAccess::Add(const TEntry& entry)
{
    SendUnless<TSessionSnmpAccessAdd>(
        {{entry.GroupName.empty(), "Must specify a group name!"},
         {!m_SecLevel->HasChoice(), "At least one security level should be specified!"},
         {!m_ContextMatch->HasChoice(), "At least one context match should be specified!"},
         {entry.ReadViewName.empty(), "Must specify a read view name!"},
         {entry.WriteViewName.empty(), "Must specify a write view name!"},
         {entry.NotifyViewName.empty(), "Must specify a notify view name!"}},
        entry);
}

void TModuleSnmpAccess::Remove(const TEntry& entry)
{
    const bool isKnown = IsListed(entry) && m_SecLevel->HasChoice() && m_ContextMatch->HasChoice();
    SendUnless<TSessionSnmpAccessDel>({{!isKnown, NotFound}}, entry);
}

// MIB views

TModuleSnmpMibview::TModuleSnmpMibview()
    : TSnmpV3TablePage("SNMPv3 MIBView Table", TReadPlan::Of<TSessionSnmpMibviewGet>(),
                       {"View Name", "SubOid-Tree", "Type"}),
      m_Type(new TRadioGroup("&Type", ViewTypes()))
{
    m_List->SortWithColumnDirections();
    SetInputs(Form{{"&View Name:", m_Viewname}, {"&SubOid-Tree:", m_SubOidTree}, {Row{m_Type}}});
}

auto TModuleSnmpMibview::ReadEntries(const TDevice* device) -> std::vector<TEntry>
{
    m_Viewname->SetBytes({});
    m_SubOidTree->SetBytes({});
    return UsedEntries(RecordOrReport<TPropertySnmpMibview>(device).Entries);
}

TRow TModuleSnmpMibview::RowOf(const TEntry& entry, int number) const
{
    return {TCell::Number(number), DeviceText(entry.ViewName), DeviceText(entry.SubOidTree),
            ViewTypes().TextOf(entry.Type)};
}

void TModuleSnmpMibview::ShowEntry(const TEntry& entry)
{
    m_Viewname->SetBytes(entry.ViewName);
    m_SubOidTree->SetBytes(entry.SubOidTree);
    if (ViewTypes().IndexOf(entry.Type) >= 0)
        m_Type->SetCode(entry.Type);
}

auto TModuleSnmpMibview::Inputs() const -> TEntry
{
    return {m_Viewname->Bytes(), m_SubOidTree->Bytes(), m_Type->Code()};
}

void TModuleSnmpMibview::Add(const TEntry& entry)
{
    SendUnless<TSessionSnmpMibviewAdd>({{entry.SubOidTree.empty(), "Must specify a Oid!"},
                                        {!m_Type->HasChoice(), "At least one type should be specified!"}},
                                       entry);
}

void TModuleSnmpMibview::Remove(const TEntry& entry)
{
    SendUnless<TSessionSnmpMibviewDel>(
        {{entry.SubOidTree.empty(), NotFound}, {!m_Type->HasChoice(), "Entry not found"}}, entry);
}
