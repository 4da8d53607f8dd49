#include "pages/system/transfer/ModuleSave.h"

#include "protocol/sessions/Basics.h"
#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;

TModuleSave::TModuleSave()
    : TTransferPage("Save To Flash", {.FirmwareForm = Transfer::TFirmwareForm::Plain}),
      m_Save(Button("&Save", TPicture::Save, [this] { EventOnSaveClick(); }))
{
    Column{&List(), Buttons{m_Save}}.Fill(this);
    SetDefaultButton(m_Save);
}

void TModuleSave::EventOnSaveClick()
{
    std::vector<TMacAddr> devices = ListedDevices();
    std::ranges::reverse(devices);
    Run(devices,
        {.Start = [](TDevice& device, TWizard& owner) { return StartSession<TSessionBasicsSave>(device, &owner); },
         .Limit = [this] { return List().RowCount(); },
         .RunningText = "Sending request"});
}
