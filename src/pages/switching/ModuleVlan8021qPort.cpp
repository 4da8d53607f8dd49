#include "pages/switching/ModuleVlan8021qPort.h"

#include "pages/switching/VlanPorts.h"
#include "protocol/TypeWord.h"
#include "protocol/sessions/Ports.h"
#include "ui/Layout.h"
#include "ui/Messages.h"
#include "ui/Text.h"

using namespace Intp;
using namespace Ui;

namespace
{

enum
{
    NameColumn,
    TypeColumn,
    UntaggedColumn,
    TaggedColumn,
    PortColumn // not shown
};

constexpr int TaggedTextLimit = 1023;
constexpr char SecondGenerationTrunk[] = "Trunk Link";

// A port that the masks cannot describe gets no row, since Apply would reset VLANs that the page never saw.
std::vector<TValues> RowsOf(const TDevice& device, const TVlan8021qTable& table)
{
    std::vector<TValues> rows;
    if (!table.Valid)
        return rows;
    const TPortPosition bit = Vlan8021qBit(device);
    for (const TPort& port : TPortLayout::Configured(&device).Maskable(bit))
    {
        const TVlanPortSettings vlans = PortVlansOf(table, port, bit);
        rows.push_back({port.Name, vlans.LinkType, vlans.UntaggedVid, VidListText(vlans.TaggedVids), vlans.Port});
    }
    return rows;
}

// Nothing if a tagged text is wrong.
std::optional<std::vector<TVlanPortSettings>> PortsOf(const std::vector<TValues>& rows)
{
    std::vector<TVlanPortSettings> ports;
    for (const TValues& row : rows)
    {
        std::optional<std::vector<int>> tagged = ParseVidList(row[TaggedColumn].Bytes.value_or(""));
        if (!tagged)
            return std::nullopt;
        ports.push_back({.Port = static_cast<int>(row[PortColumn].Number),
                         .LinkType = static_cast<int>(row[TypeColumn].Number),
                         .UntaggedVid = static_cast<int>(row[UntaggedColumn].Number),
                         .TaggedVids = std::move(*tagged)});
    }
    return ports;
}

// A device may list thousands of IDs for a port, which are slow to lay out and fit no cell. The field shows them all.
QString TaggedCellText(const TValue& tagged)
{
    const QString text = FromDevice(tagged.Bytes.value_or(""));
    return text.size() > TaggedTextLimit ? text.left(TaggedTextLimit) + QChar(u'…') : text;
}

bool LacksTaggedVids(const TValues& row)
{
    return row[TypeColumn].Number != TVlanPortSettings::Access && row[TaggedColumn] == "";
}

} // namespace

template <class TGet, class TSet>
TVlanPortPage::TVariant TVlanPortPage::Variant(const TChoices& linkTypes)
{
    return {TReadPlan::Chain<TSessionPortNameGet, TSessionPortConfigGet, TSessionVlanGet, TGet>(), linkTypes,
            Vlan8021qTableOf<TGet>,
            [](TDevice& device, const TVlanPortsRequest& request) { StartSession<TSet>(device, nullptr, request); }};
}

TVlanPortPage::TVlanPortPage(TVariant variant)
    : TNativePage("Port Configuration", variant.Plan), m_Variant(std::move(variant))
{
    m_Table = new TEditTable(
        "Ports",
        {TColumn::FixedDeviceText("Port No."), TColumn::Choice("Link Type", "&Link Type:", m_Variant.LinkTypes),
         TColumn::Number("Untagged VID", "&Untagged VID:", 1, MaxVid),
         TColumn::Text("Tagged VIDs", "&Tagged VID:", TaggedTextLimit).WithFormat(TaggedCellText)});
    m_Table->Table().AlignRight(UntaggedColumn);
    m_Table->Field(TaggedColumn)
        ->setToolTip("Note: Use comma or space to separate the multiple tagged VIDs. E.g., 2,3,4 means joining the "
                     "Tagged VLAN 2,3 and 4.");
    m_Table->IsEditable = [this](int row, int column) {
        const int64_t type = m_Table->Number(row, TypeColumn);
        if (column == UntaggedColumn)
            return type != TVlanPortSettings::Trunk;
        return column != TaggedColumn || type != TVlanPortSettings::Access;
    };
    m_Table->OnRowSelected = [this] {
        if (const std::optional<int> row = m_Table->SelectedRow())
            FollowLinkType(*row);
    };
    m_Table->OnEdited = [this](int row, int) { EventOnEdited(row); };
    Column{m_Table, Buttons{m_Apply}}.Fill(this);
}

// Once a device of the second generation has been heard of, its word for a trunk stays.
void TVlanPortPage::Notify(TDevice* device, uint16_t code, uint16_t param)
{
    QString& trunkText = m_Variant.LinkTypes[TVlanPortSettings::Trunk].Text;
    if (device && IsSecondGeneration(device->GetType()) && trunkText != SecondGenerationTrunk)
    {
        trunkText = SecondGenerationTrunk;
        m_Table->SetChoices(TypeColumn, m_Variant.LinkTypes);
    }
    TNativePage::Notify(device, code, param);
}

void TVlanPortPage::Fill(const TDevice* device)
{
    const bool isLive = RecordOr<TPropertyVlan>(device).Mode == TVlanSettings::Ieee8021q;
    setEnabled(isLive);
    m_Table->SetRows(isLive ? RowsOf(*device, m_Variant.TableOf(*device)) : std::vector<TValues>());
    m_Apply->setEnabled(true);
}

void TVlanPortPage::FollowLinkType(int row)
{
    const int64_t type = m_Table->Number(row, TypeColumn);
    if (type == TVlanPortSettings::Trunk)
        m_Table->Set(row, UntaggedColumn, 1);
    else if (type == TVlanPortSettings::Access)
        m_Table->Set(row, TaggedColumn, "");
}

void TVlanPortPage::EventOnEdited(int row)
{
    FollowLinkType(row);
    m_Apply->setEnabled(std::ranges::none_of(m_Table->Rows(), LacksTaggedVids));
}

void TVlanPortPage::EventOnApplyClick()
{
    const auto ports = PortsOf(m_Table->Rows());
    if (!ports)
        return ShowMessage("Wrong tagged VIDs format!");
    const auto requests = CollectPortVlans(*ports);
    if (!requests)
        return ShowMessage("Too many tagged VIDs on one port!");

    for (TDevice* device : SelectedDevices())
        for (const TVlanPortsRequest& request : *requests)
            m_Variant.Send(*device, request);
    m_Apply->setEnabled(false);
}

TModuleVlan8021qPort::TModuleVlan8021qPort()
    : TVlanPortPage(Variant<TSessionVlan8021qPortGet, TSessionVlan8021qPortSet>({"Access", "802.1Q", "Hybrid"}))
{}

TModuleVlan8021qPort2::TModuleVlan8021qPort2()
    : TVlanPortPage(Variant<TSessionVlan8021qPort2Get, TSessionVlan8021qPort2Set>(
          {"Access", "1QTrunk", "Hybrid", "Hybird(QiniQ)"}))
{}
