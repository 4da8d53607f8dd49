// What stands behind the functions of Messages.h.
#pragma once

#include "ui/Messages.h"

#include <vector>

namespace Ui
{

struct TMessage
{
    enum class TKind
    {
        Information,
        Warning,
        Error,
        Question,
    };

    TKind Kind;
    QString Title;
    QString Text;
    QString Detail;
    // Adds to what an earlier notice told, and so is shown even beside an identical one.
    bool Further = false;

    // Whether they say the same, further or not.
    bool operator==(const TMessage& other) const
    {
        return Kind == other.Kind && Title == other.Title && Text == other.Text && Detail == other.Detail;
    }
};

enum class TChooser
{
    OpenFile,
    SaveFile,
    Folder,
};

class TDesktop
{
public:
    virtual ~TDesktop() = default;

    virtual void Show(const TMessage& notice) = 0;
    // The first answer is the default, and the last is what closing the box gives.
    virtual TAnswer Ask(const TMessage& question, const std::vector<TAnswer>& answers) = 0;
    virtual std::optional<QString> Choose(TChooser chooser, const TFileChoice& choice) = 0;
    virtual void Open(const QString& url) = 0;
};

// Null stands for the real desktop. Returns the one that was in use.
TDesktop* SetDesktop(TDesktop* desktop);
TDesktop& Desktop();

} // namespace Ui
