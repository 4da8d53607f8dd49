#include "tools/wizards/DeviceChooser.h"

#include "tools/wizards/WizardParts.h"
#include "ui/Text.h"

#include <QSplitter>

using namespace Ui;

namespace
{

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
      Label(Transfer::LabelOf(device, Transfer::TFirmwareForm::Plain))
{}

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
    const Transfer::TDeviceLabel& label = Item(mac).Label;
    TRow row{label.Model, MacText(mac.Octets()), label.Ip};
    if (m_ShowsVersions)
        row.Cells.insert(row.Cells.begin() + 1, {label.Kernel, label.Firmware});
    return row.WithKey(mac.Octets());
}

void TDeviceChooser::SetChosenIp(Intp::TMacAddr mac, const QString& ip)
{
    m_Items.at(mac).Label.Ip = ip;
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
