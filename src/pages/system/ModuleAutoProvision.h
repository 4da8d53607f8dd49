// The "Auto Provision" page: whether devices fetch a configuration and a firmware image from TFTP servers by
// themselves.
#pragma once

#include "pages/NativePage.h"
#include "ui/AddressEdits.h"

class TModuleAutoProvision final : public TNativePage
{
public:
    TModuleAutoProvision();

private:
    // The controls for one of the two files.
    struct TSource
    {
        explicit TSource(const QString& question);
        void Show(bool enabled, std::optional<uint32_t> server, std::string_view file) const;
        uint32_t ServerIp() const;
        bool IsComplete() const;

        QCheckBox* Enabled;
        Ui::TIpEdit* Server;
        Ui::TTextEdit* File;
    };

    void Fill(const Intp::TDevice* device) override;
    void UpdateControls();
    void EventOnApplyClick();

    const TSource m_Config{"Auto Install &Configuration file from TFTP server?"};
    const TSource m_Firmware{"Auto Install &Firmware image file from TFTP server?"};
    QPushButton* m_Apply = ApplyButton([this] { EventOnApplyClick(); });
};
