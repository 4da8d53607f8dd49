// The "Save To Flash" page: tells all listed devices at once to make their running configuration permanent.
#pragma once

#include "pages/system/transfer/TransferPage.h"

class TModuleSave final : public TTransferPage
{
public:
    TModuleSave();

private:
    void UpdateControls() override { m_Save->setEnabled(HasRows() && !IsBusy()); }
    void EventOnSaveClick();

    QPushButton* m_Save;
};
