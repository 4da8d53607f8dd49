// The "Restore" page: writes one configuration file into every listed device, or each device's own from a folder.
#pragma once

#include "pages/system/transfer/UploadPage.h"

class TModuleBasicsRestore final : public TUploadPage
{
public:
    TModuleBasicsRestore() : TModuleBasicsRestore(Ui::CheckBox("Restore Auto Filename Prefix")) {}

private:
    explicit TModuleBasicsRestore(QCheckBox* autoNaming);

    void OnListed(const Intp::TDeviceList& devices) override;
    void UpdateControls() override;
    void EventOnNamingClick();
    void EventOnOpenClick() override;
    void EventOnStartClick() override;
    void UseFolder(const QString& folder);
    void UseFile(const QString& path);
    Transfer::TStart StartRestore(Intp::TDevice& device, Intp::TWizard& owner) const;

    QCheckBox* m_AutoNaming;
};
