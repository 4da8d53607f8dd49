// Keeps a row for every discovered device and polls them all for their state.
#pragma once

#include "pages/PageSettings.h"
#include "protocol/Session.h"
#include "tools/ToolSettings.h"
#include "tools/status/StatusRow.h"

#include <unordered_map>

namespace Status
{

class TMonitor : public TStatusServer, private Intp::TWizard
{
public:
    // Rows are named by their index.
    class TObserver
    {
    public:
        virtual ~TObserver() = default;
        virtual void OnRowAdded() {}
        virtual void OnRowChanged(int) {}
        virtual void OnRemovingRow(int) {}
        virtual void OnRemovingAllRows() {}
    };

    TMonitor(const TStatusSettings& settings, const TPageSettings& pageSettings, TObserver& observer);

    void AddDevice(Intp::TDevice* device) override;
    uint32_t GetStatus(const Intp::TDevice* device) const override;

    const std::vector<TListItemData>& Rows() const { return m_Rows; }
    bool NeedsAlarm() const;

    // Queries every row now, and again after the period.
    void Poll();
    // Lets a periodic poll wait, for 20 s at most, rather than queue up behind the reads of a large discovery.
    void HoldPollsWhile(std::function<bool()> isBusy) { m_IsBusy = std::move(isBusy); }
    // Lets a periodic poll wait for as long as the requests before it wait to be sent. A plant too large for the period
    // at the pace is then polled as often as the pace allows, and nothing that comes after a poll waits behind a queue
    // that grows with every period.
    void HoldPollsWhileSending(std::function<bool()> isSending) { m_IsSending = std::move(isSending); }

    // Empties the list and restarts the numbering. The devices stay.
    void Clear();
    // Deletes the device together with its row.
    void DeleteDevice(Intp::TMacAddr mac);
    void ClearStatus(Intp::TMacAddr mac);
    // Deletes a device and hands its row to the one that took its place, unless that has a row already.
    void ReplaceDevice(Intp::TMacAddr mac, Intp::TMacAddr successor);

private:
    void OnResult(const Intp::TResult& result) override;
    void PollUnlessHeld();
    void QueryStatus(TListItemData& row);
    void TakeReply(TListItemData& row, const Intp::TDevice& device, Intp::TStatus status) const;
    std::optional<int> FindStatusItem(Intp::TMacAddr mac) const;

    const TStatusSettings& m_Settings;
    const TPageSettings& m_PageSettings;
    TObserver& m_Observer;
    std::vector<TListItemData> m_Rows;
    std::unordered_map<Intp::TMacAddr, int> m_IndexOf;
    int m_LastRowNumber = 0;
    std::function<bool()> m_IsBusy = [] { return false; };
    std::function<bool()> m_IsSending = [] { return false; };
    int m_Holds = 0;
    Intp::TTimer m_Timer{[this] { PollUnlessHeld(); }};
};

} // namespace Status
