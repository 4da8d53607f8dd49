#include "pages/redundancy_security/WarningPages.h"

#include "pages/PortLayout.h"
#include "protocol/TypeWord.h"
#include "protocol/sessions/Ports.h"
#include "protocol/sessions/Warnings.h"
#include "ui/Layout.h"
#include "ui/Messages.h"
#include "ui/Text.h"

#include <QPlainTextEdit>

using namespace Intp;
using namespace Ui;

// Fault alarm

namespace
{

TChoices PowerInputs(bool three)
{
    TChoices inputs{"Power 1 Failure", "Power 2 Failure"};
    if (three)
        inputs.emplace_back(2, "Power 3 Failure");
    return inputs;
}

} // namespace

TModuleWarningFault::TModuleWarningFault()
    : TNativePage("Fault Alarm", TReadPlan::Of<TSessionPortNameGet, TSessionWarningFaultGet>())
{
    Column{Group{"&System Failure:", m_SysList}, Group{"&Port Link Down/Broken:", m_PortList}, Stretch{},
           Buttons{m_Apply}}
        .Fill(this);
    m_SysList->SetPorts(PowerInputs(true));
}

void TModuleWarningFault::Fill(const TDevice* device)
{
    const TFaultAlarms alarms = RecordOr<TPropertyWarningFault>(device);
    if (device)
    {
        m_SysList->SetPorts(PowerInputs(HasThreePowerInputs(device->GetType())));
        m_SysList->SetMask(alarms.SystemMask);
    }
    m_PortList->SetPorts(TPortLayout::NamedOrNumbered(device).Maskable().RowChoices());
    m_PortList->SetMask(alarms.PortMask.Bits());
}

void TModuleWarningFault::EventOnApplyClick()
{
    ApplySelected<TSessionWarningFaultSet>({m_SysList->Mask(), TPortMask(m_PortList->Mask())});
}

// E-mail

TModuleWarningSmtp::TModuleWarningSmtp()
    : TNativePage("SMTP Settings", TReadPlan::Of<TSessionWarningSmtpGet>()), m_Recipients(new QPlainTextEdit)
{
    m_Recipients->setTabChangesFocus(true);
    m_Recipients->setLineWrapMode(QPlainTextEdit::NoWrap);
    Column{
        Form{{"&Mode:", m_Mode},
             {"Server &IP Address:", m_Address},
             {"Sender &E-mail:", m_Sender},
             {"&Subject:", m_Subject},
             {"&Account:", m_Account},
             {"&Password:", m_Password},
             {"&Confirm Password:", m_Confirm},
             {"&Recipients' E-mail:", Column{m_Recipients, m_RecipientsHint}}},
        Buttons{m_Apply},
    }
        .Fill(this);

    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textChanged, this, &TModuleWarningSmtp::UpdateControls);
    connect(m_Recipients, &QPlainTextEdit::textChanged, this, &TModuleWarningSmtp::UpdateControls);
}

void TModuleWarningSmtp::Fill(const TDevice* device)
{
    const TSmtpSettings settings = RecordOr<TPropertyWarningSmtp>(device);
    m_RecipientCount = device ? device->GetModel().SmtpRecipientNum : 0;
    m_RecipientsAsRead = settings.Recipients;
    std::erase(m_RecipientsAsRead, "");

    m_Mode->SetCode(settings.Enable);
    m_Address->SetIp(settings.ServerIp);
    m_Sender->SetBytes(settings.Sender);
    m_Subject->SetBytes(settings.Subject);
    m_Account->SetBytes(settings.Account);
    m_Password->SetBytes({});
    QStringList lines;
    for (const std::string& recipient : m_RecipientsAsRead)
        lines << FromDevice(recipient);
    m_Recipients->setPlainText(lines.join('\n'));
    UpdateControls();
}

void TModuleWarningSmtp::OnLeave()
{
    m_Recipients->clear();
}

void TModuleWarningSmtp::UpdateControls()
{
    const bool enabled = m_Mode->Code() == 1;
    for (QWidget* field :
         std::initializer_list<QWidget*>{m_Address, m_Sender, m_Subject, m_Account, m_Recipients, m_RecipientsHint})
        field->setEnabled(enabled);
    for (QWidget* field : {m_Password, m_Confirm})
        field->setEnabled(enabled && !m_Account->text().isEmpty());
    m_Apply->setEnabled(!enabled || IsComplete());
}

bool TModuleWarningSmtp::IsComplete() const
{
    const bool hasPassword = !m_Password->text().isEmpty() && m_Password->text() == m_Confirm->text();
    const size_t recipients = TypedRecipients().size();
    return m_Address->IsValid() && !m_Sender->text().isEmpty() && !m_Subject->text().isEmpty() &&
           (m_Account->text().isEmpty() || hasPassword) && recipients >= 1 && recipients <= m_RecipientCount;
}

std::vector<std::string> TModuleWarningSmtp::TypedRecipients() const
{
    QStringList lines = m_Recipients->toPlainText().split('\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    std::vector<std::string> recipients;
    for (const QString& line : lines)
    {
        const auto read = std::ranges::find(m_RecipientsAsRead, line, FromDevice);
        recipients.push_back(read != m_RecipientsAsRead.end() ? *read : ToDevice(line));
    }
    return recipients;
}

void TModuleWarningSmtp::EventOnApplyClick()
{
    std::vector<std::string> recipients = TypedRecipients();
    if (std::ranges::any_of(recipients, [](const std::string& line) { return line.size() > TSmtpSettings::TextSize; }))
        return ShowMessage("E-mail address too long!");
    if (recipients.size() > m_RecipientCount)
        return ShowMessage(QString("The device takes at most %1 recipients.").arg(m_RecipientCount));

    recipients.resize(m_RecipientCount);
    ApplySelected<TSessionWarningSmtpSet>({.Enable = m_Mode->Code() == 1,
                                           .ServerIp = m_Address->Address(),
                                           .Sender = m_Sender->Bytes(),
                                           .Subject = m_Subject->Bytes(),
                                           .Account = m_Account->Bytes(),
                                           .Password = m_Password->Bytes(),
                                           .Recipients = std::move(recipients)});
}

// Syslog

TModuleWarningSyslog::TModuleWarningSyslog() : TNativePage("Syslog Settings", TReadPlan::Of<TSessionWarningSyslogGet>())
{
    Column{Form{{"&Mode:", m_Mode}, {"Server IP &Address:", m_Address}}, Stretch{}, Buttons{m_Apply}}.Fill(this);
    connect(m_Address, &QLineEdit::textChanged, this, &TModuleWarningSyslog::UpdateControls);
}

void TModuleWarningSyslog::Fill(const TDevice* device)
{
    const TWarningSyslogSettings settings = RecordOr<TPropertyWarningSyslog>(device);
    TChoices modes{"Disable", "Client Only", "Server Only", "Both"};
    if (modes.IndexOf(settings.Mode) < 0)
        modes.emplace_back(settings.Mode, QString::number(settings.Mode));
    m_Mode->SetChoices(modes);
    m_Mode->SetCode(settings.Mode);
    m_Address->SetIp(settings.ServerIp);
    UpdateControls();
}

void TModuleWarningSyslog::UpdateControls()
{
    const bool usesServer = m_Mode->Code() >= TWarningSyslogSettings::ServerOnly;
    m_Address->setEnabled(usesServer);
    m_Apply->setEnabled(!usesServer || m_Address->IsValid());
}

void TModuleWarningSyslog::EventOnApplyClick()
{
    ApplySelected<TSessionWarningSyslogSet>({m_Mode->Code(), m_Address->Address()});
}
