#include "pages/switching/ModuleQosTables.h"

#include "pages/PortLayout.h"
#include "protocol/sessions/Ports.h"
#include "protocol/sessions/Qos.h"
#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;

namespace
{

TChoices Queues()
{
    return {"Lowest", "Low", "Middle", "High"};
}

TChoices Priorities(int firstCode = 0)
{
    TChoices choices;
    for (int priority = 0; priority < QosPriorityCount; ++priority)
        choices.emplace_back(firstCode + priority, QString::asprintf("Priority.%02d", priority));
    return choices;
}

TChoices OffOrPriorities()
{
    TChoices choices = Priorities(1);
    choices.emplace(choices.begin(), 0, "OFF");
    return choices;
}

TChoices DscpValues()
{
    TChoices values;
    for (int dscp = 0; dscp < DscpCount; ++dscp)
        values.emplace_back(dscp, QString::number(dscp));
    return values;
}

// One code for each of the positions, whatever the record holds.
template <class TCodes>
std::vector<int> CodesOf(const TCodes& stored, int count)
{
    std::vector<int> codes(stored.begin(), stored.end());
    codes.resize(count);
    return codes;
}

template <class TSet>
void SendPortCodes(const std::vector<int>& codes)
{
    ApplySelected<TSet>({codes});
}

// For a request that is one array, in the given field.
template <class TSet, auto Field>
void SendArray(const std::vector<int>& codes)
{
    typename TSet::TRequest request;
    std::ranges::copy(codes, (request.*Field).begin());
    ApplySelected<TSet>(request);
}

} // namespace

TQosTablePage::TQosTablePage(const QString& name, TReadPlan plan, TCodeTable* table, TRead read, TSend send)
    : TNativePage(name, std::move(plan)), m_Table(table), m_Read(read), m_Send(send)
{
    Column{m_Table, Buttons{ApplyButton([this] { EventOnApplyClick(); })}}.Fill(this);
}

void TQosTablePage::Fill(const TDevice* device)
{
    const TContent content = device ? m_Read(*device) : TContent();
    m_CodeCount = content.Codes.size();
    m_Table->SetCodes(content.Positions, content.Codes);
}

// A position without a row is sent as 0.
void TQosTablePage::EventOnApplyClick()
{
    std::vector<int> codes(m_CodeCount);
    m_Table->GetCodes(codes);
    m_Send(codes);
}

TModuleQosPort::TModuleQosPort()
    : TQosTablePage(
          "Port Based Priority", TReadPlan::Of<TSessionQosPortGet>(), new TCodeTable("Port No.", "Priority", Queues()),
          [](const TDevice& device) {
              return TContent{TPortLayout::Numbered(&device).RowChoices(),
                              CodesOf(RecordOr<TPropertyQosPort>(&device).PortQueue, device.GetPortNum())};
          },
          SendPortCodes<TSessionQosPortSet>)
{}

TModuleQos2Port::TModuleQos2Port()
    : TQosTablePage(
          "Default Ingress Port Priority Mapping", TReadPlan::Of<TSessionPortNameGet, TSessionQos2PortGet>(),
          new TCodeTable("Port No.", "Priority", OffOrPriorities()),
          [](const TDevice& device) {
              return TContent{TPortLayout::NamedOrNumbered(&device).RowChoices(),
                              CodesOf(RecordOr<TPropertyQos2Port>(&device).PortPriority, device.GetPortNum())};
          },
          SendPortCodes<TSessionQos2PortSet>)
{}

TModuleQos2Cos::TModuleQos2Cos()
    : TQosTablePage(
          "802.1p Priority", TReadPlan::Of<TSessionQos2CosGet>(),
          new TCodeTable("Priority", "Mapping", {"Lowest", "Second Low", "Second High", "Highest"}),
          [](const TDevice& device) {
              return TContent{Priorities(), CodesOf(RecordOr<TPropertyQos2Cos>(&device).CosQueue, QosPriorityCount)};
          },
          SendArray<TSessionQos2CosSet, &TCosQueues::CosQueue>)
{}

TModuleQosTos::TModuleQosTos()
    : TQosTablePage(
          "TOS Settings", TReadPlan::Of<TSessionQosTosGet>(), new TCodeTable("DSCP", "Priority", Queues()),
          [](const TDevice& device) {
              return TContent{DscpValues(), CodesOf(RecordOr<TPropertyQosTos>(&device).TosQueue, DscpCount)};
          },
          SendArray<TSessionQosTosSet, &TTosQueues::TosQueue>)
{}

TModuleQos2Tos::TModuleQos2Tos()
    : TQosTablePage(
          "TOS/DSCP Priority Mapping", TReadPlan::Of<TSessionQos2TosGet>(),
          new TCodeTable("DSCP", "Priority", Priorities()),
          [](const TDevice& device) {
              return TContent{DscpValues(), CodesOf(RecordOr<TPropertyQos2Tos>(&device).TosPriority, DscpCount)};
          },
          SendArray<TSessionQos2TosSet, &TTosPriorities::TosPriority>)
{}

TModuleQosCos::TModuleQosCos()
    : TNativePage("COS Settings", TReadPlan::Of<TSessionQosCosGet>()),
      m_CosList(new TCodeTable("Priority", "Mapping", Queues())),
      m_PortList(new TCodeTable("Port No.", "Priority", Priorities()))
{
    Column{
        Row{Column{Heading("COS/802.1p:"), m_CosList}, Column{Heading("COS Port Default:"), m_PortList}},
        Buttons{ApplyButton([this] { EventOnApplyClick(); })},
    }
        .Fill(this);
}

void TModuleQosCos::Fill(const TDevice* device)
{
    const auto settings = RecordOr<TPropertyQosCos>(device);
    m_CosList->SetCodes(device ? Priorities() : TChoices(), settings.CosQueue);
    m_PortList->SetCodes(TPortLayout::Numbered(device).RowChoices(), settings.PortPriority);
}

void TModuleQosCos::EventOnApplyClick()
{
    TCosSettings settings;
    settings.PortPriority.resize(m_PortList->RowCount());
    m_CosList->GetCodes(settings.CosQueue);
    m_PortList->GetCodes(settings.PortPriority);
    ApplySelected<TSessionQosCosSet>(settings);
}
