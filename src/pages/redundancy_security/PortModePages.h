// The two pages that give each port one mode out of a list: for 802.1X and for the IP guard.
#pragma once

#include "pages/NativePage.h"
#include "ui/EditTable.h"

class TPortModePage : public TNativePage
{
protected:
    TPortModePage(const QString& name, TReadPlan plan, const Ui::TColumn& mode);

    // Both have one mode for each of the model's ports. A port without a mode or without a row has mode 0.
    void ShowModes(const Intp::TDevice* device, std::vector<int> modes);
    virtual void Send(const std::vector<int>& modes) = 0;

    QPushButton* m_Apply = ApplyButton([this] { EventOnApplyClick(); });

private:
    void EventOnApplyClick();

    Ui::TEditTable* m_Table;
    int m_PortCount = 0;
};

class TModuleSecurity8021xPort final : public TPortModePage
{
public:
    TModuleSecurity8021xPort();

private:
    void Fill(const Intp::TDevice* device) override;
    void Send(const std::vector<int>& modes) override;
};

class TModuleIPGuardPortCofig final : public TPortModePage
{
public:
    TModuleIPGuardPortCofig();

private:
    void Fill(const Intp::TDevice* device) override;
    void Send(const std::vector<int>& modes) override;
};
