// The boxes beside a fixed panel. Each shows what is known of a device, and nothing when given none.
#pragma once

#include "protocol/Device.h"

#include <QGroupBox>

#include <map>

class QCheckBox;
class QLabel;
class QRadioButton;
class QToolButton;

namespace Banners
{

class TStatusLamp : public QWidget
{
public:
    enum class TState
    {
        Unknown,
        Good,
        Error,
    };

    explicit TStatusLamp(const QString& name);

    void SetState(TState state);

private:
    void paintEvent(QPaintEvent* event) override;

    TState m_State = TState::Unknown;
};

class TStatusBox : public QGroupBox
{
public:
    TStatusBox();

    void UpdateStatus(const Intp::TDevice* device);

private:
    TStatusLamp* m_StatusOnline = new TStatusLamp("Online/Offline");
    TStatusLamp* m_StatusQuery = new TStatusLamp("Query Failure");
    TStatusLamp* m_StatusIp = new TStatusLamp("IP different");
    TStatusLamp* m_StatusFault = new TStatusLamp("Device Fault");
};

class TSyslogBox : public QGroupBox
{
public:
    TSyslogBox();

    void UpdateSyslog(const Intp::TDevice* device);

private:
    void EventOnOpenLogClick();

    QLabel* m_LogNum;
    QLabel* m_LogUnread;
    QLabel* m_LogLDate;
    QLabel* m_LogLTime;
    QToolButton* m_OpenLog;
};

struct TRedundancyChoice
{
    int Type;
    const char* Caption;
};

// For display only: the operator cannot choose here.
class TRedundancyBox : public QGroupBox
{
public:
    TRedundancyBox(const std::vector<TRedundancyChoice>& choices, bool showsHardwareMode);

    void UpdateRedundancy(const Intp::TDevice* device);

private:
    QCheckBox* m_Hardware = nullptr;
    std::map<int, QRadioButton*> m_Radios;
};

} // namespace Banners
