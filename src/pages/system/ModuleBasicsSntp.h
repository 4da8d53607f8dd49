// The "Time (SNTP)" page: the time server, the zone and daylight saving, and the device's running clock.
#pragma once

#include "pages/NativePage.h"
#include "pages/system/DeviceTime.h"
#include "ui/AddressEdits.h"

#include <QDateTimeEdit>

class TModuleBasicsSntp final : public TNativePage
{
public:
    TModuleBasicsSntp();

private:
    void Fill(const Intp::TDevice* device) override;
    uint32_t Server() const;
    void UpdateControls();
    void EventOnTimer();
    void EventOnApplyClick();

    Ui::TComboBox* m_Sntp = new Ui::TComboBox({"Disable", "Enable"}, [this] { UpdateControls(); });
    Ui::TComboBox* m_Timezone = new Ui::TComboBox(TimeZoneNames());
    Ui::TIpEdit* m_Address = new Ui::TIpEdit;
    QLabel* m_Current = Ui::Label();
    Ui::TComboBox* m_Daylight = new Ui::TComboBox({"Disable", "Enable"}, [this] { UpdateControls(); });
    QDateTimeEdit* m_Begin = new QDateTimeEdit;
    QDateTimeEdit* m_End = new QDateTimeEdit;
    Ui::TSpinBox* m_Offset = new Ui::TSpinBox(INT32_MIN, INT32_MAX, 0);
    QPushButton* m_Apply = ApplyButton([this] { EventOnApplyClick(); });

    // The clock, in the seconds of the device that was shown last.
    TDeviceEpoch m_Epoch;
    int64_t m_TimeAsRead = 0;
    Intp::TDuration m_ReadAt{};
    // Moments just after the device has changed to or from daylight saving time, at which it is read again.
    std::vector<int64_t> m_ClockChanges;
    Intp::TTimer m_Timer{[this] { EventOnTimer(); }};
};
