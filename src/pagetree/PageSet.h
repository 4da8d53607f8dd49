// The one object of each page class. It is made when first asked for, so a page that no tree places costs nothing.
#pragma once

#include "pages/Module.h"

#include <map>
#include <memory>
#include <string_view>

class TPageSet
{
public:
    // Null for a class that is not in the page table.
    TModule* Page(std::string_view className);

    // The front panel of a device type, which several types may share.
    TModule* Banner(int typeIndex);

private:
    std::map<std::string_view, std::unique_ptr<TModule>> m_Pages;
};
