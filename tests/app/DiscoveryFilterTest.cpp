#include "app/filter/DiscoveryFilter.h"

#include "app/files/FileText.h"
#include "app/filter/FilterDraft.h"
#include "support/PeakMemory.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <fstream>

using namespace Filter;
using testing::ElementsAre;

namespace
{

constexpr TIpMask AllSubnets{0, 0};
constexpr TIpMask Office{0xC0A8010A, 0xFFFFFF00}; // 192.168.1.10/24
constexpr TIpMask Plant{0x0A010002, 0xFFFF0000};  // 10.1.0.2/16

class DiscoveryFilter : public testing::Test
{
protected:
    DiscoveryFilter() { Open(); }

    void Open()
    {
        m_Filter.SettleSubnet();
        m_Draft.Open(*m_Filter.GetSettings());
    }

    TIpMaskList CommitAndGetTargets()
    {
        m_Filter.Commit(m_Draft.Result());
        return Targets();
    }

    TIpMaskList Targets()
    {
        TIpMaskList targets;
        m_Filter.GetTargets(targets);
        return targets;
    }

    std::optional<TFilterFile> Read(const std::string& discovery)
    {
        EXPECT_TRUE(WriteWholeFile(m_Path, "<Config><Discovery>" + discovery + "</Discovery></Config>"));
        return ReadFilterFile(m_Path);
    }

    bool Accepts(const char* address) const { return m_Filter.Accepts(ParseIp(address).value()); }

    // The file as "Method Range Address Mask Begin End [Destinations]", "-" for what it leaves out, or "refused".
    std::string Describe(const std::string& text)
    {
        EXPECT_TRUE(WriteWholeFile(m_Path, text));
        const auto file = ReadFilterFile(m_Path);
        if (!file)
            return "refused";
        const auto shown = [](const auto& value, const auto& show) { return value ? show(*value) : std::string("-"); };
        const auto quoted = [](const QString& text) { return "'" + text.toStdString() + "'"; };
        std::string description =
            shown(file->Method, [](TMethod method) { return std::to_string(static_cast<int>(method)); }) + " " +
            shown(file->RangeChecked, [](bool checked) { return std::string(checked ? "on" : "off"); });
        for (const auto& text : {file->Address, file->Mask, file->Begin, file->End})
            description += " " + shown(text, quoted);
        return description + " " + shown(file->Destinations, [&](const QStringList& destinations) {
                   std::string list;
                   for (const QString& destination : destinations)
                       list += (list.empty() ? "" : ",") + quoted(destination);
                   return "[" + list + "]";
               });
    }

    TIpMaskList m_Local{Office};
    TDiscoveryFilter m_Filter{[this] { return m_Local; }};
    TFilterDraft m_Draft;
    QTemporaryDir m_Folder;
    std::filesystem::path m_Path = m_Folder.filePath("Config.xml").toStdString();
};

} // namespace

TEST_F(DiscoveryFilter, AtFirstTargetsTheAddressesOfTheMomentAndAcceptsAllButZero)
{
    m_Local.push_back(Plant);

    EXPECT_THAT(Targets(), ElementsAre(Office, Plant, AllSubnets));
    EXPECT_TRUE(Accepts("200.0.0.1"));
    EXPECT_FALSE(Accepts("0.0.0.0"));
}

TEST_F(DiscoveryFilter, OneSubnetIsTheOnlyTargetAndBoundsWhatIsAccepted)
{
    m_Draft.SelectSubnet(1);

    EXPECT_THAT(CommitAndGetTargets(), ElementsAre(Office));
    EXPECT_TRUE(Accepts("192.168.1.0") && Accepts("192.168.1.255"));
    EXPECT_FALSE(Accepts("192.168.0.255") || Accepts("192.168.2.0"));
    Open();
    EXPECT_EQ(m_Draft.SubnetIndex(), 1);
}

TEST_F(DiscoveryFilter, RemoteHostsAreTargetedOnceEachAndEveryAddressIsAccepted)
{
    m_Draft.SelectSubnet(1);
    m_Draft.SetMethod(TMethod::RemoteHosts);
    EXPECT_THAT(CommitAndGetTargets(), ElementsAre());

    m_Draft.RemoteHosts().Add({0xAC100001, 0x0A000005, 0xAC100001});

    EXPECT_THAT(CommitAndGetTargets(), ElementsAre(TIpMask{0x0A000005, ~0U}, TIpMask{0xAC100001, ~0U}));
    EXPECT_TRUE(Accepts("8.8.8.8"));
}

