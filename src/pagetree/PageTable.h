// Every device page and front panel of the program, by class name.
#pragma once

#include "pages/Module.h"

#include <memory>
#include <span>
#include <string_view>

struct TPageClass
{
    std::string_view Name;
    std::unique_ptr<TModule> (*Create)();
};

std::span<const TPageClass> PageTable();

// The class of the front panel for a banner code of the model table.
std::string_view BannerClassOf(int bannerCode);
