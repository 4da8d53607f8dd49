#include "tools/wizards/WizardGroupRGFrame.h"

#include "protocol/PortMask.h"
#include "protocol/TypeWord.h"
#include "protocol/sessions/Rings.h"
#include "ui/Messages.h"

using namespace Intp;
using namespace Ui;

namespace
{

constexpr int NoPort = -1;

TWizardDescription Description()
{
    return {.Name = Wizards::GroupRingName,
            .Title = "Kavrin Wizard",
            .Paragraphs = {"This wizard helps you to set ring for a group of devices.",
                           "STEP 1. Login your device before you configured.",
                           "STEP 2. Select one or more devices to be configured.",
                           "STEP 3. Configure the ring, coupling or homing port.", "STEP 4. Apply settings"},
            .RunTitle = "Configure the ring ports of devices",
            .RunCaption = "Apply",
            .PreviewTitles = {"Model", "MAC", "IP Address"}};
}

// A device that has not told what it runs passes.
bool RunsAnotherFunction(TMacAddr mac)
{
    const TDevice* device = GetDevice(mac);
    if (!device)
        return false;
    const auto& redundancy = device->GetProperty<TPropertyRedundancy>();
    return redundancy.Valid &&
           !IsAnyOf(redundancy.RedundancyType, {TPropertyRedundancy::None, TPropertyRedundancy::Kavrin});
}

int CommonPortCount(const TMacList& macs)
{
    int count = TPortMask::Capacity;
    for (const TMacAddr mac : macs)
        if (const TDevice* device = GetDevice(mac))
            count = std::min(count, device->GetPortNum());
    return count;
}

} // namespace

TWizardGroupRGFrame::TWizardGroupRGFrame() : TRoundWizard(Description())
{
    const Form ports{
        {"1st Ring Port:", m_1stPort},
        {"2nd Ring Port:", m_2ndPort},
        {"Coupling Port:", m_CouplingPort},
        {"Homing Port:", m_HomingPort},
    };
    SetRunControls(ports, {Button("Save ", TPicture::Save, [this] { EventOnSaveClick(); })});
}

void TWizardGroupRGFrame::OnDevicesOffered(const TDeviceList& devices)
{
    for (TDevice* device : devices)
        QueryDevice<TSessionRedundancyGet>(device);
}

TMacList TWizardGroupRGFrame::Admit(TMacList highlighted)
{
    if (std::erase_if(highlighted, RunsAnotherFunction) > 0)
    {
        Devices().ClearOfferedHighlight();
        ShowMessage("Another redundancy function is running in the device. Only one could be run at the same time.");
    }
    return highlighted;
}

void TWizardGroupRGFrame::OnRunStepEntered()
{
    TChoices ports;
    for (int port = 0, count = CommonPortCount(Preview().Macs()); port < count; ++port)
        ports.emplace_back(port, QString::asprintf("PORT.%02d", port + 1));
    m_1stPort->SetChoices(ports);
    m_2ndPort->SetChoices(ports);
    m_2ndPort->SetCode(1);

    ports.emplace(ports.begin(), NoPort, "NO USE");
    m_CouplingPort->SetChoices(ports);
    m_HomingPort->SetChoices(ports);
    SetReady(m_2ndPort->HasChoice());
}

void TWizardGroupRGFrame::Run()
{
    TPortMask used;
    for (const TComboBox* port : {m_1stPort, m_2ndPort, m_CouplingPort, m_HomingPort})
    {
        if (used.Has(port->Code()))
            return ShowMessage("Duplicated Ports!");
        used.Set(port->Code());
    }

    const TRingSettings ring{.Enabled = true,
                             .Master = true,
                             .RingPort1 = m_1stPort->Code(),
                             .RingPort2 = m_2ndPort->Code(),
                             .Coupling = m_CouplingPort->Code() != NoPort,
                             .ControlPort = 0,
                             .CouplingPort = std::max(m_CouplingPort->Code(), 0),
                             .Homing = m_HomingPort->Code() != NoPort,
                             .HomingPort = std::max(m_HomingPort->Code(), 0)};
    StartRound(Preview().Macs(), m_ApplyGuard, [&](TDevice& device, size_t, TWizard* owner) {
        return StartSession<TSessionRedundancySringSet>(device, owner, ring);
    });
}

void TWizardGroupRGFrame::EventOnSaveClick()
{
    m_ApplyGuard = SaveGuard;
    TMacList macs = Preview().Macs();
    std::erase_if(macs, [](TMacAddr mac) {
        const TDevice* device = GetDevice(mac);
        return device && AppliesChangesAtOnce(device->GetType());
    });
    StartSaveRound(macs);
}

void TWizardGroupRGFrame::OnGuardExpired()
{
    m_Round.GiveUp();
    SetRunning(false);
}
