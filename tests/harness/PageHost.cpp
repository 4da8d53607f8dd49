#include "harness/PageHost.h"

#include "protocol/TypeWord.h"
#include "ui/Messages.h"
#include "ui/Text.h"
#include "uisupport/Operator.h"

#include <QVBoxLayout>

using namespace Intp;

namespace
{

TDeviceList DevicesOf(const std::vector<TMacAddr>& macs)
{
    TDeviceList devices;
    for (const TMacAddr mac : macs)
        devices.push_back(GetDevice(mac));
    return devices;
}

} // namespace

TPageHost::TPageHost()
{
    SetModuleCallback(this);
    SetDeviceCallback(this);
    OnReport = [this](const TResult& result) {
        if (result.Name == "NetSet" && result.Status == stOk && AppliesChangesAtOnce(result.Device()->GetType()))
            result.Device()->ApplyNewIp();
        Notify(result.Device(), result.Command, result.Status);
    };
    (new QVBoxLayout(&m_Window))->setContentsMargins({});
    m_Window.resize(860, 560);
}

TPageHost::~TPageHost()
{
    m_Page = nullptr;
    m_OwnedPage.reset();
    SetDeviceCallback(nullptr);
    SetModuleCallback(nullptr);
}

TLabPair TPageHost::ConnectSelected(const Lab::TModel& model, const Lab::TPlace& place)
{
    const TLabPair pair = Connect(model, place);
    m_Selected.push_back(pair.Device.GetMac());
    return pair;
}

void TPageHost::Select(const TDeviceList& devices)
{
    m_Selected.clear();
    for (const TDevice* device : devices)
        m_Selected.push_back(device->GetMac());
    if (!m_Page)
        return;
    Reenter();
    Settle();
}

TModule& TPageHost::Open(std::unique_ptr<TModule> page)
{
    Open(*page);
    m_OwnedPage = std::move(page);
    return *m_Page;
}

void TPageHost::Open(TModule& page)
{
    if (m_Page)
        m_Page->Leave(true);
    m_Page = &page;
    if (QWidget* control = page.GetControl())
    {
        m_Window.layout()->addWidget(control);
        control->hide();
    }
    m_Window.setWindowTitle(page.GetName());
    m_Window.show();
    Enter();
    Settle();
}

void TPageHost::Reenter()
{
    m_Page->Leave(true);
    Enter();
}

void TPageHost::Enter()
{
    if (m_Page->Refresh(true) == 0)
        Notify(GetCurrentDevice(), ncSelect);
}

void TPageHost::Click(const QString& button)
{
    Operator::Click(m_Window, button);
    Settle();
}

std::vector<int> TPageHost::TakeCommands()
{
    std::vector<int> commands;
    for (const TSentPacket& packet : std::exchange(Sent, {}))
        commands.push_back(packet.Command());
    return commands;
}

std::vector<TByteVector> TPageHost::Payloads(int command) const
{
    std::vector<TByteVector> payloads;
    for (const TSentPacket& packet : Sent)
        if (packet.Command() == command)
            payloads.push_back(packet.Payload());
    return payloads;
}

void TPageHost::ShowNotice(std::string_view text)
{
    Ui::ShowMessage(Ui::FromDevice(text));
}

TDeviceList TPageHost::GetSelectedDevices() const
{
    return DevicesOf(m_Selected);
}

TDevice* TPageHost::GetCurrentDevice() const
{
    return m_Selected.empty() ? nullptr : GetDevice(m_Selected.front());
}

bool TPageHost::IsInSelectedDevices(const TDevice* device) const
{
    return device && std::ranges::count(m_Selected, device->GetMac()) > 0;
}

TDeviceList TPageHost::GetAllDevices() const
{
    return DevicesOf(m_All);
}

bool TPageHost::SelectPage(const QString& path)
{
    SelectedPaths << path;
    return true;
}

void TPageHost::OnDeviceDeleted(TDevice& device)
{
    std::erase(m_All, device.GetMac());
    std::erase(m_Selected, device.GetMac());
    Notify(nullptr, ncDeviceRemoved);
}

void TPageHost::Notify(TDevice* device, uint16_t code, uint16_t param)
{
    if (m_Page)
        m_Page->Notify(device, code, param);
}
