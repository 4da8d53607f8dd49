// Stands in for message boxes, file choosers and the browser while it lives: records them and answers as told.
#pragma once

#include "ui/Desktop.h"
#include "uisupport/Printers.h"

#include <QStringList>

#include <deque>
#include <functional>

class TScriptedDesktop : public Ui::TDesktop
{
public:
    TScriptedDesktop() : m_Previous(Ui::SetDesktop(this)) {}
    ~TScriptedDesktop() override { Ui::SetDesktop(m_Previous); }

    // Answers are used in order. A question without one fails the test, and a chooser without one is cancelled.
    void WillAnswer(Ui::TAnswer answer) { m_Answers.push_back(answer); }
    void WillChoose(const QString& path) { m_Paths.push_back(path); }

    // The texts of the notices and questions so far.
    QStringList Texts() const;
    // The same, and closes and forgets them.
    QStringList TakeTexts();

    std::vector<Ui::TMessage> Messages;
    std::vector<Ui::TFileChoice> Choosers;
    QStringList Urls;
    // Plays an operator who leaves notices open, so that a text is not shown again before TakeTexts, unless it is a
    // further notice.
    bool LeaveNoticesOpen = false;
    // What happens in the program while a question or a chooser waits.
    std::function<void()> WhileWaiting;

private:
    void Show(const Ui::TMessage& notice) override;
    Ui::TAnswer Ask(const Ui::TMessage& question, const std::vector<Ui::TAnswer>& answers) override;
    std::optional<QString> Choose(Ui::TChooser chooser, const Ui::TFileChoice& choice) override;
    void Open(const QString& url) override { Urls << url; }

    Ui::TDesktop* m_Previous;
    std::deque<Ui::TAnswer> m_Answers;
    std::deque<QString> m_Paths;
};
