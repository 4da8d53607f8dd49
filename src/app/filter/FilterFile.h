// The XML file in which the discovery filter dialog saves its state.
#pragma once

#include "pages/FilterServer.h"

#include <QStringList>

#include <filesystem>
#include <optional>

namespace Filter
{

// What a file leaves out stays empty here, and leaves the dialog as it is.
struct TFilterFile
{
    std::optional<TMethod> Method;
    int LocalIndex = -1; // written, but never read
    std::optional<QString> Address;
    std::optional<QString> Mask;
    std::optional<bool> RangeChecked;
    std::optional<QString> Begin;
    std::optional<QString> End;
    std::optional<QStringList> Destinations;
};

// Nothing when the file is not XML or holds something else in place of a number.
std::optional<TFilterFile> ReadFilterFile(const std::filesystem::path& path);

bool WriteFilterFile(const std::filesystem::path& path, const TFilterFile& file);

} // namespace Filter
