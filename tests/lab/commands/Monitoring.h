// What a switch observes: device.State<TMonitoring>(). Ports count from 0.
#pragma once

#include "lab/Device.h"

namespace Lab
{

struct TLearnedMac
{
    uint8_t Port = 0;
    TMac Mac{};
    bool Static = false;
};

struct TLoggedEvent
{
    std::string Head;
    std::string Text;
};

struct TTransceiver
{
    std::string Port = "null";
    std::array<uint16_t, 5> Values{}; // temperature, supply, bias, TX power, RX power
};

struct TMonitoring
{
    explicit TMonitoring(TDevice& device);

    std::vector<TLearnedMac> Macs; // a Clear keeps the static ones
    std::vector<TLoggedEvent> Events;

    std::vector<std::array<uint32_t, 9>> Counters;
    bool NineCounters = false; // as the second generation reports; otherwise six

    uint8_t MirrorRxTo = 0;
    uint8_t MirrorTxTo = 1;
    uint32_t MirrorRxFrom = 0b1100;
    uint32_t MirrorTxFrom = 0b0100;
    uint8_t MirrorMode = 1; // the second generation's
    uint8_t MirrorFrom = 1;
    uint8_t MirrorTo = 0;

    bool SfpSyslog = true;
    bool SfpMail = false;
    uint8_t SfpWarningTemperature = 85;
    std::vector<TTransceiver> Transceivers;
};

} // namespace Lab
