// The two pages that set the ports under MSTP: in the common tree, and in one instance.
#pragma once

#include "pages/NativePage.h"

class TSpanningTreePorts;

class TMstpPortPage : public TNativePage
{
protected:
    enum class TScope
    {
        CommonTree,
        Instance
    };

    explicit TMstpPortPage(TScope scope);

private:
    void Fill(const Intp::TDevice* device) override;
    // Each tells whether the rows are the device's own values rather than defaults.
    bool ShowCommonTree(const Intp::TDevice* device);
    bool ShowInstance(const Intp::TDevice* device);
    bool IsWritable() const;
    void EventOnInstanceChange();
    void EventOnApplyClick();

    const TScope m_Scope;
    Ui::TComboBox* m_Instance = nullptr; // only on the page of an instance
    TSpanningTreePorts* m_Ports;
    QPushButton* m_Apply = ApplyButton([this] { EventOnApplyClick(); });
};

struct TModuleMSTPPort final : TMstpPortPage
{
    TModuleMSTPPort() : TMstpPortPage(TScope::CommonTree) {}
};

struct TModuleMSTPXstPort final : TMstpPortPage
{
    TModuleMSTPXstPort() : TMstpPortPage(TScope::Instance) {}
};
