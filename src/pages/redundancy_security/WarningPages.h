// The pages of the three ways in which a device warns: its fault alarm, e-mail and syslog.
#pragma once

#include "pages/NativePage.h"
#include "pages/redundancy_security/AgentControls.h"
#include "ui/PortChecks.h"

class QPlainTextEdit;

class TModuleWarningFault final : public TNativePage
{
public:
    TModuleWarningFault();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    Ui::TPortChecks* m_SysList = new Ui::TPortChecks("Power inputs");
    Ui::TPortChecks* m_PortList = new Ui::TPortChecks("Ports");
    QPushButton* m_Apply = ApplyButton([this] { EventOnApplyClick(); });
};

class TModuleWarningSmtp final : public TNativePage
{
public:
    TModuleWarningSmtp();

private:
    static constexpr int LoginLimit = 15;

    void Fill(const Intp::TDevice* device) override;
    void OnLeave() override;
    void UpdateControls();
    bool IsComplete() const;
    std::vector<std::string> TypedRecipients() const;
    void EventOnApplyClick();

    Ui::TComboBox* m_Mode = new Ui::TComboBox({"Disable", "Enable"}, [this] { UpdateControls(); });
    TServerIpEdit* m_Address = new TServerIpEdit;
    Ui::TTextEdit* m_Sender = new Ui::TTextEdit(NoTypingLimit);
    Ui::TTextEdit* m_Subject = new Ui::TTextEdit(NoTypingLimit);
    Ui::TTextEdit* m_Account = new Ui::TTextEdit(LoginLimit);
    Ui::TTextEdit* m_Password = new Ui::TPasswordEdit(LoginLimit);
    Ui::TTextEdit* m_Confirm = new Ui::TPasswordEdit(LoginLimit);
    QPlainTextEdit* m_Recipients;
    QLabel* m_RecipientsHint = Ui::Label("(one line per recipient)");
    QPushButton* m_Apply = ApplyButton([this] { EventOnApplyClick(); });

    size_t m_RecipientCount = 0;
    // A line that was not edited goes back byte for byte.
    std::vector<std::string> m_RecipientsAsRead;
};

class TModuleWarningSyslog final : public TNativePage
{
public:
    TModuleWarningSyslog();

private:
    void Fill(const Intp::TDevice* device) override;
    void UpdateControls();
    void EventOnApplyClick();

    Ui::TComboBox* m_Mode = new Ui::TComboBox({}, [this] { UpdateControls(); });
    TServerIpEdit* m_Address = new TServerIpEdit;
    QPushButton* m_Apply = ApplyButton([this] { EventOnApplyClick(); });
};
