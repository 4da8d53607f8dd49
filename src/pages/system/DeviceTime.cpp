#include "pages/system/DeviceTime.h"

#include "protocol/TypeWord.h"

namespace
{

constexpr int64_t SecondsTo2004 = 1072915200;

} // namespace

TDeviceEpoch::TDeviceEpoch(int type) : m_Start(Intp::IsSecondGeneration(type) ? SecondsTo2004 : 0) {}

QDateTime TDeviceEpoch::ToMoment(int64_t seconds) const
{
    return QDateTime::fromSecsSinceEpoch(m_Start + seconds, Qt::UTC);
}

uint32_t TDeviceEpoch::ToSeconds(const QDateTime& moment) const
{
    return uint32_t(std::clamp<int64_t>(moment.toSecsSinceEpoch() - m_Start, 0, UINT32_MAX));
}

QStringList TimeZoneNames()
{
    return {
        "(GMT-12:00)Eniwetok, Kwajalein",
        "(GMT-11:00)Midway Island, Samoa",
        "(GMT-10:00)Hawaii",
        "(GMT-09:00)Alaska",
        "(GMT-08:00)Pacific Time (US &amp; Canada), Tijuana",
        "(GMT-07:00)Arizona",
        "(GMT-07:00)Mountain Time (US &amp; Canada)",
        "(GMT-06:00)Central Time (US &amp; Canada)",
        "(GMT-06:00)Mexico City, Tegucigalpa",
        "(GMT-06:00)Saskatchewan",
        "(GMT-05:00)Bogota, Lima, Quito",
        "(GMT-05:00)Eastern Time (US &amp; Canada)",
        "(GMT-05:00)Indiana (East)",
        "(GMT-04:00)Atlantic Time (Canada)",
        "(GMT-04:00)Caracas, La Paz",
        "(GMT-04:00)Santiago",
        "(GMT-03:30)Newfoundland",
        "(GMT-03:00)Brasilia",
        "(GMT-03:00)Buenos Aires, Georgetown",
        "(GMT-02:00)Mid-Atlantic",
        "(GMT-01:00)Azores, Cape Verde Is.",
        "(GMT)Casablanca, Monrovia",
        "(GMT)Greenwich Mean Time: Dublin, Edinburgh, Lisbon, London",
        "(GMT+01:00)Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna",
        "(GMT+01:00)Belgrade, Bratislava, Budapest, Ljubljana, Prague",
        "(GMT+01:00)Brussels, Copenhagen, Madrid, Paris, Vilnius",
        "(GMT+01:00)Sarajevo, Skopje, Sofija, Warsaw, Zagreb",
        "(GMT+02:00)Athens, Istanbul, Minsk",
        "(GMT+02:00)Bucharest",
        "(GMT+02:00)Cairo",
        "(GMT+02:00)Harare, Pretoria",
        "(GMT+02:00)Helsinki, Riga, Tallinn",
        "(GMT+02:00)Jerusalem",
        "(GMT+03:00)Baghdad, Kuwait, Riyadh",
        "(GMT+03:00)Moscow, St. Petersburg, Volgograd",
        "(GMT+03:00)Mairobi",
        "(GMT+03:30)Tehran",
        "(GMT+04:00)Abu Dhabi, Muscat",
        "(GMT+04:00)Baku, Tbilisi",
        "(GMT+04:30)Kabul",
        "(GMT+05:00)Ekaterinburg",
        "(GMT+05:00)Islamabad, Karachi, Tashkent",
        "(GMT+05:30)Bombay, Calcutta, Madras, New Delhi",
        "(GMT+06:00)Astana, Almaty, Dhaka",
        "(GMT+06:00)Colombo",
        "(GMT+07:00)Bangkok, Hanoi, Jakarta",
        "(GMT+08:00)Beijing, Chongqing, Hong Kong, Urumqi",
        "(GMT+08:00)Perth",
        "(GMT+08:00)Singapore",
        "(GMT+08:00)Taipei",
        "(GMT+09:00)Osaka, Sapporo, Tokyo",
        "(GMT+09:00)Seoul",
        "(GMT+09:00)Yakutsk",
        "(GMT+09:30)Adelaide",
        "(GMT+09:30)Darwin",
        "(GMT+10:00)Brisbane",
        "(GMT+10:00)Canberra, Melbourne, Sydney",
        "(GMT+10:00)Guam, Port Moresby",
        "(GMT+10:00)Hobart",
        "(GMT+10:00)Vladivostok",
        "(GMT+11:00)Magadan, Solomon Is., New Caledonia",
        "(GMT+12:00)Auckland, Wllington",
        "(GMT+12:00)Fiji, Kamchatka, Marshall Is.",
    };
}
