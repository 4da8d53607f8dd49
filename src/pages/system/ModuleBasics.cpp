#include "pages/system/ModuleBasics.h"

#include "protocol/sessions/Basics.h"
#include "protocol/sessions/Login.h"
#include "ui/Layout.h"
#include "ui/Text.h"

#include <QHeaderView>

using namespace Intp;
using namespace Ui;

namespace
{

TPicture LoginPicture(const TDevice& device)
{
    return device.IsLogin() ? TPicture::Accept : TPicture::Cancel;
}

} // namespace

TModuleBasics::TModuleBasics() : TNativePage("Basics", TReadPlan::Of<TSessionBasicsSettingsGet>())
{
    m_Password->setEchoMode(QLineEdit::Password);
    m_Devices->horizontalHeader()->hide();
    connect(m_Username, &QLineEdit::textChanged, this, &TModuleBasics::EventOnUsernameChange);
    SetDefaultButton(m_Login);

    Column{
        Grid{{"User &Name:", m_Username, m_Login}, {"&Password:", m_Password, m_Logout}},
        m_Devices,
    }
        .Fill(this);
    setTabOrder(m_Username, m_Password);
}

void TModuleBasics::Fill(const TDevice* device)
{
    TRows rows;
    for (const TDevice* selected : device ? SelectedDevices() : TDeviceList())
        rows.push_back(
            TRow{TCell(IpText(selected->GetIp()), LoginPicture(*selected))}.WithKey(selected->GetMac().Octets()));
    m_Devices->SetRows(std::move(rows));
    EventOnUsernameChange();
}

// The status says nothing that the device's login state does not say better.
void TModuleBasics::OnResult(const TResult& result)
{
    const std::optional<int> row = m_Devices->Find(result.Mac.Octets());
    if (const TDevice* device = result.Device(); device && row)
        m_Devices->SetPicture(*row, LoginPicture(*device));
}

void TModuleBasics::EventOnUsernameChange()
{
    m_Login->setEnabled(!m_Username->text().isEmpty());
}

void TModuleBasics::EventOnLoginClick()
{
    ClearPictures();
    const TCredentials credentials{ToDevice(m_Username->text()), ToDevice(m_Password->text())};
    for (TDevice* device : SelectedDevices())
    {
        device->SetCredentials(credentials);
        StartLogin(*device, credentials, this);
    }
}

void TModuleBasics::EventOnLogoutClick()
{
    ClearPictures();
    for (TDevice* device : SelectedDevices())
        StartLogout(*device, this);
}

void TModuleBasics::ClearPictures()
{
    for (int row = 0; row < m_Devices->RowCount(); ++row)
        m_Devices->SetPicture(row, TPicture::None);
}
