#include "pages/redundancy_security/RingPages.h"

#include "pages/PortLayout.h"
#include "protocol/TypeWord.h"
#include "protocol/sessions/Rstp.h"
#include "ui/Layout.h"
#include "ui/Messages.h"

using namespace Intp;
using namespace Ui;

namespace
{

constexpr char RingName[] = "Kavrin";

} // namespace

int RingByteOf(const TComboBox& box)
{
    return box.HasChoice() ? box.Code() : 255;
}

TReadPlan TRingPage::PlanOf(TVariant variant)
{
    TReadPlan plan = variant == TVariant::ControlPort
                         ? TReadPlan::Of<TSessionRedundancyRstpGet, TSessionRedundancySringGet>()
                         : TReadPlan::Of<TSessionRedundancyRstpGet, TSessionRedundancySringGet, TSessionRedundancyGet,
                                         TSessionRedundancyTindrelGet>();
    return plan.RedrawOn<TSessionRedundancySringGet>().ReadBackAfter<TSessionRedundancySringSet>();
}

TRingPage::TRingPage(TVariant variant)
    : TNativePage(RingName, PlanOf(variant)),
      m_Variant(variant),
      m_LegacyMode(CheckBox(RingName, [this] { EnableControls(); }))
{
    Column{Form{{m_LegacyMode},
                {Named("Tindrel", m_Tindrel)},
                {m_Master},
                {"1st Ring Port:", m_1stPort},
                {"2nd Ring Port:", m_2ndPort},
                {m_CoupleMode},
                {"Coupling Port:", m_CouplingPort},
                {"Control Port:", m_ControlPort},
                {m_HomingMode},
                {"Homing Port:", m_HomingPort},
                {m_DoulRingMode},
                {"1st Ring Port:", m_DR1stPort},
                {"2nd Ring Port:", m_DR2stPort}},
           Stretch{}, Buttons{ApplyButton([this] { EventOnApplyClick(); })}}
        .Fill(this);

    m_Tindrel->setVisible(variant == TVariant::Tindrel);
    m_ControlPort->setVisible(variant == TVariant::ControlPort);
    for (QWidget* control : std::initializer_list<QWidget*>{m_DoulRingMode, m_DR1stPort, m_DR2stPort})
    {
        control->setEnabled(false);
        control->setVisible(variant == TVariant::Tindrel);
    }
}

void TRingPage::Notify(TDevice* device, uint16_t code, uint16_t param)
{
    if (device && m_Variant == TVariant::Tindrel)
        CaptionFor(*device);
    // Only a reply brings this page up.
    if (code != ncSelect)
        TNativePage::Notify(device, code, param);
}

void TRingPage::CaptionFor(const TDevice& device)
{
    if (IsSecondGeneration(device.GetType()))
    {
        m_LegacyMode->setText("Enable Ring");
        m_Master->setText("Enable Ring Master");
        return;
    }
    m_LegacyMode->setText(RingName);
    m_DoulRingMode->hide();
    m_DR1stPort->hide();
    m_DR2stPort->hide();
}

void TRingPage::Fill(const TDevice* device)
{
    m_Guard.Follow(device);
    const bool yieldsToRstp = m_Exclusive && RecordOr<TPropertyRedundancyRstp>(device).Enabled;
    const TRingSettings* record = yieldsToRstp ? nullptr : ValidRecord<TPropertyRedundancySring>(device);
    const TRingSettings ring = record ? *record : TRingSettings();

    m_LegacyMode->setChecked(ring.Enabled);
    m_Master->setChecked(ring.Master);
    m_CoupleMode->setChecked(ring.Coupling);
    m_HomingMode->setChecked(ring.Homing);
    const TChoices ports = TPortLayout::Numbered(device).NameChoices();
    for (const auto& [box, port] :
         {std::pair(m_1stPort, ring.RingPort1), std::pair(m_2ndPort, ring.RingPort2),
          std::pair(m_CouplingPort, ring.CouplingPort), std::pair(m_ControlPort, ring.ControlPort),
          std::pair(m_HomingPort, ring.HomingPort)})
    {
        box->SetChoices(ports);
        box->SetCode(port);
    }

    if (m_Variant == TVariant::ControlPort)
        m_ControlPort->setVisible(ring.ControlPort != TRingSettings::NoControlPort);
    else if (record)
        FillTindrel(device);
    EnableControls();
}

// The box is sent even while it is hidden, so it must not keep another device's tick.
void TRingPage::FillTindrel(const TDevice* device)
{
    const auto* record = ValidRecord<TPropertyRedundancyTindrel>(device);
    m_Tindrel->setVisible(record != nullptr);
    m_Tindrel->setChecked(record && record->Enabled);
    m_Tindrel->setText(RingName);
}

void TRingPage::EnableControls()
{
    const bool on = m_LegacyMode->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_Tindrel, m_Master, m_1stPort, m_2ndPort, m_CoupleMode, m_HomingMode})
        control->setEnabled(on);
    m_CouplingPort->setEnabled(on && m_CoupleMode->isChecked());
    m_ControlPort->setEnabled(on && m_CoupleMode->isChecked());
    m_HomingPort->setEnabled(on && m_HomingMode->isChecked());
}

// Whatever is switched off goes out as zeros.
TRingSettings TRingPage::ReadRing() const
{
    if (!m_LegacyMode->isChecked())
        return {};
    const bool coupling = m_CoupleMode->isChecked();
    const bool homing = m_HomingMode->isChecked();
    return {.Enabled = true,
            .Master = m_Master->isChecked(),
            .RingPort1 = RingByteOf(*m_1stPort),
            .RingPort2 = RingByteOf(*m_2ndPort),
            .Coupling = coupling,
            .ControlPort = coupling && m_Variant == TVariant::ControlPort ? RingByteOf(*m_ControlPort) : 0,
            .CouplingPort = coupling ? RingByteOf(*m_CouplingPort) : 0,
            .Homing = homing,
            .HomingPort = homing ? RingByteOf(*m_HomingPort) : 0};
}

bool TRingPage::HasDuplicatedPorts(const TRingSettings& ring) const
{
    std::vector<int> ports{ring.RingPort1, ring.RingPort2};
    if (ring.Coupling)
        ports.push_back(ring.CouplingPort);
    if (ring.Coupling && m_Variant == TVariant::ControlPort)
        ports.push_back(ring.ControlPort);
    if (ring.Homing)
        ports.push_back(ring.HomingPort);
    return std::set(ports.begin(), ports.end()).size() < ports.size();
}

void TRingPage::EventOnApplyClick()
{
    const TRingSettings ring = ReadRing();
    const bool startsTindrelRing = ring.Enabled && m_Variant == TVariant::Tindrel;
    if (startsTindrelRing && !m_Guard.AllowsSwitchingOn())
    {
        m_LegacyMode->setChecked(false);
        return EnableControls();
    }
    if (ring.Enabled && HasDuplicatedPorts(ring))
        return ShowMessage("Duplicated Ports!");

    ApplySelected<TSessionRedundancySringSet>(ring);
    if (startsTindrelRing)
        ApplySelected<TSessionRedundancyTindrelSet>({m_Tindrel->isChecked()});
}
