// What the backup, restore, upgrade and save pages share: a row for each selected device that is logged in, and a run
// over those rows during which the page keeps them and cannot be left.
#pragma once

#include "pages/NativePage.h"
#include "pages/system/transfer/TransferNames.h"
#include "pages/system/transfer/TransferRunner.h"
#include "ui/Table.h"

class TTransferPage : public TNativePage, public Intp::TWizard
{
public:
    void Notify(Intp::TDevice* device, uint16_t code, uint16_t param) override;
    bool Leave(bool force) override;
    // Waits for nothing: the versions fill in as they arrive.
    int Refresh(bool full) override;

protected:
    enum TColumn
    {
        ModelColumn,
        KernelColumn,
        FirmwareColumn,
        MacColumn,
        IpColumn,
        StatusColumn,
        FileColumn,
    };

    struct TListStyle
    {
        Transfer::TFirmwareForm FirmwareForm = Transfer::TFirmwareForm::ByType;
        bool HasFileColumn = false;
    };

    TTransferPage(const QString& name, TListStyle style);

    virtual void OnListed(const Intp::TDeviceList&) {}
    virtual void OnRunFinished() {}
    // Called after each listing, and when a run starts or ends.
    virtual void UpdateControls() = 0;

    void Run(const std::vector<Intp::TMacAddr>& devices, Transfer::TPolicy policy);
    bool IsBusy() const { return m_Runner.IsRunning(); }

    Ui::TTable& List() const { return *m_ListView; }
    bool HasRows() const { return m_ListView->RowCount() > 0; }
    // In the order shown.
    std::vector<Intp::TMacAddr> ListedDevices() const;
    // These take a listed device.
    int RowOf(Intp::TMacAddr mac) const { return m_ListView->Find(mac.Octets()).value(); }
    Transfer::TDeviceLabel ShownLabel(Intp::TMacAddr mac) const;
    // On every row, in place of what the last run said there.
    void ShowStatusOfAll(const Transfer::TRowStatus& status);

private:
    void Fill(const Intp::TDevice*) final;
    void OnResult(const Intp::TResult& result) final;
    void ShowStatus(Intp::TMacAddr mac, const Transfer::TRowStatus& status);

    const TListStyle m_Style;
    Ui::TTable* m_ListView;
    Transfer::TRunner m_Runner;
};
