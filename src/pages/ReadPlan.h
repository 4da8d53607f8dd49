// Which Gets a page sends, which reply leads to which next Get, and which replies redraw the page.
//
//     TReadPlan::Of<TSessionLldpGet>()
//     TReadPlan::Chain<TSessionPortNameGet, TSessionPortConfigGet>().ReadBackAfter<TSessionPortConfigSet>()
#pragma once

#include "protocol/Requests.h"

#include <map>
#include <set>
#include <tuple>

struct TReadPlan
{
    // Starts a read on one device and returns how many sessions that took.
    using TRead = std::function<int(Intp::TDevice&)>;

    // Every refresh sends all of these at once, and the reply to the last one redraws.
    template <class... S>
    static TReadPlan Of()
    {
        TReadPlan plan;
        plan.OnFull<S...>().template OnPlain<S...>().template RedrawOn<TLast<S...>>();
        return plan;
    }

    // A full refresh sends the first, and each good reply the next; a plain refresh sends only the last.
    template <class TFirst, class... S>
    static TReadPlan Chain()
    {
        TReadPlan plan;
        plan.OnFull<TFirst>().template OnPlain<TLast<S...>>().template RedrawOn<TLast<S...>>();
        plan.Link<TFirst, S...>();
        return plan;
    }

    // These two replace what a refresh sends to every selected device. The page waits for the last Get.
    template <class... S>
    TReadPlan& OnFull()
    {
        Full = {Read<S>...};
        return *this;
    }

    template <class... S>
    TReadPlan& OnPlain()
    {
        Plain = {Read<S>...};
        return *this;
    }

    // Each reply that leaves its record valid starts the next Get on the same device.
    template <class TFirst, class TNext, class... S>
    TReadPlan& Link()
    {
        After<TFirst>(
            [](Intp::TDevice& device) { return Intp::QueryDeviceIfValid<TNext, typename TFirst::TProperty>(&device); });
        if constexpr (sizeof...(S) > 0)
            Link<TNext, S...>();
        return *this;
    }

    // A link of any other kind. A link that starts nothing ends the chain, and the page redraws.
    template <class S>
    TReadPlan& After(TRead next)
    {
        Links[S::Command] = std::move(next);
        return *this;
    }

    template <class... S>
    TReadPlan& RedrawOn()
    {
        Redraws.insert({S::Command...});
        return *this;
    }

    // For changes that take a device a moment: after the reply the page holds still, and then reads again.
    template <class... S>
    TReadPlan& ReadBackAfter()
    {
        ReadBacks.insert({S::Command...});
        return *this;
    }

    template <class S>
    static int Read(Intp::TDevice& device)
    {
        return Intp::QueryDevice<S>(&device);
    }

    std::vector<TRead> Full;
    std::vector<TRead> Plain;
    std::map<Intp::TCommand, TRead> Links;
    std::set<Intp::TCommand> Redraws;
    std::set<Intp::TCommand> ReadBacks;

private:
    template <class... S>
    using TLast = std::tuple_element_t<sizeof...(S) - 1, std::tuple<S...>>;
};
