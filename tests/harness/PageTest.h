// The fixture of page tests: a page host whose message boxes are recorded.
#pragma once

#include "harness/PageHost.h"
#include "uisupport/Operator.h"
#include "uisupport/ScriptedDesktop.h"

#include <gmock/gmock.h>

class TPageTest : public testing::Test
{
protected:
    TScriptedDesktop Desktop;
    TPageHost Host;
};
