// The contract of every page: device pages, front panels, the host page and the tool pages.
#pragma once

#include "protocol/Device.h"

#include <QString>

class QWidget;

// What a page is told besides the numbers of commands that have a result.
constexpr uint16_t ncNone = 0xFF00; // nothing to tell; never reaches a page
constexpr uint16_t ncSelect = 0xFF01;
constexpr uint16_t ncDeviceAdded = 0xFF02;
constexpr uint16_t ncDeviceRemoved = 0xFF03; // without a device when it was deleted
constexpr uint16_t ncTypeChanged = 0xFF04;
constexpr uint16_t ncNameChanged = 0xFF05;
constexpr uint16_t ncIpChanged = 0xFF06;
constexpr uint16_t ncStateChanged = 0xFF07;

// A page shows itself in Notify and hides itself in Leave. It is notified only while it is the selected one.
class TModule
{
public:
    virtual ~TModule() = default;

    virtual QString GetName() const = 0;

    // Null for a page without one. Whoever places the page gives the control its parent; the page keeps owning it,
    // so a page must be destroyed before that parent. It may be built on the first call.
    virtual QWidget* GetControl() = 0;

    // The code is one of the above, or a command whose status is in param.
    virtual void Notify(Intp::TDevice* device, uint16_t code, uint16_t param) = 0;

    // Unless forced, a busy page may refuse and stay.
    virtual bool Leave(bool force) = 0;

    // Reads the selected devices, with full also what that read depends on. Returns how many replies the page waits
    // for before it shows itself; with 0 it wants to be notified at once.
    virtual int Refresh(bool full) = 0;
};

// A folder: nothing but a caption.
class TModuleDummy final : public TModule
{
public:
    explicit TModuleDummy(QString caption) : m_Caption(std::move(caption)) {}

    QString GetName() const override { return m_Caption; }
    QWidget* GetControl() override { return nullptr; }
    void Notify(Intp::TDevice*, uint16_t, uint16_t) override {}
    bool Leave(bool) override { return true; }
    int Refresh(bool) override { return 0; }

private:
    QString m_Caption;
};
