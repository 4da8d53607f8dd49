#include "rig/Station.h"

#include "app/ModelTable.h"
#include "app/files/FileText.h"
#include "ui/ProgramFolder.h"
#include "ui/Text.h"

#include <QApplication>

using namespace std::chrono_literals;

void Await(const std::function<bool()>& condition, const std::string& what)
{
    if (!Operator::WaitFor(condition, 100s))
        throw std::runtime_error("Waited in vain for " + what);
}

TStation::TStation()
{
    Ui::SetProgramFolder(m_Folder.path());
    Desktop.LeaveNoticesOpen = true;
}

TStation::~TStation()
{
    Stop();
    Ui::SetProgramFolder({});
}

void TStation::Start()
{
    Stop();
    RunClock();
    if (!m_Wire)
        m_Wire.emplace(Plant);
    if (!LoadModelTable(Lab::SampleModelTable()))
        throw std::runtime_error("The sample model table is bad");
    m_Form = std::make_unique<TMainForm>();
    if (!m_Form->Start())
        throw std::runtime_error("The program did not start");
    m_Form->showNormal(); // the screen that tests have is too small
}

void TStation::RunClock()
{
    if (!m_TimerDriver)
        m_TimerDriver.emplace();
}

Ui::TTreeView& TStation::Tree()
{
    return Operator::Find<Ui::TTreeView>(*m_Form, "Main tree");
}

const TMainTreeModel& TStation::Model()
{
    return dynamic_cast<const TMainTreeModel&>(*Tree().model());
}

QString TStation::WriteFile(const QString& name, const std::string& text) const
{
    if (!WriteWholeFile(m_Folder.filePath(name).toStdString(), text))
        throw std::runtime_error("Cannot write " + name.toStdString());
    return m_Folder.filePath(name);
}

std::string TStation::ReadFile(const QString& name) const
{
    return ReadWholeFile(m_Folder.filePath(name).toStdString()).value_or("");
}

void TStation::Trigger(const QString& command, const std::function<void(QWidget&)>& fillIn)
{
    bool wasOpen = false;
    const QObject scope;
    QTimer::singleShot(0, &scope, [&] {
        wasOpen = true;
        fillIn(*QApplication::activeModalWidget());
    });
    Trigger(command);
    if (!wasOpen)
        throw std::runtime_error(command.toStdString() + " opened no dialog");
}

void TStation::Discover(size_t expected)
{
    Trigger("Discovery");
    AwaitDevices(expected);
}

void TStation::Login(const QString& command, const QString& password)
{
    Trigger(command, [&](QWidget& dialog) {
        Operator::Type(dialog, "Username", Lab::FactoryUser);
        Operator::Type(dialog, "Password", password);
        Operator::Find<QPushButton>(dialog, "Login").click();
    });
    Settle();
}

void TStation::AwaitDevices(size_t expected)
{
    const TMainTreeModel& model = Model();
    Await([&] { return static_cast<size_t>(model.DeviceCount()) == expected; }, std::to_string(expected) + " devices");
    Settle();
}

void TStation::AnnounceMadeUpDevice(uint32_t number, uint32_t modelKey, uint16_t command)
{
    AnnounceMadeUpDevice(number, Lab::Ip(10, 20, 100, 0) + number % 30'000, modelKey, command);
}

void TStation::AnnounceMadeUpDevice(uint32_t number, Lab::TIp ip, uint32_t modelKey, uint16_t command)
{
    const Lab::TMac mac = MadeUpMac(number);
    Wire().Inject(
        Lab::BuildFrame({.From = {mac, ip, Lab::DevicePort},
                         .To = {Wire().Adapter().Mac, Lab::StationIp(), Lab::DevicePort},
                         .Payload = Lab::TWriter().U16(command).Zeros(2).U16(8).Mac(mac).U32(modelKey).Zeros(4).Data}));
}

Lab::TMac TStation::MadeUpMac(uint32_t number)
{
    return {2, 0x66, 0, uint8_t(number >> 16), uint8_t(number >> 8), uint8_t(number)};
}

void TStation::Settle()
{
    Await([] { return Intp::PendingSessionCount() == 0; }, "the last replies");
}

void TStation::Skip(std::chrono::seconds span)
{
    constexpr auto step = 5s; // well below any reply timeout
    for (; span > 0s; span -= step)
    {
        Intp::Timers().Advance(std::min(span, step));
        Settle();
    }
}

Intp::TDevice& TStation::Known(const Lab::TDevice& device) const
{
    Intp::TDevice* known = Intp::GetDevice(Intp::TMacAddr(device.Mac));
    if (!known)
        throw std::runtime_error("The station does not know that device");
    return *known;
}

QModelIndex TStation::NodeOf(const Lab::TDevice& device)
{
    return Model().FindDeviceNode(Intp::TMacAddr(device.Mac));
}

void TStation::Select(const Lab::TDevice& device, Qt::KeyboardModifiers modifiers)
{
    Operator::ClickRow(Tree(), NodeOf(device), modifiers);
}

QStringList TStation::Groups()
{
    const TMainTreeModel& model = Model();
    QStringList groups;
    for (int row = 0; row < model.rowCount(model.DevicesNode()); ++row)
    {
        const QModelIndex group = model.index(row, 0, model.DevicesNode());
        QStringList names;
        for (int member = 0; member < model.rowCount(group); ++member)
            names << Ui::FromDevice(model.DeviceAt(model.index(member, 0, group))->GetName());
        names.sort(); // they joined in the order in which they answered
        groups << group.data().toString() + ": " + names.join(", ");
    }
    return groups;
}

size_t TStation::Count(const Lab::TDevice& device, uint16_t command)
{
    return m_Wire->With([&] { return device.Count(command); });
}
