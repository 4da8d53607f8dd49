#include "pages/switching/ModulePortLimit.h"

#include "pages/InputChecks.h"
#include "protocol/sessions/Ports.h"
#include "ui/Layout.h"
#include "ui/Text.h"

using namespace Intp;
using namespace Ui;

namespace
{

enum
{
    TypeColumn = 1,
    IngressColumn,
    EgressColumn
};

enum
{
    InRateColumn = 1,
    OutRateColumn
};

// Rates are edited as text, since a spin box cannot hold every 32-bit number.
constexpr int RateDigits = 11;

std::optional<int64_t> ReadRate(const QString& field, const TValue& cell, int64_t maximum)
{
    return ReadNumber(field, FromDevice(cell.Bytes.value_or("")), maximum);
}

} // namespace

TModulePortLimit::TModulePortLimit() : TNativePage("Rate Limit", TReadPlan::Of<TSessionPortLimitGet>())
{
    const TChoices types{"All", "Broadcast/Multicast/Flooded Unicast", "Broadcast/Multicast", "Broadcast Only"};
    m_Table = new TEditTable("Ports",
                             {TColumn::FixedDeviceText("Port No."),
                              TColumn::Choice("Ingress Limit Frame Type", "&Type:", types),
                              TColumn::Text("Ingress(kbps)", "&Ingress:", RateDigits),
                              TColumn::Text("Egress(kbps)", "&Egress:", RateDigits)},
                             Note("Rate range is from 100 kbps to 102400 kbps (i.e. 100Mbps) for mega-ports, or 256000 "
                                  "kbps (i.e. 250Mbps) for giga-ports. Zero means no limit."));
    Column{m_Table, Buttons{ApplyButton([this] { EventOnApplyClick(); })}}.Fill(this);
}

void TModulePortLimit::Fill(const TDevice* device)
{
    const TPortLayout layout = TPortLayout::Numbered(device);
    auto limits = RecordOr<TPropertyPortLimit>(device).Entries;
    limits.resize(layout.EntryCount(), {.FrameType = TPropertyPortLimitEntry::BroadcastOnly, .Ingress = 8192});

    std::vector<TValues> rows;
    for (const TPort& port : layout)
    {
        const TPropertyPortLimitEntry& limit = limits[port.Index];
        rows.push_back({port.Name, limit.FrameType, std::to_string(limit.Ingress), std::to_string(limit.Egress)});
    }
    m_Table->SetRows(std::move(rows));
}

void TModulePortLimit::EventOnApplyClick()
{
    TSessionPortLimitSet::TRequest request;
    for (const TValues& row : m_Table->Rows())
    {
        const auto ingress = ReadRate("Ingress", row[IngressColumn], UINT32_MAX);
        const auto egress = ingress ? ReadRate("Egress", row[EgressColumn], UINT32_MAX) : std::nullopt;
        if (!egress)
            return;
        request.Entries.push_back({.FrameType = static_cast<int>(row[TypeColumn].Number),
                                   .Ingress = static_cast<uint32_t>(*ingress),
                                   .Egress = static_cast<uint32_t>(*egress)});
    }
    ApplySelected<TSessionPortLimitSet>(request);
}

TModulePortLimit2::TModulePortLimit2()
    : TNativePage("Rate Limiting", TReadPlan::Of<TSessionPortNameGet, TSessionPortLimit2Get>())
{
    m_Table = new TEditTable("Ports", {TColumn::Fixed("Port No."), TColumn::Text("In Rate", "&In Rate:", RateDigits),
                                       TColumn::Text("Out Rate", "&Out Rate:", RateDigits), TColumn::Fixed("")});
    m_Table->Table().AlignRight(InRateColumn, 2);
    m_Table->Table().EnableMultiSelect();
    m_Table->Accepts = [](int, int, const TValue& typed) {
        return typed.Bytes.value_or("").find_first_not_of("0123456789") == std::string::npos;
    };
    Column{m_Table, Buttons{ApplyButton([this] { EventOnApplyClick(); })}}.Fill(this);
}

void TModulePortLimit2::Fill(const TDevice* device)
{
    m_Layout = TPortLayout::NamedOrNumbered(device);
    auto limits = RecordOr<TPropertyPortLimit2>(device).Entries;
    limits.resize(m_Layout.EntryCount());

    std::vector<TValues> rows;
    for (const TPort& port : m_Layout)
        rows.push_back({PortCaption(port.Row), std::to_string(limits[port.Index].InRate),
                        std::to_string(limits[port.Index].OutRate), ""});
    m_Table->SetRows(std::move(rows));
}

void TModulePortLimit2::EventOnApplyClick()
{
    TSessionPortLimit2Set::TRequest request;
    for (const TPort& port : m_Layout)
    {
        const TValues& row = m_Table->Rows()[port.Row];
        const auto in = ReadRate("In Rate", row[InRateColumn], UINT16_MAX);
        const auto out = in ? ReadRate("Out Rate", row[OutRateColumn], UINT16_MAX) : std::nullopt;
        if (!out)
            return;
        // The placeholders before a port repeat its entry.
        request.Entries.resize(port.Index + 1, {.InRate = static_cast<int>(*in), .OutRate = static_cast<int>(*out)});
    }
    request.Entries.resize(m_Layout.EntryCount());
    ApplySelected<TSessionPortLimit2Set>(request);
}