TEST_F(DiscoveryFilter, AForeignSubnetGivesWayToAllLocalOnesWhenTheDialogOpens)
{
    m_Draft.Load(Read("<Method>0</Method><Address>10.1.0.2</Address><Mask>255.255.0.0</Mask>").value());
    EXPECT_EQ(m_Draft.SubnetIndex(), -1);
    EXPECT_THAT(CommitAndGetTargets(), ElementsAre(Plant));

    Open();

    EXPECT_EQ(m_Filter.GetSettings()->Method, TMethod::PrimaryInterface);
    EXPECT_THAT(Targets(), ElementsAre(Office, AllSubnets));
    EXPECT_TRUE(Accepts("192.168.1.7"));
}

TEST_F(DiscoveryFilter, ACustomRangeKeepsOnlyBoundsInsideItsSubnet)
{
    const std::tuple<std::string, std::string, std::string, const char*> cases[] = {
        {"1", "172.16.0.10", "172.16.0.20", "172.16.0.10-172.16.0.20"},
        {"0", "172.16.0.10", "172.16.0.20", "172.16.0.0-172.16.0.255"},
        {"1", "172.16.1.10", "172.16.1.20", "172.16.0.0-172.16.0.255"},
        {"1", "172.16.0.30", "172.16.0.20", "172.16.0.30-172.16.0.255"},
        {"1", "junk", "", "172.16.0.0-172.16.0.255"}};
    for (const auto& [checked, begin, end, range] : cases)
    {
        Open();
        m_Draft.Load(Read("<Method>2</Method><Address>172.16.0.1</Address><Mask>255.255.255.0</Mask><Range_Checked>" +
                          checked + "</Range_Checked><BeginAddr>" + begin + "</BeginAddr><EndAddr>" + end +
                          "</EndAddr>")
                         .value());
        EXPECT_EQ(IpToText(m_Draft.Result().Begin) + "-" + IpToText(m_Draft.Result().End), range);
    }

    m_Local.push_back(Plant);
    const auto expected = ElementsAre(AllSubnets, Office, Plant, TIpMask{0xAC100001, 0xFFFFFF00});
    EXPECT_THAT(CommitAndGetTargets(), expected);
    EXPECT_THAT(Targets(), expected);
}

TEST_F(DiscoveryFilter, TheFileHoldsTheDraftAndGivesItBack)
{
    m_Draft.SetMethod(TMethod::RemoteHosts);
    m_Draft.RemoteHosts().Add({0x0A000005});

    ASSERT_TRUE(WriteFilterFile(m_Path, m_Draft.ToFile()));

    EXPECT_EQ(ReadWholeFile(m_Path), R"(<?xml version="1.0" encoding="UTF-8"?>
<Config>
  <Discovery>
    <Method>3</Method>
    <Local_Index>0</Local_Index>
    <Address>0.0.0.0</Address>
    <Mask>0.0.0.0</Mask>
    <Range_Checked>0</Range_Checked>
    <BeginAddr>0.0.0.0</BeginAddr>
    <EndAddr>255.255.255.255</EndAddr>
    <Destinations>
      <Destination IP="10.0.0.5"/>
    </Destinations>
  </Discovery>
</Config>
)");
    Open();
    m_Draft.RemoteHosts().Add({0x0A000009});
    m_Draft.Load(ReadFilterFile(m_Path).value());
    EXPECT_THAT(CommitAndGetTargets(), ElementsAre(TIpMask{0x0A000005, ~0U}));
}

TEST_F(DiscoveryFilter, ADamagedFileIsRefused)
{
    for (const char* discovery : {"<Method>remote</Method>", "<Range_Checked/>", "<Method>1"})
        EXPECT_FALSE(Read(discovery)) << discovery;
    EXPECT_EQ(Read("<Method>-4</Method>").value().Method, TMethod::RemoteHosts);
}

