// The whole program in this process, on the lab's wire, in a program folder of its own.
//
//     TStation station;
//     Lab::TDevice& device = station.Plant.Add();
//     station.Start();
//     station.Discover();
//     station.LoginAll();
//     station.Select(device);
//
// From Start on, touch the plant only inside Wire().With. Whatever is waited for in vain throws.
#pragma once

#include "app/MainForm.h"
#include "lab/Wire.h"
#include "ui/TimerDriver.h"
#include "uisupport/Operator.h"
#include "uisupport/ScriptedDesktop.h"

#include <QTemporaryDir>

class TStation
{
public:
    TStation();
    ~TStation();

    // Starts the program, again if it has run before. The first start also lays the wire to the plant as it is then.
    void Start();
    // Ends it without closing the window, so nothing is asked or saved.
    void Stop() { m_Form.reset(); }

    TMainForm& Form() { return *m_Form; }
    Lab::TWire& Wire() { return *m_Wire; }
    Ui::TTreeView& Tree();

    // In the program folder. Writing gives the file's path.
    QString WriteFile(const QString& name, const std::string& text) const;
    std::string ReadFile(const QString& name) const;

    // A command of the menus, the tool bar or the pop-ups.
    void Trigger(const QString& command) { Operator::Trigger(*m_Form, command); }
    // The same for one that opens a dialog, which `fillIn` works and closes.
    void Trigger(const QString& command, const std::function<void(QWidget& dialog)>& fillIn);

    // These return once every request has its reply. Discover expects the whole plant unless told another number.
    void Discover() { Discover(Plant.Devices.size()); }
    void Discover(size_t expected);
    void LoginAll(const QString& password = Lab::FactoryPassword) { Login("Login all", password); }
    void Login(const QString& command, const QString& password = Lab::FactoryPassword);
    void AwaitDevices(size_t expected);
    void Settle();
    // Moves the station's clock in steps, and lets the plant answer after each.
    void Skip(std::chrono::seconds span);
    // Until the next Start or RunClock the station's clock moves only when the test moves it, so no deadline passes on
    // a slow machine.
    void HoldClock() { m_TimerDriver.reset(); }
    // From now on the station's clock follows real time again.
    void RunClock();

    // The station's record of a device.
    Intp::TDevice& Known(const Lab::TDevice& device) const;
    QModelIndex NodeOf(const Lab::TDevice& device);
    void Select(const Lab::TDevice& device, Qt::KeyboardModifiers modifiers = {});
    // One text for each group: "Model A: first, second".
    QStringList Groups();

    // A Find reply from a device that is not in the plant, of the model that the key names, or a reply of another
    // command that nobody asked for. From any thread.
    void AnnounceMadeUpDevice(uint32_t number, uint32_t modelKey, uint16_t command = 0);
    // The same from the address given.
    void AnnounceMadeUpDevice(uint32_t number, Lab::TIp ip, uint32_t modelKey, uint16_t command = 0);
    static Lab::TMac MadeUpMac(uint32_t number);

    // How many requests of this command the device has received.
    size_t Count(const Lab::TDevice& device, uint16_t command);

    Lab::TPlant Plant;
    TScriptedDesktop Desktop;

private:
    const TMainTreeModel& Model();

    QTemporaryDir m_Folder;
    std::optional<Ui::TTimerDriver> m_TimerDriver{std::in_place};
    std::optional<Lab::TWire> m_Wire;
    std::unique_ptr<TMainForm> m_Form;
};

// Runs the event loop until the condition holds.
void Await(const std::function<bool()>& condition, const std::string& what);
