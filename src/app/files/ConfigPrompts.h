// What the device lists and the discovery filter share in choosing their XML files and reporting a failure.
#pragma once

#include <QString>

#include <filesystem>
#include <optional>

// Nothing when the operator cancels.
std::optional<std::filesystem::path> ChooseConfigToOpen(const QString& proposedName);
std::optional<std::filesystem::path> ChooseConfigToSave(const QString& proposedName);

void ReportConfigNotLoaded();
void ReportConfigNotSaved();
