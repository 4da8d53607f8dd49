// The "Backup" page: saves the configuration of every listed device into a folder or onto a TFTP server.
#pragma once

#include "pages/system/transfer/TransferPage.h"

class TTransferSource;

class TModuleBasicsBackup final : public TTransferPage
{
public:
    TModuleBasicsBackup();

    int Refresh(bool full) override;

private:
    void UpdateControls() override;
    void EventOnSourceChange();
    void EventOnOpenClick();
    void EventOnBackupClick();
    Transfer::TStart StartBackup(Intp::TDevice& device, Intp::TWizard& owner) const;
    QString FileNameOf(const Intp::TDevice& device) const;

    QRadioButton* m_PrefixNaming;
    QRadioButton* m_AutoNaming;
    QLineEdit* m_Prefix = new QLineEdit("backup_");
    QLabel* m_Pattern = Ui::Label(Transfer::NamePattern);
    TTransferSource* m_Source;
    QCheckBox* m_FastMode = Ui::CheckBox("Fast Mode");
    QPushButton* m_Backup;
};
