#include "pages/redundancy_security/AgentControls.h"

#include "netutil/Address.h"

#include <QFocusEvent>
#include <QHeaderView>

#include <map>

bool TServerIpEdit::IsValid() const
{
    return IsValidIp(Address());
}

void TServerIpEdit::focusOutEvent(QFocusEvent* event)
{
    const bool comesBack = event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason;
    if (!comesBack && Bytes() != IpToText(Address()))
        SetIp(Address());
    TIpEdit::focusOutEvent(event);
}

void SortWithColumnDirections(Ui::TTable& table)
{
    table.EnableSorting();
    QObject::connect(table.horizontalHeader(), &QHeaderView::sectionClicked, &table,
                     [&table, clicks = std::map<int, int>()](int column) mutable {
                         const bool ascending = clicks[column]++ % 2 == 0;
                         table.sortByColumn(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
                     });
}
