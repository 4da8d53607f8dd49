#include "app/fleet/ResultRules.h"

#include <gmock/gmock.h>

using namespace Intp;
using namespace std::chrono_literals;

namespace
{

class ResultRules : public testing::Test
{
protected:
    ResultRules()
    {
        TDeviceType::RegisterDefault();
        Ordinary.SetTypeIndex(TDeviceType::Register({.Type = 0}, {}));
        AtOnce.SetTypeIndex(TDeviceType::Register({.Type = 2}, {}));
    }

    ~ResultRules() override { DeleteAllDevices(); }

    TResultRules NewRules()
    {
        Notices.clear();
        return {m_AutoLogout, [] { return 120; }, [this](std::string_view text) { Notices += text; }};
    }

    static TResult Result(const TDevice& device, std::string_view name, TStatus status = stOk)
    {
        return {.Mac = device.GetMac(), .Status = status, .Name = name};
    }

    TDevice& Ordinary = *GetDevice(TMacAddr({2, 0, 0, 0, 0, 1}), true);
    TDevice& AtOnce = *GetDevice(TMacAddr({2, 0, 0, 0, 0, 2}), true);
    std::string Notices;

private:
    TSettings m_Settings;
    TAutoLogout m_AutoLogout{m_Settings, [] { return TDeviceList(); }};
};

} // namespace

TEST_F(ResultRules, NameAndStatusDecideTheNoticeAndTheUnsavedFlag)
{
    const struct
    {
        const TDevice& Device;
        const char* Name;
        TStatus Status;
        const char* Notice;
        bool Unsaved;
    } cases[] = {
        {Ordinary, "SysSet", stOk, "Set Done", true},
        {AtOnce, "SysSet", stOk, "Set Done", false},
        {Ordinary, "NetSet", stOk, "", true},
        {Ordinary, "VlanPortAdd", stOk, "", true},
        {Ordinary, "VlanPortEdit", stOk, "", true},
        {Ordinary, "VlanPortDel", stOk, "", true},
        {Ordinary, "FileLenSet", stOk, "", false},
        {Ordinary, "MSTPXstInfoSet", stOk, "", false},
        {Ordinary, "AdminPasswordSet", stOk, "", false},
        {Ordinary, "AdminPasswordSet", 7, "Password Set Error !", false},
        {Ordinary, "AdminPasswordSet", stTimeout, "", false},
        {Ordinary, "SysSet", 7, "", false},
        {Ordinary, "SysSet", stLoginRequired, " Login Required", false},
        {Ordinary, "SysSet", stLoggedOut, "Logout Successfully", false},
        {Ordinary, "SysSet", 0xFF01, ">> SysSet: device(0.0.0.0, 02:00:00:00:00:01)", false},
        {Ordinary, "", stLoginRequired, "", false},
    };
    for (const auto& [device, name, status, notice, unsaved] : cases)
    {
        SCOPED_TRACE(name + (' ' + std::to_string(status)));
        TResultRules rules = NewRules();
        EXPECT_EQ(rules.Apply(Result(device, name, status)), status != 0xFF01);
        EXPECT_EQ(Notices, notice);
        EXPECT_EQ(rules.HasUnsavedChanges(), unsaved);
    }
}

TEST_F(ResultRules, OnlyAGoodSaveOnAnOrdinaryDeviceClearsTheFlag)
{
    TResultRules rules = NewRules();
    rules.Apply(Result(Ordinary, "SysSet"));
    rules.Apply(Result(Ordinary, "SaveCfg", stTimeout));
    rules.Apply(Result(AtOnce, "SaveCfg"));
    EXPECT_TRUE(rules.HasUnsavedChanges());
    rules.Apply(Result(Ordinary, "SaveCfg"));
    EXPECT_FALSE(rules.HasUnsavedChanges());
}

TEST_F(ResultRules, ANewAddressHoldsAtOnceOnlyOnSomeModelsAndANewPasswordEndsTheLogin)
{
    TResultRules rules = NewRules();
    for (TDevice* device : {&Ordinary, &AtOnce})
    {
        device->SetNewIp(7);
        rules.Apply(Result(*device, "NetSet"));
        EXPECT_EQ(device->GetIp(), device == &AtOnce ? 7u : 0u);
    }
    Ordinary.SetState(dsLoggedIn);
    rules.Apply(Result(Ordinary, "AdminPasswordSet"));
    EXPECT_FALSE(Ordinary.IsLogin());
}

TEST_F(ResultRules, ANoticeSilencesItsKindForLongerInALargerPlant)
{
    TResultRules rules = NewRules();
    rules.Apply(Result(Ordinary, "SysSet"));
    Timers().Advance(2249ms);
    rules.Apply(Result(Ordinary, "SysSet"));
    rules.Apply(Result(Ordinary, "Login"));
    Timers().Advance(1ms);
    rules.Apply(Result(Ordinary, "SysSet"));
    EXPECT_EQ(Notices, "Set DoneLogin SuccessfullySet Done");
}

TEST_F(ResultRules, ARefusalWaitsOutTheLastNoticeUnlessTheDeviceCountedAsLoggedIn)
{
    TResultRules rules = NewRules();
    rules.Apply(Result(Ordinary, "SysSet", stLoginRequired));
    rules.Apply(Result(Ordinary, "Login", stLoginRequired));
    rules.Apply(Result(Ordinary, "Login", stLoggedOut));
    EXPECT_EQ(Notices, " Login Required Login Failed");
}
