#include "pages/redundancy_security/EntryListPage.h"

using namespace Ui;

TEntryListForm::TEntryListForm(const QString& name, TReadPlan plan, const QStringList& titles,
                               const QString& removeCaption)
    : TNativePage(name, std::move(plan)),
      m_List(new TTable("Entries", titles)),
      m_Add(Button("&Add", TPicture::Add, [this] { EventOnAddClick(); })),
      m_Remove(Button(removeCaption, TPicture::Remove, [this] { EventOnRemoveClick(); }))
{
    SetDefaultButton(m_Add);
    m_List->OnSelectionChanged = [this] {
        if (const std::optional<int> row = m_List->SelectedRow())
            EventOnRowSelected(*row);
        UpdateButtons();
    };
}

void TEntryListForm::SetInputs(const TItem& inputs)
{
    QWidget* const panel = inputs.ToWidget();
    Column{m_List, panel, Buttons{m_Add, m_Remove}}.Fill(this);

    const auto update = [this] { UpdateButtons(); };
    for (QLineEdit* edit : panel->findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textChanged, this, update);
    for (QSpinBox* spin : panel->findChildren<QSpinBox*>())
        connect(spin, &QSpinBox::valueChanged, this, update);
    for (QComboBox* combo : panel->findChildren<QComboBox*>())
        connect(combo, &QComboBox::activated, this, update);
    for (QAbstractButton* button : panel->findChildren<QAbstractButton*>())
        connect(button, &QAbstractButton::clicked, this, update);
}

void TEntryListForm::UpdateButtons()
{
    const TButtons offered = OfferedButtons();
    m_Add->setEnabled(offered.Add);
    m_Remove->setEnabled(offered.Remove);
}
