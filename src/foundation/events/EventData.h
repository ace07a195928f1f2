#pragma once
// The value record passed through the message centre: five untyped slots.
#include <any>
#include <string>

namespace QevEvents {

struct EventData {
    std::any param0, param1, param2, param3, param4;

    void SetData(std::any p0 = {}, std::any p1 = {}, std::any p2 = {}, std::any p3 = {}, std::any p4 = {});
    // Slot 1..4 for those ids, slot 0 for any other id.
    const std::any& GetObject(int id) const;

    // The chosen slot converted; an empty slot gives "", 0, 0.0 or false. A value that cannot be
    // converted (text that is no number, an object of another kind) gives the same defaults and logs.
    std::string CorventToString(int id) const;
    int CorventToInt(int id) const;
    float CorventToFloat(int id) const;
    bool CorventToBool(int id) const;
};

} // namespace QevEvents
