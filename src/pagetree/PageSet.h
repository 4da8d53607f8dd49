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

    // Gives the pages, those made later too, the options of the device type whose tree is being built.
    void PrepareFor(int typeWord);

private:
    void SetOptions(TModule& page) const;

    uint32_t m_EventKinds = 0;
    std::map<std::string_view, std::unique_ptr<TModule>> m_Pages;
};
