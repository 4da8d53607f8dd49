#include "app/filter/FilterForm.h"

#include "app/files/ConfigPrompts.h"
#include "ui/Layout.h"
#include "ui/Messages.h"
#include "ui/Text.h"

#include <QHeaderView>
#include <QLayout>
#include <QShowEvent>
#include <QStyle>
#include <QTableView>

#include <numeric>

using namespace Ui;
using Filter::HostAddressOrZero;
using Filter::TMethod;

namespace
{

constexpr char ProposedFile[] = "Config.xml";
constexpr std::uint32_t MostAddressesUnasked = 64;
constexpr std::uint32_t MostAddressesInRange = 65536;
constexpr qsizetype MostDestinationsListed = 20;

TChoices SubnetChoices(const TIpMaskList& subnets)
{
    QStringList texts;
    for (const TIpMask& subnet : subnets)
        texts << (subnet == TIpMask{} ? "本機端全部子網域" : IpText(subnet.Ip) + "/" + IpText(subnet.Mask));
    return texts;
}

// One box for the whole file, which may hold as many destinations as a range adds: the first of them, and the count
// when some are left out.
QString LoadedDestinations(const QStringList& destinations)
{
    if (destinations.size() <= MostDestinationsListed)
        return destinations.join('\n');
    return QStringList(destinations.first(MostDestinationsListed)).join('\n') +
           QString("\n… 共 %1 筆").arg(destinations.size());
}

// When left, the field shows the address as it was understood.
QLineEdit* AddressEdit()
{
    auto* edit = new QLineEdit;
    QObject::connect(edit, &QLineEdit::editingFinished,
                     [edit] { edit->setText(IpText(HostAddressOrZero(edit->text()))); });
    return edit;
}

// A panel that lines up with the caption of the radio button above it.
QWidget* Indented(const TItem& content)
{
    QWidget* panel = content.ToWidget();
    const int indent = panel->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                       panel->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    panel->setContentsMargins(indent, 0, 0, 0);
    return panel;
}

} // namespace

TFilterForm::TFilterForm(Filter::TDiscoveryFilter& filter, QWidget* parent) : QDialog(parent), m_Filter(filter)
{
    m_Subnet = RadioButton("本機端網域", [this] { ChooseMethod(TMethod::LocalSubnet); });
    m_SubnetPanel = CreateSubnetPanel();
    m_RemoteCustom = RadioButton("遠端網域", [this] { ChooseMethod(TMethod::RemoteHosts); });
    m_RemotePanel = CreateRemotePanel();
    QPushButton* ok = Button("確認", TPicture::Accept, [this] { EventOnOkClick(); });

    setWindowTitle("過濾搜尋設定");
    Column{
        m_Subnet,
        m_SubnetPanel,
        m_RemoteCustom,
        Growing(m_RemotePanel),
        Row{Button("儲存", TPicture::Save, [this] { EventOnSaveClick(); }),
            Button("載入", TPicture::Open, [this] { EventOnLoadClick(); }), Stretch{},
            Button("取消", TPicture::Cancel, [this] { reject(); }), ok},
    }
        .Fill(this);
    ok->setDefault(true);
}

QWidget* TFilterForm::CreateSubnetPanel()
{
    m_SubnetCombo = new TComboBox({}, [this] { m_Draft.SelectSubnet(m_SubnetCombo->Code()); });
    return Indented(Row{"位址:", Wide(m_SubnetCombo)});
}

QWidget* TFilterForm::CreateRemotePanel()
{
    m_RemoteIp = AddressEdit();
    m_RemoteIpEnd = AddressEdit();
    connect(m_RemoteIp, &QLineEdit::textChanged, this, [this] { EventOnRemoteIpChange(); });
    QPushButton* add = Named("Add", Button({}, TPicture::Add, [this] { EventOnRemoteAddClick(); }));
    QPushButton* addRange = Named("Add range", Button({}, TPicture::Add, [this] { EventOnRemoteAddRangeClick(); }));

    Filter::TRemoteHostList* hosts = &m_Draft.RemoteHosts();
    m_RemoteList = Named("目標位址", new QTableView);
    m_RemoteList->setModel(hosts);
    m_RemoteList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_RemoteList->setTabKeyNavigation(false);
    m_RemoteList->sortByColumn(0, Qt::AscendingOrder);
    m_RemoteList->setSortingEnabled(true);
    m_RemoteList->verticalHeader()->hide();
    m_RemoteList->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    m_RemoteList->horizontalHeader()->setStretchLastSection(true);
    m_RemoteList->horizontalHeader()->setHighlightSections(false);
    m_RemoteList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_RemoteClear = Button("清除", TPicture::Clear, [hosts] { hosts->Clear(); });
    m_RemoteDelete = Button("刪除", TPicture::Delete,
                            [this, hosts] { hosts->Remove(m_RemoteList->selectionModel()->selectedIndexes()); });
    connect(hosts, &QAbstractItemModel::modelReset, this, [this] { EnableListButtons(); });
    connect(m_RemoteList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { EnableListButtons(); });

    return Indented(Column{
        Form{{"遠端IP位址:   ", Row{Wide(m_RemoteIp), add}}, {"指定範圍:   ", Row{Wide(m_RemoteIpEnd), addRange}}},
        Growing(m_RemoteList),
        Buttons{m_RemoteClear, m_RemoteDelete},
    });
}

