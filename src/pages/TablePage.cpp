#include "pages/TablePage.h"

#include "ui/Layout.h"

TTablePage::TTablePage(const QString& name, TReadPlan plan, const QStringList& titles)
    : TNativePage(name, std::move(plan)), m_List(new Ui::TTable(name, titles))
{
    m_List->EnableSorting();
    Ui::Column{m_List}.Fill(this);
}
