#include "pages/TablePage.h"

#include "ui/Layout.h"

#include <QHeaderView>

TTablePage::TTablePage(const QString& name, TReadPlan plan, const QStringList& titles, TSortDirection direction)
    : TNativePage(name, std::move(plan)), m_List(new Ui::TTable(name, titles))
{
    if (direction == TSortDirection::PerColumn)
        m_List->SortWithColumnDirections();
    else
    {
        m_List->EnableSorting();
        // The order of filling counts as the first column ascending, so the first click on that one reverses it.
        const QSignalBlocker unsorted(m_List->horizontalHeader());
        m_List->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    }
    Ui::Column{m_List}.Fill(this);
}
