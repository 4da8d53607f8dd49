// What the group wizards share: a description, the choice of devices, and a run step with settings and a preview.
// A wizard passes its texts, calls SetRunControls in its constructor, and brackets each run with SetRunning.
#pragma once

#include "pages/Module.h"
#include "tools/wizards/DeviceChooser.h"
#include "tools/wizards/WizardParts.h"

class QStackedWidget;

struct TWizardDescription
{
    QString Name; // of its tree node
    QString Title;
    QStringList Paragraphs; // of the first step
    QString RunTitle;
    QString RunCaption;
    // The columns of the device lists come first; any further ones start empty.
    QStringList PreviewTitles;

    bool ShowsVersions = false;
    bool OffersLoggedOutDevices = false;
    bool NeedsOneModel = false;
    bool SortsPreview = false;
};

class TGroupWizard : public QWidget, public TModule
{
public:
    QString GetName() const override { return m_Description.Name; }
    QWidget* GetControl() override { return this; }
    void Notify(Intp::TDevice*, uint16_t, uint16_t) override { show(); }
    // Goes back to the description, unless a run is going.
    bool Leave(bool force) override;
    int Refresh(bool) override { return 0; }

protected:
    explicit TGroupWizard(TWizardDescription description);

    // The buttons join Prev and Next on the run step. All of these are locked during a run, and afterwards are as
    // enabled as they were.
    void SetRunControls(const Ui::TItem& settings, std::initializer_list<Ui::TItem> buttons = {},
                        QWidget* besidePreview = nullptr);

    virtual void OnDevicesOffered(const Intp::TDeviceList&) {}
    // Of the highlighted devices, those that may be chosen. It tells the operator why others may not.
    virtual TMacList Admit(TMacList highlighted);
    // The preview has just been rebuilt, and the run button is disabled.
    virtual void OnRunStepEntered() = 0;
    // Only a forced leave gets here during a run.
    virtual void OnRunStepLeft() {}
    virtual void Run() = 0;

    // Whether the settings allow a run.
    void SetReady(bool ready);
    // Locks the step and keeps the operator on the page.
    void SetRunning(bool running);
    bool IsRunning() const { return m_Running; }
    bool IsOnRunStep() const { return m_Step == TStep::Run; }
    void ShowDescription() { ShowStep(TStep::Description); }

    // The operator may sort it at any time, so a run takes Macs() once and then addresses rows by MAC.
    TWizardList& Preview() const { return *m_Preview; }
    TDeviceChooser& Devices() const { return *m_Devices; }

    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class TStep
    {
        Description,
        Devices,
        Run,
    };

    void EventOnNextClick();
    void OfferDevices();
    void FillPreview();
    void ShowStep(TStep step);
    void UpdateControls();

    const TWizardDescription m_Description;
    TStep m_Step = TStep::Description;
    bool m_Ready = false;
    bool m_Running = false;
    TWizardSortState m_SortState;

    TDeviceChooser* m_Devices;
    TWizardList* m_Preview;
    QStackedWidget* m_Steps;
    QWidget* m_Settings = new QWidget;
    QWidget* m_BesidePreview = new QWidget;
    QWidget* m_RunButtons = new QWidget;
    QPushButton* m_Prev;
    QPushButton* m_Next;
};
