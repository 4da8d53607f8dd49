// The fixture of tests that drive the whole program.
#pragma once

#include "rig/Station.h"

#include <gmock/gmock.h>

class TStationTest : public testing::Test, protected TStation
{
protected:
    Lab::TDevice& Add(const std::string& name, const Lab::TModel& model = Lab::ModelOfFamily(0),
                      const Lab::TPlace& place = {})
    {
        Lab::TDevice& device = Plant.Add(model, place);
        device.Name = name;
        return device;
    }
};
