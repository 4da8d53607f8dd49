#include "pages/ModuleCallback.h"

namespace
{

TModuleCallback* moduleCallback = nullptr;

} // namespace

void SetModuleCallback(TModuleCallback* callback)
{
    moduleCallback = callback;
    Intp::SetDeviceSelection(callback);
}

TModuleCallback& ModuleCallback()
{
    return *moduleCallback;
}
