/*
 * Turns a channel id into fixed text, or "unknown" for a number outside the enumeration.
 */
#include "sdk/oversea/OverSeaTypes.h"

namespace OverSeaSDK {

const char* ToString(E_ChannelId id) {
    switch (id) {
    case E_ChannelId::ForceArChannel:
        return "ForceArChannel";
    case E_ChannelId::ForceIdChannel:
        return "ForceIdChannel";
    }
    return "unknown";
}

} // namespace OverSeaSDK
