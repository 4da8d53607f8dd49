#include "pages/redundancy_security/ModuleSecurityIP.h"

#include "protocol/sessions/AccessControl.h"
#include "ui/Layout.h"
#include "ui/Messages.h"

#include <QHeaderView>

using namespace Intp;
using namespace Ui;

TModuleSecurityIP::TModuleSecurityIP() : TNativePage("IP Security", TReadPlan::Of<TSessionSecurityIpGet>())
{
    m_SecureIPs->horizontalHeader()->hide();
    const Column settings{m_Management[0],    m_Management[1], m_Management[2],
                          "Secure &IP List:", m_SecureIPs,     Row{"&IP Address:", m_Address, m_Add, m_Delete}};
    m_Settings = settings.ToWidget();
    Column{Form{{"&Mode:", m_Mode}}, m_Settings, Buttons{ApplyButton([this] { EventOnApplyClick(); })}}.Fill(this);

    connect(m_Address, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    m_SecureIPs->OnSelectionChanged = [this] {
        if (const std::optional<int> row = m_SecureIPs->SelectedRow())
            m_Address->SetIp(m_Addresses[*row]);
    };
    // Also for the row that is selected already.
    connect(m_SecureIPs, &QAbstractItemView::clicked, this, m_SecureIPs->OnSelectionChanged);
}

void TModuleSecurityIP::Fill(const TDevice* device)
{
    const auto record = RecordOr<TPropertySecurityIp>(device);
    if (record.Valid)
        m_Limit = record.Addresses.size();
    m_Mode->SetCode(record.Enabled);
    for (size_t bit = 0; bit < m_Management.size(); ++bit)
        m_Management[bit]->setChecked(record.Management >> bit & 1);
    m_Addresses = record.Addresses;
    std::erase(m_Addresses, 0);
    ShowAddresses();
}

void TModuleSecurityIP::ShowAddresses()
{
    TRows rows;
    for (const uint32_t ip : m_Addresses)
        rows.push_back({TCell::Ip(ip)});
    m_SecureIPs->SetRows(std::move(rows));
    UpdateControls();
}

void TModuleSecurityIP::UpdateControls()
{
    const bool valid = m_Address->IsValid();
    m_Settings->setEnabled(m_Mode->Code() == 1);
    m_Add->setEnabled(valid && m_Addresses.size() < m_Limit);
    m_Delete->setEnabled(valid);
}

void TModuleSecurityIP::EventOnAddClick()
{
    const uint32_t ip = m_Address->Address();
    if (std::ranges::count(m_Addresses, ip) > 0)
        return ShowMessage("Entry already exists!");
    m_Addresses.push_back(ip);
    ShowAddresses();
}

void TModuleSecurityIP::EventOnDeleteClick()
{
    const auto found = std::ranges::find(m_Addresses, m_Address->Address());
    if (found == m_Addresses.end())
        return ShowMessage("Entry not found!");
    m_Addresses.erase(found);
    ShowAddresses();
}

void TModuleSecurityIP::EventOnApplyClick()
{
    TIpSecuritySettings request;
    request.Enabled = m_Mode->Code() == 1;
    if (request.Enabled)
    {
        for (size_t bit = 0; bit < m_Management.size(); ++bit)
            request.Management |= uint32_t{m_Management[bit]->isChecked()} << bit;
        request.Addresses = m_Addresses;
    }
    request.Addresses.resize(m_Limit);
    ApplySelected<TSessionSecurityIpSet>(request);
}
