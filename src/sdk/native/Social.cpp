/*
 * Stands in for a rating page by writing a log line.
 */
#include "sdk/native/Social.h"

#include "engine/core/Log.h"

namespace QevNative::Social {

void BaseSocial::ShowRatingDialog() {
    engine::Log::Info("Social: the rating page opens");
}

} // namespace QevNative::Social
