// What the restore and upgrade pages share: a file for devices of one model, and a reboot once a run has ended.
#pragma once

#include "pages/system/transfer/TransferPage.h"
#include "pages/system/transfer/TransferSource.h"

class TUploadPage : public TTransferPage
{
protected:
    struct TControls
    {
        QString StartCaption;
        Ui::TPicture StartPicture;
        QString RebootCaption;
        std::vector<std::vector<Ui::TItem>> NamingLines = {};
    };

    TUploadPage(const QString& name, TListStyle style, const TControls& controls);

    virtual void EventOnOpenClick() = 0;
    virtual void EventOnStartClick() = 0;

    void OnListed(const Intp::TDeviceList& devices) override;
    void UpdateControls() override;

    // Shows the operator's choice, which allows a run if it exists.
    void SetChoice(const QString& path, bool exists);
    // The same for one file; if it is none, the rows say so in place of what the last run said.
    void ChooseFile(const QString& path);
    // Neither a run nor a reboot is possible until there is a new one.
    void ForgetChoice();

    const TTransferSource& Source() const { return *m_Source; }
    bool IsFastMode() const { return m_FastMode->isChecked(); }

private:
    void OnRunFinished() final
    {
        m_HasRun = true;
        m_ShowsReason = false; // every row has been started since
    }
    void CheckSource();

    TTransferSource* m_Source;
    QCheckBox* m_FastMode = Ui::CheckBox("Fast Mode");
    QPushButton* m_Start;
    QPushButton* m_Reboot;
    bool m_SameType = false;
    bool m_HasSource = false;
    bool m_HasRun = false;
    bool m_ShowsReason = false; // for the choice
};
