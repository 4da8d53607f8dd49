// Where the ports of a model sit on its front, and which of them have a link.
#pragma once

#include "pages/system/banners/PanelFace.h"
#include "protocol/Device.h"
#include "protocol/PortMask.h"

#include <optional>

namespace Banners
{

enum class TPortOrder
{
    None,
    OneRow,
    OddAbove,
    OddBelow,
    BlocksOfEight, // four below, the next four above them
};

// The numbered sockets of that many ports, by port. The rest of the last column or block follows without numbers.
// There are never more than 28.
std::vector<TSocket> ArrangeSockets(TPortOrder order, int portCount);

// Without a mask, nothing is known of any port.
void ShowLinks(std::vector<TSocket>& sockets, int portCount, std::optional<Intp::TPortMask> links);

// What the last status probe told.
std::optional<Intp::TPortMask> StoredLinks(const Intp::TDevice& device);

// The device's model name and ports.
TPanelFace ComposeFace(const Intp::TDevice& device, TPortOrder order, std::optional<Intp::TPortMask> links);

} // namespace Banners
