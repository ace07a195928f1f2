#pragma once
// Static configuration of the cash side. The document addresses are settings, read from the
// configuration resource "config/URLConfig" (JSON: {"userAgreement": "...", "userPrivacy": "..."});
// empty until configured, and an empty address opens nothing.
#include "engine/json/JsonFields.h"
#include "foundation/utils/SingletonResource.h"

#include <memory>
#include <string>

class URLConfig : public QevUtils::SingletonResource<URLConfig> {
public:
    enum class E_BuildType { Test = 0, Plinquo = 1 };

    URLConfig() {} // not an aggregate: the base's constructor is protected

    std::string userAgreement;
    std::string userPrivacy;

    static constexpr E_BuildType type = E_BuildType::Plinquo;
    static constexpr const char* gameName = "Plinquo";
    static constexpr int colorId = 0;
    // Rules text for withdrawals ({0}: the minimum in yuan); kept for completeness, nothing shows it.
    static constexpr const char* gameIntro =
        "游戏规则:\n1.由于微信支付需要实名制，非实名用户账号无法支持提现，请务必将提现的微信号进行实名认证;\n"
        "2.红包金额满{0}元即可提现;\n3.提现申请将在1-3个工作日内审核到账，请耐心等待;\n"
        "4.每人每日可申请提现多次,若当日限额已满请次日申请;\n"
        "5.Plinquo保留对本产品的最终解释权，若发现用户有恶意作弊行为，一律封禁账号并扣除账户所有余额。\n"
        "6.完成提现金额相应条件，方可进行提现，各提现金额完整提现条件请查看用户协议第10条。";

    static std::unique_ptr<URLConfig> FromResource(const std::string& path);
};
BB_JSON_FIELDS(URLConfig, userAgreement, userPrivacy)
