#include "sdk/native/Social.h"

#include "engine/core/Log.h"

namespace QevNative::Social {

void BaseSocial::ShowRatingDialog() {
    engine::Log::Info("打开评星界面");
}

} // namespace QevNative::Social