TEST_F(DiscoveryFilter, AFileIsReadByTheseRules)
{
    const struct
    {
        std::string Text;
        std::string Read;
    } cases[] = {
        {R"(<?xml version="1.0" encoding="UTF-8"?>
<Config>
  <Discovery>
    <Method>2</Method>
    <Local_Index>bad</Local_Index>
    <Address>10.0.0.1</Address>
    <Mask>255.0.0.0</Mask>
    <Range_Checked>1</Range_Checked>
    <BeginAddr>10.0.0.1</BeginAddr>
    <EndAddr>10.0.0.9</EndAddr>
    <Destinations>
      <Destination IP="10.1.0.1"/>
      <Destination IP="10.1.0.2"/>
    </Destinations>
  </Discovery>
</Config>
)",
         "2 on '10.0.0.1' '255.0.0.0' '10.0.0.1' '10.0.0.9' ['10.1.0.1','10.1.0.2']"},
        // Where the settings are: the first "Discovery" right below a root of any name.
        {"<Config/>", "- - - - - - -"},
        {"<Config><Group><Discovery><Method>1</Method></Discovery></Group></Config>", "- - - - - - -"},
        {"<Discovery><Method>1</Method></Discovery>", "- - - - - - -"},
        {R"(<Any><Discovery/><Discovery><Method>bad</Method></Discovery></Any>)", "- - - - - - []"},
        // Each value is the text of its first element, trimmed, whatever lies between its pieces.
        {R"(<Config><Discovery><EndAddr/><Method> $3 </Method><Method>bad</Method><Range_Checked>0x0</Range_Checked>)"
         R"(<Address> 10.0.<!-- x --><![CDATA[0]]>.1<a>ignored</a> </Address><Mask>&#50;55.&lt;</Mask>)"
         R"(<Group><BeginAddr>1</BeginAddr></Group></Discovery></Config>)",
         "3 off '10.0.0.1' '255.<' - '' []"},
        {"<Config><Discovery><Method>-4</Method><Range_Checked>-1</Range_Checked></Discovery></Config>",
         "3 on - - - - []"},
        {"<Config><Discovery><Method>0</Method></Discovery></Config>", "0 - - - - - []"},
        {"<Config><Discovery><Method>1</Method></Discovery></Config>", "1 - - - - - []"},
        // Destinations: each child of the first list with an "IP", whatever its name, its text as it stands.
        {R"(<Config><Discovery><Destinations>text<Destination/><Host IP=" 10.0.0.1 "><Destination IP="x"/></Host>)"
         R"(<Destination IP="garbage"/><Destination IP=""/></Destinations><Destinations><Destination IP="2"/>)"
         R"(</Destinations></Discovery></Config>)",
         "- - - - - - [' 10.0.0.1 ','garbage','']"},
        // A bad number or a file that is not well-formed to its end is refused.
        {"<Config><Discovery><Method/></Discovery></Config>", "refused"},
        {"<Config><Discovery><Range_Checked>2147483648</Range_Checked></Discovery></Config>", "refused"},
        {"<Config><Discovery><Method>1</Method></Discovery>", "refused"},
        {"<Config><Discovery/></Config><Config/>", "refused"},
        {"<Config><Discovery/><Destinations><Destination IP='1' IP='2'/></Destinations></Config>", "refused"},
        {"", "refused"},
        {"filter", "refused"},
    };
    for (const auto& [text, read] : cases)
        EXPECT_EQ(Describe(text), read) << text;
    EXPECT_FALSE(ReadFilterFile(m_Folder.filePath("missing.xml").toStdString()));
}

// Each destination costs what its text does, as the list holds it, and not many times more.
TEST_F(DiscoveryFilter, AHugeFileIsReadInMemoryOfAFewTimesItsSize)
{
    constexpr int Destinations = 1 << 19;
    {
        std::ofstream out(m_Path);
        out << "<Config><Discovery><Destinations>\n";
        for (int number = 0; number < Destinations; ++number)
            out << R"(      <Destination IP=")" << IpToText(0x0A000000 + number) << "\"/>\n";
        out << "</Destinations></Discovery></Config>\n";
    }
    const std::size_t size = std::filesystem::file_size(m_Path);

    const TPeakMemory memory = MeasurePeakMemory(
        [&] {
            const auto file = ReadFilterFile(m_Path);
            return file && file->Destinations->size() == Destinations && file->Destinations->back() == "10.7.255.255";
        },
        4 * size);

    EXPECT_TRUE(memory.Succeeded);
    EXPECT_LT(memory.Growth(), 4 * size) << "before: " << memory.Before;
}