void TFilterForm::showEvent(QShowEvent* event)
{
    // A spontaneous event only means that the window came back from being minimised.
    if (!event->spontaneous())
    {
        m_Filter.SettleSubnet();
        m_Draft.Open(*m_Filter.GetSettings());
        m_SubnetCombo->SetChoices(SubnetChoices(m_Filter.GetSettings()->Subnets));
        ShowDraft();
    }
    QDialog::showEvent(event);
}

void TFilterForm::ChooseMethod(TMethod method)
{
    m_Draft.SetMethod(method);
    ShowDraft();
}

void TFilterForm::ShowDraft()
{
    // Under the two methods that only a file can choose, neither button is checked.
    const auto showMethod = [this](TMethod method, QRadioButton* button, QWidget* panel) {
        button->setAutoExclusive(false);
        button->setChecked(m_Draft.Method() == method);
        button->setAutoExclusive(true);
        panel->setEnabled(m_Draft.Method() == method);
    };
    showMethod(TMethod::LocalSubnet, m_Subnet, m_SubnetPanel);
    showMethod(TMethod::RemoteHosts, m_RemoteCustom, m_RemotePanel);
    m_SubnetCombo->SetCode(m_Draft.SubnetIndex());
    EnableListButtons();
}

void TFilterForm::EnableListButtons()
{
    m_RemoteClear->setEnabled(!m_Draft.RemoteHosts().Addresses().empty());
    m_RemoteDelete->setEnabled(m_RemoteList->selectionModel()->hasSelection());
}

// Suggests as the end of the range the start with its trailing zero bits set.
void TFilterForm::EventOnRemoteIpChange()
{
    const std::uint32_t start = HostAddressOrZero(m_RemoteIp->text());
    m_RemoteIpEnd->setText(IpText(start | (start - 1)));
}

void TFilterForm::EventOnRemoteAddClick()
{
    if (const std::uint32_t address = HostAddressOrZero(m_RemoteIp->text()))
        m_Draft.RemoteHosts().Add({address});
    else
        ShowError("不正確的IP格式!");
}

void TFilterForm::EventOnRemoteAddRangeClick()
{
    const std::uint32_t start = HostAddressOrZero(m_RemoteIp->text());
    const std::uint32_t end = HostAddressOrZero(m_RemoteIpEnd->text());
    const std::uint32_t count = end - start + 1;
    if (start == 0 || end < start || count > MostAddressesInRange)
    {
        ShowError("不正確的IP範圍!");
        return;
    }
    if (count > MostAddressesUnasked &&
        !AskOkCancel("已指定超過64筆以上的搜尋內容，將會造成系統效能下降，確定是否繼續執行?"))
        return;

    std::vector<std::uint32_t> addresses(count);
    std::iota(addresses.begin(), addresses.end(), start);
    m_Draft.RemoteHosts().Add(addresses);
}

void TFilterForm::EventOnSaveClick()
{
    const auto path = ChooseConfigToSave(ProposedFile);
    if (path && !Filter::WriteFilterFile(*path, m_Draft.ToFile()))
        ReportConfigNotSaved();
}

void TFilterForm::EventOnLoadClick()
{
    const auto path = ChooseConfigToOpen(ProposedFile);
    if (!path)
        return;
    const auto file = Filter::ReadFilterFile(*path);
    if (!file)
    {
        ReportConfigNotLoaded();
        return;
    }
    m_Draft.Load(*file);
    ShowDraft();
    if (file->Destinations && !file->Destinations->isEmpty())
        ShowMessage(LoadedDestinations(*file->Destinations));
}

void TFilterForm::EventOnOkClick()
{
    m_Filter.Commit(m_Draft.Result());
    accept();
}
