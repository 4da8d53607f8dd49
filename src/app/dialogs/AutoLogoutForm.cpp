#include "app/dialogs/AutoLogoutForm.h"

#include "ui/Layout.h"
#include "ui/Messages.h"

#include <QLayout>
#include <QShowEvent>

using namespace Ui;

TAutoLogoutForm::TAutoLogoutForm(TSettings& settings, THandler onApplied, QWidget* parent)
    : QDialog(parent),
      m_Settings(settings),
      m_OnApplied(std::move(onApplied)),
      m_Interval(new TSpinBox(TSettings::MinAutoLogoutTime, TSettings::MaxAutoLogoutTime)),
      m_Intp(new QLineEdit)
{
    m_Interval->setSingleStep(10);
    m_Intp->setFixedWidth(m_Interval->sizeHint().width());
    QPushButton* apply = Button("Apply", TPicture::Accept, [this] { EventOnApplyClick(); });

    setWindowTitle("System Config");
    Column{
        Form{{"Auto Logout time:", Row{m_Interval, "sec"}}, {"UDP Port:", m_Intp}},
        AddOption("Syslog Server", settings.Syslog.ServerEnabled),
        AddOption("Load default device when start ", settings.StartLoad),
        AddOption("Start minimize to system tray", settings.StartMinimized),
        AddOption("Run at Windows startup", settings.RunAtStartup),
        AddOption("Discover new devices without clearing device list", settings.KeepDevicesOnDiscovery),
        AddOption("State Banner", settings.Pages.StateBannerEnabled),
        Buttons{apply},
    }
        .Fill(this);
    apply->setDefault(true);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QCheckBox* TAutoLogoutForm::AddOption(const QString& caption, bool& value)
{
    m_Options.push_back({CheckBox(caption), &value});
    return m_Options.back().Box;
}

void TAutoLogoutForm::showEvent(QShowEvent* event)
{
    // A spontaneous event only means that the window came back from being minimised.
    if (!event->spontaneous())
    {
        m_Interval->SetValue(m_Settings.AutoLogoutTime);
        m_Intp->setText(QString::number(m_Settings.Port));
        for (const TOption& option : m_Options)
            option.Box->setChecked(*option.Value);
    }
    QDialog::showEvent(event);
}

void TAutoLogoutForm::EventOnApplyClick()
{
    const int port = m_Intp->text().toInt();
    if (port < TSettings::MinPort || port > TSettings::MaxPort)
    {
        m_Intp->setFocus();
        m_Intp->selectAll();
        ShowError("UDP Port must be a number from 1 to 65535.");
        return;
    }

    const bool restartNeeded = std::exchange(m_Settings.Port, port) != port;
    m_Interval->interpretText();
    m_Settings.AutoLogoutTime = m_Interval->value();
    for (const TOption& option : m_Options)
        *option.Value = option.Box->isChecked();

    // Closed first, so that the boxes below belong to a window that stays.
    accept();
    m_OnApplied();
    if (SaveSettings(m_Settings) && restartNeeded)
        ShowMessage("You must restart utility to apply these changes");
}
