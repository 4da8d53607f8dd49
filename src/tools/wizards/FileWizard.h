// What the firmware, backup and restore wizards share: a file or folder to choose, and a run that takes the devices
// of the preview one at a time, in the order that they had when it began.
#pragma once

#include "pages/system/transfer/TransferNames.h"
#include "pages/system/transfer/TransferRunner.h"
#include "tools/wizards/GroupWizard.h"

class TFileWizard : public TGroupWizard
{
protected:
    // The columns after those of the device, for a wizard that has them.
    static constexpr int StatusColumn = 5;
    static constexpr int FileColumn = 6;

    struct TControls
    {
        QWidget* Naming = nullptr; // shown below the path
        bool HasReboot = false;
    };

    // The description's preview titles are only those after the device's own.
    TFileWizard(TWizardDescription description, const TControls& controls);

    // The first step's text, from what the wizard does and its last two steps.
    static QStringList Paragraphs(const QString& purpose, const QString& thirdStep, const QString& fourthStep);

    virtual void EventOnOpenClick() = 0;
    virtual void OnRunFinished() = 0;

    // False when no device could be started; OnRunFinished is then not called.
    bool StartRun(Transfer::TPolicy policy);
    bool IsAnyDone() const { return m_Runner.IsAnyDone(); }

    QString Path() const { return m_Path->text(); }
    // Shows the operator's choice, which allows a run if it exists.
    void SetChoice(const QString& path, bool exists);
    void EnableReboot(bool enable);
    Transfer::TDeviceLabel ShownLabel(Intp::TMacAddr mac) const { return Devices().Item(mac).Label; }

private:
    void OnRunStepLeft() final { m_Runner.Abandon(); }
    void EventOnRebootClick();
    void ShowStatus(Intp::TMacAddr mac, const Transfer::TRowStatus& status);
    // Without one, the rows' tool tips tell the status.
    bool HasStatusColumn() const;

    QLineEdit* m_Path = new QLineEdit;
    QPushButton* m_Reboot = nullptr;
    Transfer::TRunner m_Runner;
};
