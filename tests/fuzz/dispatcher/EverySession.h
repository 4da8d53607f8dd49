// A way to start each of the protocol's sessions.
#pragma once

#include "protocol/Device.h"

#include <filesystem>

// By command; where device generations differ, a command has several. Each says whether its session started.
using TStarters = std::map<Intp::TCommand, std::vector<std::function<bool(Intp::TDevice&)>>>;

TStarters EverySession(const std::filesystem::path& upload, const std::filesystem::path& backup);
