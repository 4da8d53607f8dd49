// The backup wizard: copies the configurations of a group of devices into a folder named after the day.
#pragma once

#include "tools/wizards/FileWizard.h"

#include <QSet>

class TWizardGroupFwBackup final : public TFileWizard
{
public:
    TWizardGroupFwBackup();

private:
    void OnRunStepEntered() override;
    void EventOnOpenClick() override;
    void Run() override;
    void OnRunFinished() override;
    Transfer::TStart StartBackup(Intp::TDevice& device, Intp::TWizard& owner);

    QSet<QString> m_FilesOfRun;
};
