// The fixture of tests that check commands byte by byte, on a model of two ports and one trunk group.
#pragma once

#include "support/TestStation.h"

#include <gmock/gmock.h>

class TCommandBench : public testing::Test
{
protected:
    // The record that a good reply leaves.
    template <class S>
    typename S::TProperty Read(int command, const TByteVector& payload)
    {
        EXPECT_EQ(Station.Read<S>(Device, payload), Intp::stOk) << command;
        EXPECT_EQ(Station.Sent.back().Command(), command);
        return Device.GetProperty<typename S::TProperty>();
    }

    // The payload of a request that starts.
    template <class S>
    TByteVector Write(int command, const typename S::TRequest& request)
    {
        const TByteVector payload = Station.Request<S>(Device, request).value();
        EXPECT_EQ(Station.Sent.back().Command(), command);
        return payload;
    }

    TTestStation Station;
    Intp::TDevice& Device = Station.AddDevice({.PortNum = 2, .TrunkGroupNum = 1});
};
