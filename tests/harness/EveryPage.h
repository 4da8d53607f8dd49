// The test that every native page passes: it shows a value that it read, an edit reaches the device, and it bears
// failed reads and the loss of its device. Each group of pages gives its cases in a table:
//
//     INSTANTIATE_TEST_SUITE_P(Vlan, EveryPage, testing::ValuesIn(Cases), EveryPage::NameOf);
#pragma once

#include "harness/PageTest.h"

struct TPageCase
{
    const char* Class;
    std::unique_ptr<TModule> (*Create)();
    Lab::TModel Model = {};
    // Gives the device what the page is to read.
    std::function<void(Lab::TDevice& remote)> Prepare = {};
    std::function<void(QWidget& page)> ExpectShown;
    // Edits and applies. A page that changes nothing has neither of these.
    std::function<void(QWidget& page)> Change = {};
    // Runs after the page has read the device again.
    std::function<void(QWidget& page, Lab::TDevice& remote)> ExpectChanged = {};
    // A few pages stay as they are until the selection moves on.
    bool NoticesRemoval = true;
};

template <class TPage>
std::unique_ptr<TModule> MakePage()
{
    return std::make_unique<TPage>();
}

inline void PrintTo(const TPageCase& page, std::ostream* out)
{
    *out << page.Class;
}

class EveryPage : public TPageTest, public testing::WithParamInterface<TPageCase>
{
public:
    static std::string NameOf(const testing::TestParamInfo<TPageCase>& info) { return info.param.Class; }
};
