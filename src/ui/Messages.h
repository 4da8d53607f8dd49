// Message boxes, file choosers and the operator's browser. Tests put a desktop of their own behind them.
#pragma once

#include <QString>

#include <optional>

namespace Ui
{

// Notices return at once. One whose text is still on screen is not opened again.
void ShowMessage(const QString& text, const QString& detail = {});
void ShowWarning(const QString& text, const QString& detail = {});
void ShowError(const QString& text, const QString& detail = {});
// Tells more of what an earlier warning told, such as how many more were lost since, so it is opened even while a box
// with the same text is still on screen: its reader would otherwise miss what it adds.
void ShowFurtherWarning(const QString& text);
// For the last words of a program that cannot run.
void ShowErrorAndWait(const QString& text, const QString& detail = {});

enum class TAnswer
{
    Ok,
    Cancel,
    Yes,
    No,
};

// Questions wait for the operator while replies and timers go on: hold no device pointer across one.
// The title is the product's name unless another is given.
bool AskOkCancel(const QString& text, const QString& title = {});
TAnswer AskYesNoCancel(const QString& text, const QString& title = {});

struct TFileChoice
{
    QString Title = {};
    // The file or folder to propose.
    QString Path = {};
    // "XML Document (*.xml);;All files (*)"
    QString Filter = {};
    // Added to a name typed without one.
    QString DefaultSuffix = {};
};

// Nothing when the operator cancels.
std::optional<QString> ChooseFileToOpen(const TFileChoice& choice = {});
std::optional<QString> ChooseFileToSave(const TFileChoice& choice = {});
std::optional<QString> ChooseFolder(const TFileChoice& choice = {});

void OpenUrl(const QString& url);

} // namespace Ui
