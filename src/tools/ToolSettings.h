// The stored settings that the status monitor, the syslog page and the configuration scan read and change.
#pragma once

#include <QString>
#include <QTime>

struct TStatusSettings
{
    int Period = 5;   // seconds between polls, at least 1
    int Timeout = 10; // seconds, at least 1
    bool BeepAlarm = false;
    bool UseSoundFile = true;
    QString SoundFile = "beep.wav";
};

struct TSyslogSettings
{
    static constexpr int MinThreshold = 100;
    static constexpr int MaxThreshold = 60000;

    bool ServerEnabled = false; // "Syslog Server" of the "System Config" dialog
    bool AutoSave = true;
    int Threshold = 1000; // entries per archive file
};

struct TScanSettings
{
    bool AutoScan = false;
    bool EveryHour = false; // else every day, at DailyTime
    QTime DailyTime{23, 0};
    QString SourceFolder;
};
