#include "pages/switching/ModulePortAlias.h"

#include "pages/PortLayout.h"
#include "protocol/sessions/Ports.h"
#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;

namespace
{

constexpr int AliasColumn = 1;

} // namespace

TModulePortAlias::TModulePortAlias() : TNativePage("Port Alias", TReadPlan::Of<TSessionPortAliasGet>())
{
    m_Table = new TEditTable(
        "Ports", {TColumn::Fixed("Port No."), TColumn::Text("Port Alias", "Port Alias:", TPortAlias::TextSize)});
    Column{m_Table, Buttons{ApplyButton([this] { EventOnApplyClick(); })}}.Fill(this);
}

void TModulePortAlias::Fill(const TDevice* device)
{
    std::vector<TValues> rows;
    for (const std::string& alias : RecordOr<TPropertyPortAlias>(device).Aliases)
        rows.push_back({PortCaption(static_cast<int>(rows.size())), alias});
    m_Table->SetRows(std::move(rows));
}

void TModulePortAlias::EventOnApplyClick()
{
    for (int port = m_Table->RowCount() - 1; port >= 0; --port)
        ApplySelected<TSessionPortAliasSet>({.Port = port, .Alias = m_Table->Bytes(port, AliasColumn)});
}
