#include "pages/redundancy_security/ModuleSecurity8021x.h"

#include "pages/PageSettings.h"
#include "protocol/sessions/AccessControl.h"
#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;

namespace
{

TRadiusSettings DefaultSettings()
{
    return {.ServerPort = 1812,
            .AccountingPort = 1813,
            .SharedKey = ModuleCallback().GetPageSettings().RadiusDefaultKey,
            .NasId = "NAS_L2_SWITCH",
            .QuietPeriod = 60,
            .TxPeriod = 30,
            .SupplicantTimeout = 30,
            .ServerTimeout = 30,
            .MaxRequests = 2,
            .ReAuthPeriod = 3600};
}

} // namespace

TModuleSecurity8021x::TModuleSecurity8021x()
    : TNativePage("802.1x", TReadPlan::Of<TSessionSecurity8021xGet>()),
      m_SharedKey(new TPasswordEdit(TRadiusSettings::TextSize)),
      m_NasId(new TTextEdit(TRadiusSettings::TextSize))
{
    const Form server{{"Radius Server &IP:", m_ServerIp},
                      {"Server &Port:", m_ServerPort},
                      {"A&ccounting Port:", m_AccountingPort},
                      {"Shared &Key:", m_SharedKey},
                      {"&NAS Identifier:", m_NasId}};
    const Grid timers{{"&Quiet Period:", m_Quiet, "Server Time&out:", m_ServerTimeout},
                      {"&TX Period:", m_TX, "&Max Requests:", m_MaxRequest},
                      {"S&upplicant Timeout:", m_Supplicant, "&Re-Auth Period:", m_ReAuth}};
    m_Settings = Column{Group{"Radius Server Settings:", server}, Group{"Advanced Settings:", timers}}.ToWidget();
    Column{Form{{"802.1&x Protocol:", m_Protocol}}, m_Settings, Stretch{}, Buttons{m_Apply}}.Fill(this);

    for (TTextEdit* edit : std::initializer_list<TTextEdit*>{m_ServerIp, m_SharedKey, m_NasId})
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
}

void TModuleSecurity8021x::Fill(const TDevice* device)
{
    const TRadiusSettings* const record = ValidRecord<TPropertySecurity8021x>(device);
    const TRadiusSettings settings = record ? *record : DefaultSettings();
    m_Protocol->SetCode(settings.Enabled);
    m_ServerIp->SetIp(settings.ServerIp);
    m_ServerPort->SetValue(settings.ServerPort);
    m_AccountingPort->SetValue(settings.AccountingPort);
    m_SharedKey->SetBytes(settings.SharedKey);
    m_NasId->SetBytes(settings.NasId);
    m_Quiet->SetValue(settings.QuietPeriod);
    m_TX->SetValue(settings.TxPeriod);
    m_Supplicant->SetValue(settings.SupplicantTimeout);
    m_ServerTimeout->SetValue(settings.ServerTimeout);
    m_MaxRequest->SetValue(settings.MaxRequests);
    m_ReAuth->SetValue(static_cast<int>(std::min<int64_t>(settings.ReAuthPeriod, m_ReAuth->maximum())));
    UpdateControls();
}

void TModuleSecurity8021x::UpdateControls()
{
    const bool enabled = m_Protocol->Code() == 1;
    const bool complete = m_ServerIp->IsValid() && !m_SharedKey->text().isEmpty() && !m_NasId->text().isEmpty();
    m_Settings->setEnabled(enabled);
    m_Apply->setEnabled(!enabled || complete);
}

void TModuleSecurity8021x::EventOnApplyClick()
{
    ApplySelected<TSessionSecurity8021xSet>({.Enabled = m_Protocol->Code() == 1,
                                             .ServerIp = m_ServerIp->Address(),
                                             .ServerPort = m_ServerPort->value(),
                                             .AccountingPort = m_AccountingPort->value(),
                                             .SharedKey = m_SharedKey->Bytes(),
                                             .NasId = m_NasId->Bytes(),
                                             .QuietPeriod = m_Quiet->value(),
                                             .TxPeriod = m_TX->value(),
                                             .SupplicantTimeout = m_Supplicant->value(),
                                             .ServerTimeout = m_ServerTimeout->value(),
                                             .MaxRequests = m_MaxRequest->value(),
                                             .ReAuthPeriod = static_cast<uint32_t>(m_ReAuth->value())});
}
