// The "System Config" dialog, which edits the program-wide options.
#pragma once

#include "app/settings/Settings.h"
#include "ui/Controls.h"

#include <QDialog>

// Each showing starts from the live settings, and only "Apply" changes and saves them.
class TAutoLogoutForm : public QDialog
{
public:
    // onApplied runs once the settings hold the new values, for whatever has to follow them at once.
    TAutoLogoutForm(TSettings& settings, Ui::THandler onApplied, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct TOption
    {
        QCheckBox* Box;
        bool* Value;
    };

    QCheckBox* AddOption(const QString& caption, bool& value);
    void EventOnApplyClick();

    TSettings& m_Settings;
    Ui::THandler m_OnApplied;
    Ui::TSpinBox* m_Interval;
    QLineEdit* m_Intp;
    std::vector<TOption> m_Options;
};
