// The pages that map ports, 802.1p priorities and DSCP values to queues or priorities, for the two device generations.
#pragma once

#include "pages/NativePage.h"
#include "pages/switching/CodeTable.h"

// A page of one table, which Apply sends whole.
class TQosTablePage : public TNativePage
{
protected:
    struct TContent
    {
        Ui::TChoices Positions; // those that get a row
        std::vector<int> Codes; // of every position
    };

    using TRead = TContent (*)(const Intp::TDevice& device);
    using TSend = void (*)(const std::vector<int>& codes);

    TQosTablePage(const QString& name, TReadPlan plan, TCodeTable* table, TRead read, TSend send);

private:
    void Fill(const Intp::TDevice* device) final;
    void EventOnApplyClick();

    TCodeTable* m_Table;
    TRead m_Read;
    TSend m_Send;
    size_t m_CodeCount = 0;
};

class TModuleQosPort final : public TQosTablePage
{
public:
    TModuleQosPort();
};

class TModuleQos2Port final : public TQosTablePage
{
public:
    TModuleQos2Port();
};

class TModuleQos2Cos final : public TQosTablePage
{
public:
    TModuleQos2Cos();
};

class TModuleQosTos final : public TQosTablePage
{
public:
    TModuleQosTos();
};

class TModuleQos2Tos final : public TQosTablePage
{
public:
    TModuleQos2Tos();
};

// The first generation sends the priorities' queues together with each port's default priority.
class TModuleQosCos final : public TNativePage
{
public:
    TModuleQosCos();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    TCodeTable* m_CosList;
    TCodeTable* m_PortList;
};
