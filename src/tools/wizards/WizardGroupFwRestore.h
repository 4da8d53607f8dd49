// The restore wizard: gives each device of a group its file from a backup wizard's folder, or one file to all.
#pragma once

#include "tools/wizards/FileWizard.h"

#include <unordered_set>

class TWizardGroupFwRestore final : public TFileWizard
{
public:
    TWizardGroupFwRestore() : TWizardGroupFwRestore(Ui::CheckBox("Auto Filename Prefix:")) {}

private:
    explicit TWizardGroupFwRestore(QCheckBox* autoPrefix);

    void OnRunStepEntered() override;
    void EventOnAutoPrefixClick();
    void EventOnOpenClick() override;
    void UseFolder(const QString& folder);
    void UseFile(const QString& path);
    void TellLengthIf(bool (*wantsLength)(int type), Intp::TMacAddr mac, const QString& path);
    void Run() override;
    void OnRunFinished() override;
    Transfer::TStart StartRestore(Intp::TDevice& device, Intp::TWizard& owner) const;

    QCheckBox* m_AutoPrefix;
    // These hold a length that may no longer be the right one when their turn comes.
    std::unordered_set<Intp::TMacAddr> m_ToldLength;
};
