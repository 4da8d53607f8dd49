#include "pages/redundancy_security/ValuePanel.h"

#include "ui/Layout.h"

using namespace Ui;

TValuePanel::TValuePanel(const QString& heading, const QStringList& captions)
{
    Form form;
    form.Add(Heading(heading));
    for (const QString& caption : captions)
        form.Add(caption, m_Values.emplace_back(Label()));
    form.FillFlush(this);
}

void TValuePanel::Show(const QStringList& values)
{
    for (int line = 0; line < std::ssize(m_Values); ++line)
        m_Values[line]->setText(values.value(line));
}

void TValuePanel::ShowInAll(const QString& value)
{
    for (QLabel* label : m_Values)
        label->setText(value);
}
