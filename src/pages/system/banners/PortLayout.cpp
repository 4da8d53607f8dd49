#include "pages/system/banners/PortLayout.h"

#include "protocol/sessions/Probes.h"
#include "ui/Text.h"

#include <algorithm>

namespace Banners
{
namespace
{

constexpr int MaxSockets = 28;

TSocket Place(TPortOrder order, int port)
{
    switch (order)
    {
    case TPortOrder::OddAbove:
        return {.Port = port, .Column = port / 2, .Row = port % 2 == 0 ? UpperRow : LowerRow};
    case TPortOrder::OddBelow:
        return {.Port = port, .Column = port / 2, .Row = port % 2 == 0 ? LowerRow : UpperRow};
    case TPortOrder::BlocksOfEight:
        return {.Port = port, .Column = port / 8 * 4 + port % 4, .Row = port % 8 < 4 ? LowerRow : UpperRow};
    default:
        return {.Port = port, .Column = port};
    }
}

int SocketCount(TPortOrder order, int portCount)
{
    if (order == TPortOrder::None)
        return 0;
    const int group = order == TPortOrder::BlocksOfEight ? 8 : order == TPortOrder::OneRow ? 1 : 2;
    return std::min((std::min(portCount, MaxSockets) + group - 1) / group * group, MaxSockets);
}

} // namespace

std::vector<TSocket> ArrangeSockets(TPortOrder order, int portCount)
{
    std::vector<TSocket> sockets;
    for (int port = 0; port < SocketCount(order, portCount); ++port)
    {
        TSocket& socket = sockets.emplace_back(Place(order, port));
        socket.IsLatchDown = socket.Row == LowerRow;
        if (port < portCount)
            socket.Label = QString::number(port + 1);
    }
    return sockets;
}

void ShowLinks(std::vector<TSocket>& sockets, int portCount, std::optional<Intp::TPortMask> links)
{
    for (TSocket& socket : sockets)
    {
        if (!links || socket.Port >= portCount)
            socket.Link = TLink::Unknown;
        else
            socket.Link = links->Has(socket.Port) ? TLink::Up : TLink::Down;
    }
}

std::optional<Intp::TPortMask> StoredLinks(const Intp::TDevice& device)
{
    const auto& record = device.GetProperty<Intp::TPropertyIntpPing2>();
    return record.Valid ? std::optional(record.PortLinks) : std::nullopt;
}

TPanelFace ComposeFace(const Intp::TDevice& device, TPortOrder order, std::optional<Intp::TPortMask> links)
{
    TPanelFace face{.Model = Ui::FromDevice(device.GetTypeName()),
                    .Sockets = ArrangeSockets(order, device.GetPortNum())};
    ShowLinks(face.Sockets, device.GetPortNum(), links);
    return face;
}

} // namespace Banners
