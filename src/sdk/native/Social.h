#pragma once
// The generic social service and its local stand-in (not called by this edition).
#include "foundation/utils/Singleton.h"

namespace QevNative::Social {

class ISocial {
public:
    virtual ~ISocial() = default;
    virtual void ShowRatingDialog() = 0;
};

class BaseSocial : public ISocial, public QevUtils::Singleton<BaseSocial> {
public:
    void ShowRatingDialog() override;
};

class SocialWrapper {
public:
    static ISocial& Instance() { return BaseSocial::Instance(); }
};

} // namespace QevNative::Social
