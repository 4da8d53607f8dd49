// Takes a list of devices through a transfer in batches, and says where each device stands. It has no widgets: the
// transfer pages, the configuration scan and the file wizards differ only in the policy that they give it.
#pragma once

#include "protocol/Session.h"
#include "ui/Pictures.h"

#include <QString>

#include <unordered_map>

namespace Transfer
{

enum class TState
{
    Waiting,
    Running,
    WritingFlash,
    Done,
    Failed,
    TimedOut,
};

struct TRowStatus
{
    TState State = TState::Waiting;
    QString Text;

    Ui::TPicture Picture() const;
    bool operator==(const TRowStatus&) const = default;
};

TRowStatus Failure(const QString& text);
// Of a device whose transfer could not start, as when its file cannot be opened.
inline constexpr char FailToSend[] = "Fail to send request";
// "Timeout" or "Error: 0x0007"
TRowStatus FailureOf(Intp::TStatus status);
// For a row without a device or without a file.
TRowStatus InitializeError();

// How the attempt to start a device's transfer went.
struct TStart
{
    TStart(Intp::TSessionId session) : Session(session) {}
    TStart(TRowStatus refusal) : Refusal(std::move(refusal)) {}

    Intp::TSessionId Session;
    TRowStatus Refusal = Failure(FailToSend); // counts only without a session
    // Set when the session only prepares the transfer; it is given that session's status.
    std::function<TStart(Intp::TDevice&, Intp::TStatus)> Then;
};

struct TPolicy
{
    enum class TKeepAliveTo
    {
        Waiting,  // those that have not had their turn, once the first batch has started
        Everyone, // every device of the run but those under way, from before the first batch
    };

    // A device that reports a failure keeps its upload open, and may have more to say.
    enum class TAfterFailure
    {
        Forget,
        ShowLastWord,
        AwaitLastWord, // the next device waits for it
    };

    // The sessions must be given this owner.
    std::function<TStart(Intp::TDevice&, Intp::TWizard& owner)> Start;
    // Asked before each batch. A batch starts only when the whole batch before it has ended.
    std::function<int()> Limit = [] { return 1; };
    // Sent to devices that are logged in, so that their logins outlast the run: to each when the run starts, then
    // after each KeepAliveInterval until it ends.
    std::function<void(Intp::TDevice&)> KeepAlive = {};
    TKeepAliveTo KeepAliveTo = TKeepAliveTo::Waiting;
    TAfterFailure AfterFailure = TAfterFailure::Forget;

    QString RunningText = "Transmitting";
    // Of a device that is deleted in the middle of its transfer.
    TRowStatus Lost = InitializeError();
    // Of a complete transfer.
    std::function<TRowStatus(const Intp::TDevice&)> Outcome = [](const Intp::TDevice&) {
        return TRowStatus{TState::Done, "Done"};
    };
};

class TRunner : private Intp::TWizard
{
public:
    // A read to every waiting device at each batch would cost the square of the devices, so they come in rounds. A
    // round takes at most a fifth of the sender's time, so that the transfers keep most of it; but rounds come no
    // more often than every 10 s, and no further apart than the station's own keep-alive, which meets the inactivity
    // that a device accepts.
    static constexpr Intp::TDuration ShortestKeepAlive = std::chrono::seconds(10);
    static constexpr Intp::TDuration LongestKeepAlive = std::chrono::seconds(50);
    static Intp::TDuration KeepAliveInterval(size_t roundSize, int requestsPerMillisecond);

    // Called only for a change, so never for a mere block. Neither may start or abandon a run.
    std::function<void(Intp::TMacAddr, const TRowStatus&)> OnStatus;
    std::function<void()> OnFinished;

    // Handles each device once, in this order. False when nothing could be started: then the rows have been told
    // why, and OnFinished is not called.
    bool Start(const std::vector<Intp::TMacAddr>& devices, TPolicy policy);
    // Starts and reports nothing more. Transfers under way go on, since a device must not be left with half a file.
    void Abandon();

    bool IsRunning() const { return m_Running; }
    // Of the present or the last run.
    bool IsAnyDone() const;

private:
    struct TJob
    {
        Intp::TMacAddr Mac;
        TRowStatus Status = {};
        Intp::TSessionId Session = {}; // the only one whose results count
        decltype(TStart::Then) Then = {};
        bool HoldsBatch = false;
    };

    void OnResult(const Intp::TResult& result) override;
    void OnDeviceDeleted(Intp::TMacAddr mac);
    void Apply(TJob& job, const Intp::TResult& result);
    void OnDeviceFailure(TJob& job, bool isFinal);

    void GoOn();
    void StartBatch();
    void KeepAlive();
    void Follow(TJob& job, TStart start);
    void End(TJob& job, const TRowStatus& status);
    void SetStatus(TJob& job, const TRowStatus& status);
    TJob* Find(Intp::TMacAddr mac);

    TPolicy m_Policy;
    std::vector<TJob> m_Jobs;
    std::unordered_map<Intp::TMacAddr, size_t> m_Index;
    size_t m_Next = 0;
    int m_InFlight = 0;
    bool m_Running = false;
    Intp::TTimer m_Resume{[this] { GoOn(); }};
    Intp::TTimer m_KeepAlive{[this] { KeepAlive(); }};
    Intp::TDeletionWatch m_Deletions{[this](Intp::TMacAddr mac) { OnDeviceDeleted(mac); }};
};

} // namespace Transfer
