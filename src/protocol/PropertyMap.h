// A device's store of the last decoded reply of each Get command.
#pragma once

#include "protocol/Status.h"

#include <map>
#include <memory>

namespace Intp
{

// The base of the record that Get command N fills.
template <TCommand N>
struct TRecord
{
    static constexpr TCommand Command = N;

    bool Valid = false; // the last reply was good
};

struct PropertyBase
{
    virtual ~PropertyBase() = default;
};

template <class T>
struct Property final : PropertyBase
{
    T Record{};
};

// Two device generations answer some commands with different records. A command's slot holds the kind that was
// written last, and the other kind reads as empty and not valid.
class PropertyMap
{
public:
    template <class T>
    const T& Get() const
    {
        static const T empty{};
        const auto slot = m_Slots.find(T::Command);
        const auto* held = slot == m_Slots.end() ? nullptr : dynamic_cast<const Property<T>*>(slot->second.get());
        return held ? held->Record : empty;
    }

    template <class T>
    T& FindOrCreate()
    {
        std::unique_ptr<PropertyBase>& slot = m_Slots[T::Command];
        if (!dynamic_cast<Property<T>*>(slot.get()))
            slot = std::make_unique<Property<T>>();
        return static_cast<Property<T>&>(*slot).Record;
    }

private:
    std::map<TCommand, std::unique_ptr<PropertyBase>> m_Slots;
};

} // namespace Intp
