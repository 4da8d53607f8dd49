#include "tools/wizards/GroupWizard.h"

#include "pages/ModuleCallback.h"
#include "ui/Messages.h"

#include <QKeyEvent>
#include <QStackedWidget>

using namespace Ui;

TGroupWizard::TGroupWizard(TWizardDescription description)
    : m_Description(std::move(description)),
      m_Devices(new TDeviceChooser(m_Description.ShowsVersions, m_SortState)),
      m_Preview(new TWizardList("Preview", m_Description.PreviewTitles)),
      m_Steps(new QStackedWidget)
{
    m_Devices->Admit = [this](TMacList highlighted) { return Admit(std::move(highlighted)); };
    m_Devices->OnChosenChanged = [this] { UpdateControls(); };
    if (m_Description.SortsPreview)
        m_Preview->SortWith(m_SortState);

    m_Prev = Button("&Prev", TPicture::Previous,
                    [this] { ShowStep(m_Step == TStep::Run ? TStep::Devices : TStep::Description); });
    m_Next = Button("&Next", TPicture::Next, [this] { EventOnNextClick(); });
    m_Next->setDefault(true);

    using Wizards::Instruction;
    m_Steps->addWidget(Column{Instruction(m_Description.Paragraphs.join("\n\n")), Stretch{}}.ToWidget());
    m_Steps->addWidget(
        Column{Instruction("Select one or more devices to be configured."), Growing(m_Devices)}.ToWidget());
    m_Steps->addWidget(
        Column{Instruction(m_Description.RunTitle), Row{m_Settings, m_Preview, m_BesidePreview}}.ToWidget());
    m_Settings->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    Column{
        Wizards::Header(m_Description.Title),
        Growing(m_Steps),
        Wizards::Rule(),
        Buttons{m_Prev, m_Next, m_RunButtons},
    }
        .Fill(this);
    UpdateControls();
}

void TGroupWizard::SetRunControls(const TItem& settings, std::initializer_list<TItem> buttons, QWidget* besidePreview)
{
    Column{settings, Stretch{}}.FillFlush(m_Settings);
    if (buttons.size() > 0)
        Row(buttons).FillFlush(m_RunButtons);
    if (besidePreview)
        Column{besidePreview}.FillFlush(m_BesidePreview);
    else
        m_BesidePreview->hide();

    // These controls were adopted last, but belong in the tab order where they are seen.
    QWidget* previous = m_Devices;
    for (QWidget* control :
         m_Steps->findChildren<QWidget*>() + QWidgetList{m_Prev, m_Next} + m_RunButtons->findChildren<QWidget*>())
        if (control->focusPolicy() & Qt::TabFocus && !control->focusProxy() && control->window() == this)
            setTabOrder(std::exchange(previous, control), control);
    // Return presses the button that has the focus, and only otherwise Next.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(true);
}

bool TGroupWizard::Leave(bool force)
{
    if (m_Running && !force)
        return false;
    ShowDescription();
    hide();
    return true;
}

TMacList TGroupWizard::Admit(TMacList highlighted)
{
    if (!m_Description.NeedsOneModel || highlighted.empty())
        return highlighted;

    const auto typeOf = [this](Intp::TMacAddr mac) { return m_Devices->Item(mac).TypeIndex; };
    const int model = typeOf(m_Devices->HasChosen() ? m_Devices->Chosen().front() : highlighted.front());
    if (std::ranges::all_of(highlighted, [&](Intp::TMacAddr mac) { return typeOf(mac) == model; }))
        return highlighted;
    ShowError("You cannot select devices of different model!");
    return {};
}

void TGroupWizard::SetReady(bool ready)
{
    m_Ready = ready;
    UpdateControls();
}

void TGroupWizard::SetRunning(bool running)
{
    m_Running = running;
    UpdateControls();
}

void TGroupWizard::keyPressEvent(QKeyEvent* event)
{
    // A key that is held down must not walk through the steps and start a run.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat())
        m_Next->click();
    else
        QWidget::keyPressEvent(event);
}

void TGroupWizard::EventOnNextClick()
{
    switch (m_Step)
    {
    case TStep::Description:
        OfferDevices();
        ShowStep(TStep::Devices);
        break;
    case TStep::Devices:
        FillPreview();
        ShowStep(TStep::Run);
        OnRunStepEntered();
        break;
    case TStep::Run:
        Run();
        break;
    }
}

void TGroupWizard::OfferDevices()
{
    Intp::TDeviceList devices = ModuleCallback().GetAllDevices();
    if (!m_Description.OffersLoggedOutDevices)
        std::erase_if(devices, [](const Intp::TDevice* device) { return !device->IsLogin(); });
    m_Devices->Offer(devices);
    OnDevicesOffered(devices);
}

void TGroupWizard::FillPreview()
{
    TRows rows;
    for (const Intp::TMacAddr mac : m_Devices->Chosen())
        rows.emplace_back(m_Devices->RowOf(mac)).Cells.resize(size_t(m_Description.PreviewTitles.size()));
    m_Preview->Clear();
    m_Preview->SetRows(std::move(rows));
}

void TGroupWizard::ShowStep(TStep step)
{
    if (std::exchange(m_Step, step) == TStep::Run)
        OnRunStepLeft();
    m_Ready = false;
    m_Running = false;
    m_Steps->setCurrentIndex(int(step));
    UpdateControls();
}

void TGroupWizard::UpdateControls()
{
    const bool isRunStep = IsOnRunStep();
    m_Prev->setEnabled(m_Step != TStep::Description && !m_Running);
    m_Next->setText(isRunStep ? m_Description.RunCaption : "&Next");
    m_Next->setEnabled(isRunStep ? m_Ready && !m_Running : m_Step == TStep::Description || m_Devices->HasChosen());
    m_RunButtons->setVisible(isRunStep && m_RunButtons->layout());
    for (QWidget* part : {m_Settings, m_BesidePreview, m_RunButtons})
        part->setEnabled(!m_Running);
}
