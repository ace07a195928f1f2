/*
 * Checks the easing functions, the key-based Curve and the Easing wrapper that holds one or the
 * other. The ease tests run a table of types through EvaluateEase and look at exact ends, known
 * inner values, symmetry and overshoot. The curve tests build small key lists and look at order,
 * monotone interpolation and odd shapes such as no keys or two keys at one time. Nothing is shared
 * between tests except the constant type table.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Curve;
using engine::EaseType;
using engine::EvaluateEase;

namespace {

// Written out by hand: a new ease type has to be added here, or the end-value and name tests will
// not cover it.
constexpr EaseType kAll[] = {
    EaseType::Linear,      EaseType::InQuad,     EaseType::OutQuad,    EaseType::InOutQuad,
    EaseType::InCubic,     EaseType::OutCubic,   EaseType::InOutCubic, EaseType::InQuart,
    EaseType::OutQuart,    EaseType::InOutQuart, EaseType::InSine,     EaseType::OutSine,
    EaseType::InOutSine,   EaseType::InExpo,     EaseType::OutExpo,    EaseType::InOutExpo,
    EaseType::InCirc,      EaseType::OutCirc,    EaseType::InOutCirc,  EaseType::InBack,
    EaseType::OutBack,     EaseType::InOutBack,  EaseType::InBounce,   EaseType::OutBounce,
    EaseType::InOutBounce, EaseType::InElastic,  EaseType::OutElastic, EaseType::InOutElastic,
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (EaseType type : kAll) {
        SCOPED_TRACE(std::string(engine::EaseName(type)));
        // Exact equality is intended at the ends: a tween that finishes must land on its target
        // without a rounding error.
        EXPECT_EQ(EvaluateEase(type, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(type, 1.0f), 1.0f);
        // Outside the range the ends hold.
        EXPECT_EQ(EvaluateEase(type, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(type, 1.5f), 1.0f);
        // Close to the ends the curve is continuous (no jump onto the fixed end values).
        EXPECT_NEAR(EvaluateEase(type, 1e-6f), 0.0f, 0.01f);
        // The tolerance leaves room for formulas that do not quite reach their ends. For example
        // 2^(10(t-1)) is still about 0.001 at t = 0, where the result is fixed to 0.
        EXPECT_NEAR(EvaluateEase(type, 1 - 1e-6f), 1.0f, 0.01f);
    }
}

struct Midpoint {
    EaseType type;
    float t;
    float expected;
};

TEST(EaseTest, KnownValuesInside) {
    // The values follow from the usual formulas. InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, InExpo
    // at 0.5 is 2^-5 = 0.03125, and InBack is negative because it first pulls back below the
    // start.
    const Midpoint cases[] = {
        {EaseType::Linear, 0.3f, 0.3f},
        {EaseType::InQuad, 0.5f, 0.25f},
        {EaseType::OutQuad, 0.5f, 0.75f},
        {EaseType::InOutQuad, 0.25f, 0.125f},
        {EaseType::InCubic, 0.5f, 0.125f},
        {EaseType::OutCubic, 0.5f, 0.875f},
        {EaseType::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {EaseType::OutSine, 0.5f, std::sqrt(0.5f)},
        {EaseType::InOutSine, 0.25f, (1 - std::sqrt(0.5f)) / 2},
        {EaseType::InExpo, 0.5f, 0.03125f},
        {EaseType::OutExpo, 0.5f, 0.96875f},
        {EaseType::InOutExpo, 0.25f, 0.015625f},
        {EaseType::InBack, 0.5f, -0.0876975f},
        {EaseType::OutBack, 0.5f, 1.0876975f},
        {EaseType::OutBounce, 0.5f, 0.765625f},
        {EaseType::InBounce, 0.5f, 0.234375f},
        {EaseType::InElastic, 0.5f, -0.015625f},
        {EaseType::OutElastic, 0.5f, 1.015625f},
    };
    for (const Midpoint& c : cases) {
        SCOPED_TRACE(std::string(engine::EaseName(c.type)));
        EXPECT_NEAR(EvaluateEase(c.type, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, InOutCurvesPassTheMiddleAndInMirrorsOut) {
    const EaseType inOut[] = {EaseType::InOutQuad, EaseType::InOutCubic,  EaseType::InOutQuart,
                              EaseType::InOutSine, EaseType::InOutExpo,   EaseType::InOutCirc,
                              EaseType::InOutBack, EaseType::InOutBounce, EaseType::InOutElastic};
    for (EaseType type : inOut)
        EXPECT_NEAR(EvaluateEase(type, 0.5f), 0.5f, 1e-5f) << engine::EaseName(type);

    const std::pair<EaseType, EaseType> pairs[] = {
        {EaseType::InQuad, EaseType::OutQuad},       {EaseType::InCubic, EaseType::OutCubic},
        {EaseType::InSine, EaseType::OutSine},       {EaseType::InExpo, EaseType::OutExpo},
        {EaseType::InBack, EaseType::OutBack},       {EaseType::InBounce, EaseType::OutBounce},
        {EaseType::InElastic, EaseType::OutElastic}, {EaseType::InCirc, EaseType::OutCirc},
    };
    // In(t) must equal 1 - Out(1 - t). For the quadratic pair at t = 0.1 that is 0.01 = 1 - 0.99.
    // Comparing at several t catches a pair that agrees at the midpoint alone.
    for (auto [in, out] : pairs) {
        for (float t : {0.1f, 0.37f, 0.5f, 0.8f}) {
            EXPECT_NEAR(EvaluateEase(in, t), 1 - EvaluateEase(out, 1 - t), 1e-5f)
                << engine::EaseName(in) << " " << t;
        }
    }
}

TEST(EaseTest, BackOvershootsAndBounceStaysInRange) {
    float maxOutBack = 0, minBounce = 1, maxBounce = 0;
    // Both ends are left out since they are fixed values; the samples run from 0.01 to 0.99.
    for (int i = 1; i < 100; ++i) {
        const float t = i / 100.0f;
        maxOutBack = std::max(maxOutBack, EvaluateEase(EaseType::OutBack, t));
        minBounce = std::min(minBounce, EvaluateEase(EaseType::OutBounce, t));
        maxBounce = std::max(maxBounce, EvaluateEase(EaseType::OutBounce, t));
    }
    EXPECT_GT(maxOutBack, 1.05f);
    EXPECT_GE(minBounce, 0.0f);
    EXPECT_LE(maxBounce, 1.0f);
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesGiveNothing) {
    // The lookup gives an optional; an empty one compares unequal to a type, so a name that is not
    // found fails here too.
    for (EaseType type : kAll)
        EXPECT_EQ(engine::EaseFromName(engine::EaseName(type)), type);
    // Spelling in lower case is not accepted, and a failed lookup gives an empty optional rather
    // than a default type.
    EXPECT_FALSE(engine::EaseFromName("inoutback").has_value());
    EXPECT_FALSE(engine::EaseFromName("").has_value());
}

TEST(CurveTest, MonotoneKeysGiveAMonotoneCurveThroughTheKeys) {
    // Shaped like an authored flight curve: slow start, fast middle, gentle landing.
    const Curve curve({{0, 0}, {0.2f, 0.05f}, {0.5f, 0.6f}, {0.9f, 0.98f}, {1, 1}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.6f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.2f), 0.05f);
    EXPECT_EQ(curve.Evaluate(0), 0.0f);
    EXPECT_EQ(curve.Evaluate(1), 1.0f);
    float previous = 0;
    // The slope jumps from 0.25 before the key at 0.2 to about 1.83 after it, where a plain cubic
    // through the keys could dip or overshoot. The 1e-6 slack covers float rounding.
    for (int i = 0; i <= 1000; ++i) {
        const float v = curve.Evaluate(i / 1000.0f);
        EXPECT_GE(v, previous - 1e-6f) << i;
        EXPECT_LE(v, 1.0f + 1e-6f) << i;
        previous = v;
    }
}

TEST(CurveTest, EdgeShapes) {
    EXPECT_FLOAT_EQ(Curve().Evaluate(0.3f), 0.3f); // no keys: identity
    // A single key makes a constant curve: its value holds before and after its time.
    EXPECT_FLOAT_EQ(Curve({{0.5f, 0.7f}}).Evaluate(0.1f), 0.7f);
    // Keys out of order are sorted; outside the keys the end values hold.
    const Curve unordered({{1, 1}, {0, 0}});
    // Two keys are joined by a straight line, so 0.25 maps to 0.25.
    EXPECT_FLOAT_EQ(unordered.Evaluate(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(unordered.Evaluate(-1), 0.0f);
    EXPECT_FLOAT_EQ(unordered.Evaluate(2), 1.0f);
    // Two keys at one time must not divide by zero.
    const Curve twin({{0, 0}, {0.5f, 0.2f}, {0.5f, 0.4f}, {1, 1}});
    // At the doubled time the later key wins, which makes a step from 0.2 to 0.4.
    EXPECT_FLOAT_EQ(twin.Evaluate(0.5f), 0.4f);
    EXPECT_TRUE(std::isfinite(twin.Evaluate(0.49f)));
}

TEST(CurveTest, EasingUsesTheCurveOrTheStandardType) {
    const engine::Easing byType(EaseType::InQuad);
    // Ends at 0.5 on purpose: a curve's last key decides the final value, unlike the standard
    // types, which are fixed to end at 1.
    const engine::Easing byCurve(Curve({{0, 0}, {1, 0.5f}}));
    const engine::Easing byDefault;
    EXPECT_FLOAT_EQ(byType.Evaluate(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(byCurve.Evaluate(1.0f), 0.5f);
    EXPECT_TRUE(byCurve.IsCurve());
    EXPECT_EQ(byDefault.type(), engine::kDefaultEase);
    // Out-quad at 0.5 is 1 - 0.5^2 = 0.75, which tells the default apart from linear.
    EXPECT_FLOAT_EQ(byDefault.Evaluate(0.5f), 0.75f); // out-quad
}

} // namespace
