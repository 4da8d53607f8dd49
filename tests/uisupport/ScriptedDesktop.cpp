#include "uisupport/ScriptedDesktop.h"

#include <gtest/gtest.h>

#include <algorithm>

QStringList TScriptedDesktop::Texts() const
{
    QStringList texts;
    for (const Ui::TMessage& message : Messages)
        texts << message.Text;
    return texts;
}

QStringList TScriptedDesktop::TakeTexts()
{
    QStringList texts = Texts();
    Messages.clear();
    return texts;
}

void TScriptedDesktop::Show(const Ui::TMessage& notice)
{
    if (notice.Further || !LeaveNoticesOpen || !std::ranges::count(Messages, notice))
        Messages.push_back(notice);
}

Ui::TAnswer TScriptedDesktop::Ask(const Ui::TMessage& question, const std::vector<Ui::TAnswer>& answers)
{
    Messages.push_back(question);
    if (WhileWaiting)
        WhileWaiting();
    if (answers.size() == 1)
        return answers.front();
    if (m_Answers.empty() || !std::ranges::count(answers, m_Answers.front()))
    {
        ADD_FAILURE() << "No fitting answer for the question: " << question.Text.toStdString();
        return answers.back();
    }
    const Ui::TAnswer answer = m_Answers.front();
    m_Answers.pop_front();
    return answer;
}

std::optional<QString> TScriptedDesktop::Choose(Ui::TChooser, const Ui::TFileChoice& choice)
{
    Choosers.push_back(choice);
    if (WhileWaiting)
        WhileWaiting();
    if (m_Paths.empty())
        return std::nullopt;
    QString path = m_Paths.front();
    m_Paths.pop_front();
    return path;
}
