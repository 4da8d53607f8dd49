// The fixture of banner tests: polls as the status monitor does, and reads the panel from its pixels.
#pragma once

#include "harness/EveryPage.h"
#include "harness/PanelReader.h"
#include "protocol/sessions/Probes.h"

class TBannerTest : public TPageTest
{
protected:
    template <class... TProbes>
    void Probe(Intp::TDevice& device)
    {
        (Host.Run<TProbes>(device, std::chrono::seconds(15)), ...);
    }

    void Poll(Intp::TDevice& device) { Probe<Intp::TSessionIntpPing3, Intp::TSessionIntpPing2>(device); }
    void Tick() { Host.Advance(std::chrono::seconds(5)); }

    // A selected and polled device on which these ports have a link.
    TLabPair Plug(const Lab::TModel& model, uint32_t links = ~0u)
    {
        const TLabPair pair = Host.ConnectSelected(model);
        for (size_t i = 0; i < pair.Remote.Ports.size(); ++i)
            pair.Remote.Ports[i].LinkUp = links >> i & 1;
        Poll(pair.Device);
        return pair;
    }

    QWidget& Window() { return Host.Window(); }
    TPanelReader Panel() { return TPanelReader(Window()); }
};
