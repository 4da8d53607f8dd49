#include "rig/RandomOperator.h"

#include "app/ModuleFrame.h"
#include "harness/TransferKit.h"
#include "ui/Text.h"

#include <QTest>
#include <QtWidgets>

using namespace std::chrono_literals;
using namespace Operator;

namespace
{

void RunEvents(std::chrono::milliseconds span)
{
    std::ignore = WaitFor([] { return false; }, span);
}

QModelIndexList AllRows(const QAbstractItemView& view, const QModelIndex& parent = {})
{
    QModelIndexList rows;
    for (int row = 0; row < view.model()->rowCount(parent); ++row)
    {
        rows << view.model()->index(row, 0, parent);
        rows << AllRows(view, QModelIndex(rows.last()));
    }
    return rows;
}

// Without a liking for these, no wizard would ever reach its last step.
bool LeadsOn(const QWidget* control)
{
    static const QStringList captions{"Next", "Select All", "Apply", "Backup", "Restore", "Upgrade",
                                      "Open", "Save ...",   "Save",  "Add",    "Scan Now"};
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    return button &&
           (captions.contains(Ui::BareCaption(button->text())) || captions.contains(button->accessibleName()));
}

bool IsUsable(const QWidget* widget)
{
    static constexpr std::array kinds{"QAbstractButton", "QComboBox", "QLineEdit", "QAbstractItemView"};
    return widget->isVisible() && widget->isEnabled() && !widget->inherits("QHeaderView") &&
           !dynamic_cast<const Ui::TTreeView*>(widget) &&
           std::ranges::any_of(kinds, [widget](const char* kind) { return widget->inherits(kind); });
}

} // namespace

TRandomOperator::TRandomOperator(TStation& station, unsigned seed) : m_Station(station), m_Dice(seed)
{
    TransferKit::WriteFile(m_Files.filePath("image.bin"), TransferKit::Pattern(6000, seed));
    m_DialogWatch.callOnTimeout([this] { CloseDialog(); });
    m_DialogWatch.start(10ms);
}

TRandomOperator::~TRandomOperator()
{
    Ui::SetDesktop(m_Previous);
}

void TRandomOperator::Act()
{
    using T = TRandomOperator;
    static constexpr std::array deeds{&T::SelectDevices, &T::OpenDevicePage, &T::OpenDevicePage, &T::OpenTool,
                                      &T::GiveCommand,   &T::WorkPage,       &T::WorkPage,       &T::WorkPage,
                                      &T::DeleteDevice,  &T::LetTimePass};
    (this->*OneOf(deeds))();
    RunEvents(Below(8) * 1ms);
}

void TRandomOperator::SelectDevices()
{
    for (int click = 0, clicks = 1 + Below(3); click < clicks; ++click)
    {
        const auto& devices = m_Station.Plant.Devices;
        if (const QModelIndex node = m_Station.NodeOf(devices[Below(std::ssize(devices))]); node.isValid())
            ClickRow(m_Station.Tree(), node, click == 0 ? Qt::NoModifier : Qt::ControlModifier);
    }
}

void TRandomOperator::OpenDevicePage()
{
    if (!m_Station.Form().GetCurrentDevice())
        SelectDevices();
    const Intp::TDevice* device = m_Station.Form().GetCurrentDevice();
    if (!device)
        return;
    auto& tree = Find<Ui::TTreeView>(Find<TModuleFrame>(m_Station.Form()));
    const auto nodes = PageTreeOf(device->GetType());
    QModelIndexList rows = AllRows(tree);
    rows.removeIf([&](const QModelIndex& row) {
        int depth = 0;
        for (QModelIndex above = row.parent(); above.isValid(); above = above.parent())
            ++depth;
        const std::string caption = row.data().toString().toStdString();
        return std::ranges::any_of(nodes, [&](const TPageNode& node) {
            using enum TPageNode::TKind;
            const bool isAvoided = node.Kind == Folder || (node.Kind == Web && !OpensWebPages);
            return isAvoided && node.Depth == depth && node.Caption == caption;
        });
    });
    if (!rows.isEmpty())
        tree.Select(OneOf(rows));
}

