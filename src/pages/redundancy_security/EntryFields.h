// The cells and fields that the lists of addresses share.
#pragma once

#include "protocol/Device.h"
#include "ui/AddressEdits.h"
#include "ui/TableRows.h"

Ui::TCell MacCell(const Intp::TMacAddr& mac);
// The device's name for a port index, placeholders included. A port that has none shows as its number.
QString PortNameOf(const Intp::TDevice& device, int port);

// Shows the digits in one case, however they are typed.
Ui::TMacEdit* NewMacEdit(QFont::Capitalization letters);
std::optional<Intp::TMacAddr> TypedMac(const Ui::TMacEdit& edit);
// Nothing unless a host can have the address.
std::optional<uint32_t> TypedValidIp(const Ui::TIpEdit& edit);
