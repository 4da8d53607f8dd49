#include "pagetree/PageTree.h"

#include "pagetree/PageTable.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{

constexpr int AllOptions = 0xFF80;

constexpr int Bit(int number)
{
    return 1 << number;
}

std::vector<TPageNode> ChildrenOf(int typeWord, const std::string& caption)
{
    const std::vector<TPageNode> nodes = PageTreeOf(typeWord);
    const auto parent = std::ranges::find(nodes, caption, &TPageNode::Caption);
    std::vector<TPageNode> children;
    for (auto node = parent; node != nodes.end() && ++node != nodes.end() && node->Depth > parent->Depth;)
        if (node->Depth == parent->Depth + 1)
            children.push_back(*node);
    return children;
}

std::vector<std::string> LastCaptions(const std::vector<TPageNode>& nodes, size_t count)
{
    std::vector<std::string> captions;
    for (const TPageNode& node : std::span(nodes).last(std::min(count, nodes.size())))
        captions.push_back(node.Caption);
    return captions;
}

} // namespace

TEST(PageTree, EveryFamilyHasItsNodes)
{
    // With every option bit set, and with none.
    const std::map<int, std::pair<size_t, size_t>> counts{
        {0, {97, 82}},    {1, {79, 74}},    {2, {119, 112}}, {3, {26, 27}},    {4, {46, 36}},   {5, {67, 67}},
        {6, {36, 36}},    {7, {54, 54}},    {8, {40, 40}},   {9, {31, 31}},    {10, {99, 84}},  {11, {194, 182}},
        {12, {155, 145}}, {13, {39, 39}},   {14, {39, 39}},  {15, {59, 59}},   {16, {64, 64}},  {17, {37, 37}},
        {19, {286, 286}}, {20, {153, 146}}, {21, {1, 1}},    {22, {184, 177}}, {23, {223, 223}}};
    int singleDevice = 0;
    for (int family = 0; family < 128; ++family)
    {
        SCOPED_TRACE(family);
        const std::vector<TPageNode> nodes = PageTreeOf(family | AllOptions);
        EXPECT_EQ(std::pair(nodes.size(), PageTreeOf(family).size()),
                  (counts.contains(family) ? counts.at(family) : std::pair<size_t, size_t>()));
        EXPECT_EQ(PageTreeOf(family | Bit(12)), PageTreeOf(family));

        int deepest = 0;
        for (const TPageNode& node : nodes)
        {
            EXPECT_LE(node.Depth, deepest) << node.Caption;
            EXPECT_EQ(node.Target.empty(), node.Kind == TPageNode::TKind::Folder) << node.Caption;
            EXPECT_EQ(std::ranges::count(PageTable(), node.Target, &TPageClass::Name),
                      node.Kind == TPageNode::TKind::Native ? 1 : 0)
                << node.Caption;
            deepest = node.Depth + 1;
            singleDevice += !node.MultiSetting;
        }
    }
    EXPECT_EQ(singleDevice, 17);
}

TEST(PageTree, OptionalNodesStandInOrder)
{
    EXPECT_THAT(LastCaptions(ChildrenOf(0 | Bit(7), "Web Mode"), 5),
                ElementsAre("Monitor and Diag", "Power over Ethernet", "Save Configuration", "Factory Default",
                            "System Reboot"));
    EXPECT_THAT(LastCaptions(ChildrenOf(1 | Bit(7), "Monitor and Diag"), 3),
                ElementsAre("Power over Ethernet", "Auto-ping Check", "Schedule"));
    EXPECT_THAT(LastCaptions(ChildrenOf(11 | Bit(7) | Bit(15), "Web Mode"), 6),
                ElementsAre("PoE", "Synchronization", "Configuration", "Save", "Factory Default", "System Reboot"));
    EXPECT_THAT(LastCaptions(ChildrenOf(3 | Bit(10), "System Status"), 1), ElementsAre("Traffic/Port Status"));
    EXPECT_EQ(ChildrenOf(12, "AAA").at(0).Target, "auth_config.htm");
    EXPECT_EQ(ChildrenOf(12 | Bit(13), "AAA").at(0).Target, "auth_radius_config.htm");
}

TEST(PageTree, KeepsBlanksInCaptionsAndQueriesInPaths)
{
    EXPECT_EQ(std::ranges::count(PageTreeOf(7), "PPTP Vpn ", &TPageNode::Caption), 1);
    EXPECT_EQ(std::ranges::count(PageTreeOf(5), "cgi-bin/basic_wan.cgi?lang=en&ref=modem_all_list", &TPageNode::Target),
              1);
}
