#include "tools/syslog/Message.h"
#include "tools/syslog/Columns.h"
#include "uisupport/Printers.h"

#include <gmock/gmock.h>

using namespace Syslog;
using namespace std::string_view_literals;

namespace
{

TEST(SyslogMessage, ReadsTheHeaderOrKeepsTheWholeText)
{
    const struct
    {
        std::string_view Text;
        int Facility;
        int Severity;
        const char* Message = nullptr; // null for a bad header
    } cases[] = {
        {"<13>Jan  5 10:20:30 sw1 Port 1 Link Up.", 1, 5, "Port 1 Link Up."},
        {"<191>Dec 31 23:59:59 sw1 ", 23, 7, ""},
        {"< +9x>Feb 10 aa:bb:cc  caf\xE9\0rest"sv, 1, 1, "café"},
        {"<>Mar 10 10:20:30 h x", 0, 0, "x"},
        {"<13>Jan 5 10:20:30 sw1 x", 1, 5},
        {"<13>Jan 15 1:20:30 sw1 x", 1, 5},
        {"<13>Jan 15 10:-2:30 sw1 x", 1, 5},
        {"<13>jan 15 10:20:30 sw1 x", 1, 5},
        {"<135>bad", 16, 7},
        {"<136>bad", 16, 3},
        {"<-1>Jan 15 10:20:30 sw1 x", 16, 3},
        {"<2147483648>Jan 15 10:20:30 sw1 x", 16, 3},
        {"no priority", 16, 3},
        {"", 16, 3},
    };
    for (const auto& [text, facility, severity, message] : cases)
    {
        TSyslogListNode node;
        EXPECT_EQ(Parse(text, node), message != nullptr) << text;
        EXPECT_EQ(std::tuple(node.Facility, node.Severity, node.Message),
                  std::tuple(facility, severity, QString(message ? message : text.data())));
    }
}

TEST(SyslogMessage, AHeaderCutOffAnywhereIsBad)
{
    const std::string_view header = "<13>Jan  5 10:20:30 sw1 ";
    for (size_t size = 0; size < header.size(); ++size)
    {
        const std::vector<char> exact(header.begin(), header.begin() + size);
        TSyslogListNode node;
        EXPECT_FALSE(Parse({exact.data(), size}, node)) << size;
    }
}

TEST(SyslogMessage, ColumnsFollowTheWordingOfEachFamily)
{
    const auto text = [](const TColumns& columns) {
        return columns.Port + '|' + columns.LinkState + '|' + columns.Text;
    };
    const struct
    {
        QString Message, Listed, Archived, Saved;
    } cases[] = {
        {"Port 3 link change, Link Down.", "Port 3 |Link Down| ", "Port 3 |Link Down| ",
         "Port 3 |Link Down|Port 3 link change, Link Down."},
        {"port x PORT.07 Link Up", "PORT.07|Link U| ", "PORT.07|Link U| ", "PORT.07|Link U|port x PORT.07 Link Up"},
        {"eth port 2 Link up", "port 2 |Link Up| ", "port 2 |Link Up| ", " |Link u|eth port 2 Link up"},
        {"Slot0/12 DOWN", "Port 12|Link Down| ", "Port 12|Link Down| ", " | |Slot0/12 DOWN"},
        {"x admin:G1/2 Link Up", "G1/2|Link Up| ", "G1/2|Link Up| ", " |Link U|admin:G1/2 Link Up"},
        {"sw1: G2/4 Link Down", "G2/4|Link Down| ", "G2/4|Link Down| ", " |Link Dow|sw1: G2/4 Link Down"},
        {"Link 1 up", "ETH  1|Link up| ", "ETH  1|Link up| ", " |Link 1 u|Link 1 up"},
        {"Link 1 Up", "ETH  1|Link Down| ", "ETH  1|Link Down| ", " |Link 1 U|Link 1 Up"},
        {"a Power 1 failed", " | |Power 1 failed", " | |Power 1 failed", " | |a Power 1 failed"},
        {"sysevent: admin in", " | | admin in", " | |admin in", " | |admin in"},
        {"Config export", "port| | ", "port| |Config export", " | |Config export"},
        {"sysevent", " | |", " | |sysevent", " | |sysevent"},
    };
    for (const auto& [message, listed, archived, saved] : cases)
    {
        EXPECT_EQ(text(ListColumns(message)), listed);
        EXPECT_EQ(text(ArchiveColumns(message)), archived);
        EXPECT_EQ(text(SavedColumns(message)), saved);
    }
}

} // namespace
