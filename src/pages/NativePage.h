// The base of every page that speaks the protocol itself. A page adds only what is its own: a layout, a read plan,
// how the current device's records fill its controls, and what its buttons send (Intp::ApplySelected).
#pragma once

#include "pages/Module.h"
#include "pages/ModuleCallback.h"
#include "pages/ReadPlan.h"
#include "ui/Controls.h"

#include <QWidget>

class TNativePage : public QWidget, public TModule
{
public:
    QString GetName() const final { return accessibleName(); }
    QWidget* GetControl() final { return this; }
    void Notify(Intp::TDevice* device, uint16_t code, uint16_t param) override;
    bool Leave(bool force) override;
    int Refresh(bool full) override;

protected:
    explicit TNativePage(const QString& name, TReadPlan plan = {});

    // Shows the current device. Without one the whole page is disabled.
    virtual void Fill(const Intp::TDevice* device) = 0;
    // For a page that gives up a long list while it is hidden.
    virtual void OnLeave() {}

    // Fills the page and shows it.
    void Redraw();

    // The "&Apply" button, which Return also presses.
    QPushButton* ApplyButton(Ui::THandler onClick);
    // The same for a "&Clear" button that starts the session S on every selected device.
    template <class S>
    QPushButton* ClearButton()
    {
        return m_DefaultButton = Ui::Button("&Clear", Ui::TPicture::Clear, [] { Intp::QuerySelected<S>(); });
    }
    void SetDefaultButton(QPushButton* button) { m_DefaultButton = button; }

    // The device's record while it is valid, and otherwise null.
    template <class P>
    static const P* ValidRecord(const Intp::TDevice* device)
    {
        const P* record = device ? &device->GetProperty<P>() : nullptr;
        return record && record->Valid ? record : nullptr;
    }

    // The same for a form that falls back on defaults: those of an empty record, unless others are given.
    template <class P>
    static P RecordOr(const Intp::TDevice* device, const P& defaults = {})
    {
        const P* record = ValidRecord<P>(device);
        return record ? *record : defaults;
    }

    void keyPressEvent(QKeyEvent* event) override;

private:
    bool WantsRedraw(Intp::TDevice* device, uint16_t code);

    TReadPlan m_Plan;
    Intp::TTimer m_RefreshTime{[this] { Refresh(false); }};
    QPushButton* m_DefaultButton = nullptr;
};
