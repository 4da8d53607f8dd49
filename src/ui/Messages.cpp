#include "ui/Messages.h"

#include "ui/Desktop.h"
#include "ui/Text.h"

namespace Ui
{
namespace
{

using enum TMessage::TKind;

TAnswer Ask(const QString& text, const QString& title, const std::vector<TAnswer>& answers)
{
    return Desktop().Ask({Question, title.isEmpty() ? ProductName : title, text, {}}, answers);
}

} // namespace

void ShowMessage(const QString& text, const QString& detail)
{
    Desktop().Show({Information, ProductName, text, detail});
}

void ShowWarning(const QString& text, const QString& detail)
{
    Desktop().Show({Warning, ProductName, text, detail});
}

void ShowFurtherWarning(const QString& text)
{
    Desktop().Show({Warning, ProductName, text, {}, true});
}

void ShowError(const QString& text, const QString& detail)
{
    Desktop().Show({Error, ProductName, text, detail});
}

void ShowErrorAndWait(const QString& text, const QString& detail)
{
    Desktop().Ask({Error, ProductName, text, detail}, {TAnswer::Ok});
}

bool AskOkCancel(const QString& text, const QString& title)
{
    return Ask(text, title, {TAnswer::Ok, TAnswer::Cancel}) == TAnswer::Ok;
}

TAnswer AskYesNoCancel(const QString& text, const QString& title)
{
    return Ask(text, title, {TAnswer::Yes, TAnswer::No, TAnswer::Cancel});
}

std::optional<QString> ChooseFileToOpen(const TFileChoice& choice)
{
    return Desktop().Choose(TChooser::OpenFile, choice);
}

std::optional<QString> ChooseFileToSave(const TFileChoice& choice)
{
    return Desktop().Choose(TChooser::SaveFile, choice);
}

std::optional<QString> ChooseFolder(const TFileChoice& choice)
{
    return Desktop().Choose(TChooser::Folder, choice);
}

void OpenUrl(const QString& url)
{
    Desktop().Open(url);
}

} // namespace Ui
