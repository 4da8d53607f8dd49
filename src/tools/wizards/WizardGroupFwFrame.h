// The firmware wizard: loads one image into a group of devices of one model.
#pragma once

#include "pages/system/transfer/TransferStarts.h"
#include "tools/wizards/FileWizard.h"

class TWizardGroupFwFrame final : public TFileWizard
{
public:
    TWizardGroupFwFrame();

private:
    void OnRunStepEntered() override { SetReady(Transfer::FileExists(Path())); }
    void EventOnOpenClick() override;
    void Run() override;
    void OnRunFinished() override;

    // Of the run, which may hold a large image.
    Transfer::TFixedImage m_Image;
};
