#include "protocol/Requests.h"

namespace Intp
{
namespace
{

const TDeviceSelection* currentSelection = nullptr;

} // namespace

void SetDeviceSelection(const TDeviceSelection* selection)
{
    currentSelection = selection;
}

TDeviceList SelectedDevices()
{
    return currentSelection ? currentSelection->GetSelectedDevices() : TDeviceList();
}

} // namespace Intp
