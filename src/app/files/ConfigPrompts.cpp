#include "app/files/ConfigPrompts.h"

#include "ui/Messages.h"

namespace
{

std::optional<std::filesystem::path> ToPath(const std::optional<QString>& name)
{
    if (!name)
        return std::nullopt;
    return name->toStdString();
}

} // namespace

std::optional<std::filesystem::path> ChooseConfigToOpen(const QString& proposedName)
{
    return ToPath(Ui::ChooseFileToOpen({.Path = proposedName, .Filter = "XML Document (*.xml);;All files (*)"}));
}

std::optional<std::filesystem::path> ChooseConfigToSave(const QString& proposedName)
{
    return ToPath(
        Ui::ChooseFileToSave({.Path = proposedName, .Filter = "XML Document (*.xml)", .DefaultSuffix = "xml"}));
}

void ReportConfigNotLoaded()
{
    Ui::ShowError("Failed to load config");
}

void ReportConfigNotSaved()
{
    Ui::ShowError("Failed to save config");
}