void TRandomOperator::OpenTool()
{
    Ui::TTreeView& tree = m_Station.Tree();
    const QModelIndex root = tree.model()->index(0, 0);
    QModelIndexList tools;
    for (int row = 1; row < tree.model()->rowCount(root); ++row) // the first holds the devices
        tools << tree.model()->index(row, 0, root) << AllRows(tree, tree.model()->index(row, 0, root));
    ClickRow(tree, OneOf(tools));
    WorkPage();
}

void TRandomOperator::GiveCommand()
{
    static constexpr std::array commands{"Discovery",   "Discovery Filter", "Login",         "Login all",
                                         "Login all",   "Login all",        "Logout",        "Reboot",
                                         "Refresh",     "Refresh All",      "Clear State",   "Select all devices",
                                         "Load Device", "Save Device",      "Import Device", "System Config"};
    if (Below(10) == 0)
        return Work(Find<QComboBox>(m_Station.Form(), "Sort Devices By"));
    m_Station.Trigger(OneOf(commands));
}

void TRandomOperator::WorkPage()
{
    const QWidget& area = Find<TPageArea>(m_Station.Form());
    for (int touches = 1 + Below(8); touches > 0; --touches)
    {
        QWidgetList controls = area.findChildren<QWidget*>();
        controls.removeIf(std::not_fn(IsUsable));
        if (Below(3) > 0 && std::ranges::any_of(controls, LeadsOn))
            controls.removeIf(std::not_fn(LeadsOn));
        if (!controls.isEmpty())
            Work(*OneOf(controls));
    }
}

void TRandomOperator::Work(QWidget& control)
{
    static constexpr std::array texts{"", "1", "2", "300", "word", "10.20.9.1", "10.20.19.200", "255.255.0.0"};
    if (auto* button = qobject_cast<QAbstractButton*>(&control))
    {
        button->click();
    }
    else if (auto* view = qobject_cast<QAbstractItemView*>(&control))
    {
        if (const int rows = view->model()->rowCount(); rows > 0)
            ClickRow(*view, Below(rows));
    }
    else if (auto* combo = qobject_cast<QComboBox*>(&control))
    {
        QTest::keyClick(combo, Below(2) ? Qt::Key_Up : Qt::Key_Down);
    }
    else
    {
        Type(control, OneOf(texts));
    }
}

void TRandomOperator::DeleteDevice()
{
    Intp::TDeviceList devices = m_Station.Form().GetSelectedDevices();
    if (devices.empty() || Below(2))
        devices = m_Station.Form().GetAllDevices();
    if (!devices.empty())
        Intp::DeleteDevice(OneOf(devices)->GetMac());
}

void TRandomOperator::LetTimePass()
{
    const auto span = Below(4000) * 1ms;
    m_Station.Wire().Skip(span);
    Intp::Timers().Advance(span);
}

void TRandomOperator::Hesitate()
{
    if (Below(4) == 0)
        DeleteDevice();
    if (Below(12) == 0)
        m_Station.Trigger("Discovery");
    LetTimePass();
    RunEvents(2ms);
}

// The settings dialog is only ever cancelled, since it can reach beyond the program folder.
void TRandomOperator::CloseDialog()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    const QPointer dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog)
        return;
    Hesitate();
    if (dynamic_cast<TLoginForm*>(dialog.data()))
    {
        Type(*dialog, "Username", Lab::FactoryUser);
        Type(*dialog, "Password", Below(10) ? Lab::FactoryPassword : "wrong");
        Find<QPushButton>(*dialog, "Login").click();
    }
    else if (dialog)
    {
        dialog->done(dynamic_cast<TFilterForm*>(dialog.data()) ? QDialog::Accepted : QDialog::Rejected);
    }
}

Ui::TAnswer TRandomOperator::Ask(const Ui::TMessage&, const std::vector<Ui::TAnswer>& answers)
{
    Hesitate();
    return Below(2) ? answers.front() : OneOf(answers);
}

std::optional<QString> TRandomOperator::Choose(Ui::TChooser chooser, const Ui::TFileChoice& choice)
{
    Hesitate();
    if (Below(8) == 0)
        return std::nullopt;
    if (chooser == Ui::TChooser::Folder)
        return m_Files.path();
    const QString saved = m_Files.filePath("saved." + choice.DefaultSuffix);
    return chooser == Ui::TChooser::SaveFile || (QFile::exists(saved) && Below(4)) ? saved
                                                                                   : m_Files.filePath("image.bin");
}
