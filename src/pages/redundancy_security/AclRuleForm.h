// The inputs for one rule of an access control list. Only those that go into the rule are shown.
#pragma once

#include "protocol/sessions/AccessControl.h"
#include "ui/AddressEdits.h"

struct TIpMask;

class TAclRuleForm : public QWidget
{
public:
    TAclRuleForm();

    void SetRule(const Intp::TPropertySecurityAclEntry& rule);
    // Nothing while an address or its mask is not valid.
    std::optional<Intp::TPropertySecurityAclEntry> Rule() const;

private:
    // A list of well-known numbers, whose last item "Custom" stands for the number in a spin box.
    struct TNumberChoice
    {
        TNumberChoice(Ui::TChoices known, int minimum, int maximum);

        void SetValue(int value) const;
        int Value() const;
        bool IsCustom() const;

        Ui::TComboBox* List;
        Ui::TSpinBox* Custom;
    };

    // An empty address is 0.0.0.0, which matches any and has no mask.
    struct TSubnetFields
    {
        void SetValue(uint32_t ip, uint32_t mask) const;
        std::optional<TIpMask> Value() const;
        bool IsAny() const;

        Ui::TIpEdit* Address = new Ui::TIpEdit;
        Ui::TIpEdit* Mask = new Ui::TIpEdit;
    };

    const TNumberChoice* PortChoice() const;
    void FollowInputs();

    Ui::TSpinBox* m_GroupId = new Ui::TSpinBox(1, 255);
    Ui::TComboBox* m_Action = new Ui::TComboBox({{1, "Permit"}, {0, "Deny"}});
    Ui::TSpinBox* m_VlanId = new Ui::TSpinBox(0, 4094);
    TNumberChoice m_L3Protocol;
    QLabel* m_L3ProtocolCustomHex = Ui::Label();
    Ui::TComboBox* m_IpFragment = new Ui::TComboBox({{1, "Check"}, {0, "Uncheck"}});
    TSubnetFields m_Source;
    TSubnetFields m_Destination;
    TNumberChoice m_L4Protocol;
    QLabel* m_L4ProtocolCustomHex = Ui::Label();
    TNumberChoice m_TcpPort;
    TNumberChoice m_UdpPort;

    QWidget* m_EtherCustomPanel;
    QWidget* m_EtherIpPanel;
};
