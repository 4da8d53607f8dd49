#include "pages/system/ModuleAutoProvision.h"

#include "netutil/Address.h"
#include "protocol/sessions/Services.h"
#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;

TModuleAutoProvision::TSource::TSource(const QString& question)
    : Enabled(CheckBox(question)), Server(new TIpEdit), File(new TTextEdit(TAutoProvision::NameSize))
{}

void TModuleAutoProvision::TSource::Show(bool enabled, std::optional<uint32_t> server, std::string_view file) const
{
    Enabled->setChecked(enabled);
    Server->SetBytes(server ? IpToText(*server) : "");
    File->SetBytes(file);
}

uint32_t TModuleAutoProvision::TSource::ServerIp() const
{
    return Server->Ip().value_or(LimitedBroadcastIp);
}

bool TModuleAutoProvision::TSource::IsComplete() const
{
    return !Enabled->isChecked() || (IsValidIp(ServerIp()) && !File->text().isEmpty());
}

TModuleAutoProvision::TModuleAutoProvision()
    : TNativePage("Auto Provision", TReadPlan::Of<TSessionBasicsAutoProvisionGet>())
{
    Column{
        Form{
            {m_Config.Enabled},
            {"TFTP Server IP Address:", m_Config.Server},
            {"Configuration File Name:", m_Config.File},
            {m_Firmware.Enabled},
            {"TFTP Server IP Address:", m_Firmware.Server},
            {"Firmware File Name:", m_Firmware.File},
        },
        Stretch{},
        Buttons{m_Apply},
    }
        .Fill(this);

    for (const TSource* source : {&m_Config, &m_Firmware})
    {
        connect(source->Enabled, &QCheckBox::clicked, this, [this] { UpdateControls(); });
        connect(source->Server, &QLineEdit::textEdited, this, [this] { UpdateControls(); });
        connect(source->File, &QLineEdit::textEdited, this, [this] { UpdateControls(); });
    }
}

void TModuleAutoProvision::Fill(const TDevice* device)
{
    if (const auto* record = ValidRecord<TPropertyBasicsAutoProvision>(device))
    {
        m_Config.Show(record->ConfigEnabled, record->ConfigServer, record->ConfigFile);
        m_Firmware.Show(record->FirmwareEnabled, record->FirmwareServer, record->FirmwareFile);
    }
    else
    {
        m_Config.Show(false, {}, {});
        m_Firmware.Show(false, {}, {});
    }
    UpdateControls();
}

void TModuleAutoProvision::UpdateControls()
{
    for (const TSource* source : {&m_Config, &m_Firmware})
    {
        source->Server->setEnabled(source->Enabled->isChecked());
        source->File->setEnabled(source->Enabled->isChecked());
    }
    m_Apply->setEnabled(m_Config.IsComplete() && m_Firmware.IsComplete());
}

void TModuleAutoProvision::EventOnApplyClick()
{
    ApplySelected<TSessionBasicsAutoProvisionSet>({.ConfigEnabled = m_Config.Enabled->isChecked(),
                                                   .ConfigServer = m_Config.ServerIp(),
                                                   .ConfigFile = m_Config.File->Bytes(),
                                                   .FirmwareEnabled = m_Firmware.Enabled->isChecked(),
                                                   .FirmwareServer = m_Firmware.ServerIp(),
                                                   .FirmwareFile = m_Firmware.File->Bytes()});
}
