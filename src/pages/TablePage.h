// A page that is nothing but a read-only table, which a click on a header sorts.
#pragma once

#include "pages/NativePage.h"
#include "ui/Table.h"

class TTablePage : public TNativePage
{
protected:
    enum class TSortDirection
    {
        PerColumn,
        // A click on another column starts ascending again.
        Shared,
    };

    TTablePage(const QString& name, TReadPlan plan, const QStringList& titles,
               TSortDirection direction = TSortDirection::PerColumn);

    virtual Ui::TRows ReadRows(const Intp::TDevice& device) = 0;

    Ui::TTable* m_List;

private:
    void Fill(const Intp::TDevice* device) final { m_List->SetRows(device ? ReadRows(*device) : Ui::TRows()); }
    void OnLeave() final { m_List->Clear(); }
};
