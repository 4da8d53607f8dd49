#include "tools/wizards/DeviceChooser.h"

#include "protocol/sessions/Basics.h"
#include "tools/wizards/WizardParts.h"
#include "ui/Text.h"

#include <QSplitter>

using namespace Ui;

namespace
{

QString VersionText(const Intp::TPropertyBasicsSettings& settings, uint16_t version)
{
    return settings.Valid ? QString::asprintf("v%d.%02d", version >> 8, version & 0xFF) : "Invalid";
}

QStringList Titles(bool showsVersions)
{
    if (showsVersions)
        return {"Model", "Kernel Ver.", "Firmware Ver.", "MAC", "IP"};
    return {"Model", "MAC", "IP"};
}

} // namespace

TWizardItemData::TWizardItemData(const Intp::TDevice& device)
    : Mac(device.GetMac()),
      TypeIndex(device.GetTypeIndex()),
      Model(FromDevice(device.GetTypeName())),
      Ip(IpText(device.GetIp()))
{
    const auto& settings = device.GetProperty<Intp::TPropertyBasicsSettings>();
    KernelVersion = VersionText(settings, settings.KernelVersion);
    FirmwareVersion = VersionText(settings, settings.FirmwareVersion);
}

TDeviceChooser::TDeviceChooser(bool showsVersions, TWizardSortState& sortState)
    : m_ShowsVersions(showsVersions),
      m_ToSelect(new TWizardList("Available devices", Titles(showsVersions))),
      m_Selected(new TWizardList("Selected devices", Titles(showsVersions)))
{
    using Wizards::PictureButton;
    m_Select = PictureButton("Select", TPicture::MoveRight, [this] { EventOnSelectClick(); });
    m_SelectAll = PictureButton("Select All", TPicture::MoveAllRight, [this] {
        m_ToSelect->selectAll();
        EventOnSelectClick();
    });
    m_Unselect = PictureButton("Unselect", TPicture::MoveLeft, [this] { EventOnUnselectClick(); });
    m_UnselectAll = PictureButton("Unselect All", TPicture::MoveAllLeft, [this] {
        m_Selected->selectAll();
        EventOnUnselectClick();
    });

    for (TWizardList* list : {m_ToSelect, m_Selected})
    {
        list->EnableMultiSelect();
        list->SortWith(sortState);
        list->OnSelectionChanged = [this] { UpdateButtons(); };
    }

    auto* splitter = new QSplitter;
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(8);
    const Column buttons{Stretch{}, m_Select, m_SelectAll, m_Unselect, m_UnselectAll, Stretch{}};
    splitter->addWidget(Row{m_ToSelect, buttons}.ToWidget());
    splitter->addWidget(m_Selected);
    splitter->setSizes({1070, 1000}); // a proportion: the left half also holds the buttons
    Column{splitter}.FillFlush(this);
    UpdateButtons();
}

void TDeviceChooser::Offer(const Intp::TDeviceList& devices)
{
    m_Selected->Clear();
    m_ToSelect->Clear();
    m_Items.clear();
    TRows rows;
    for (const Intp::TDevice* device : devices)
    {
        m_Items.emplace(device->GetMac(), *device);
        rows.push_back(RowOf(device->GetMac()));
    }
    m_ToSelect->SetRows(std::move(rows));
    UpdateButtons();
}

TRow TDeviceChooser::RowOf(Intp::TMacAddr mac) const
{
    const TWizardItemData& item = Item(mac);
    TRow row{item.Model, MacText(mac.Octets()), item.Ip};
    if (m_ShowsVersions)
        row.Cells.insert(row.Cells.begin() + 1, {item.KernelVersion, item.FirmwareVersion});
    return row.WithKey(mac.Octets());
}

void TDeviceChooser::SetChosenIp(Intp::TMacAddr mac, const QString& ip)
{
    m_Items.at(mac).Ip = ip;
    m_Selected->SetTextOf(mac, m_Selected->model()->columnCount() - 1, ip);
}

void TDeviceChooser::EventOnSelectClick()
{
    MoveItems(Admit(m_ToSelect->HighlightedMacs()), *m_ToSelect, *m_Selected);
}

void TDeviceChooser::EventOnUnselectClick()
{
    MoveItems(m_Selected->HighlightedMacs(), *m_Selected, *m_ToSelect);
}

void TDeviceChooser::MoveItems(const TMacList& macs, TWizardList& from, TWizardList& to)
{
    if (macs.empty())
        return;
    from.MoveItems(macs, to);
    UpdateButtons();
    OnChosenChanged();
}

void TDeviceChooser::UpdateButtons()
{
    m_Select->setEnabled(m_ToSelect->selectionModel()->hasSelection());
    m_SelectAll->setEnabled(m_ToSelect->RowCount() > 0);
    m_Unselect->setEnabled(m_Selected->selectionModel()->hasSelection());
    m_UnselectAll->setEnabled(HasChosen());
}
