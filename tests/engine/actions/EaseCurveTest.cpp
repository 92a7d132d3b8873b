/*
 * Checks the easing functions in two ways. A table of hand-picked samples goes through one
 * parameterised test that compares easeValue with a worked-out result, and a loop over the enum
 * checks both ends of each curve. The table is the only input of the parameterised test, so a new
 * case needs just a new row. A row's name becomes part of the test's name and has to be unique.
 */
#include "engine/actions/EaseCurve.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using engine::EaseCurve;
using engine::easeValue;

namespace {

struct CurveSample {
    const char* name;
    EaseCurve curve;
    float parameter;
    float t;
    double expected;
};

// In raises t to the parameter (0.5^2 = 0.25) and Out raises it to the reciprocal (0.5^(1/2) =
// 0.7071). The elastic rows use the parameter as the period: at t = 0.1 with 0.3, 2^-1 * sin(2 pi
// * (0.1 - 0.075) / 0.3) + 1 = 1.25. Back and elastic rows may leave the range 0 to 1.
const std::vector<CurveSample> kSamples = {
    {"In2", EaseCurve::In, 2.0f, 0.5f, 0.25},
    {"In1.2", EaseCurve::In, 1.2f, 0.5f, 0.43527528164806206},
    {"Out2", EaseCurve::Out, 2.0f, 0.5f, 0.7071067811865476},
    {"InOut2Early", EaseCurve::InOut, 2.0f, 0.25f, 0.125},
    {"InOut2Late", EaseCurve::InOut, 2.0f, 0.75f, 0.875},
    {"BackInQuarter", EaseCurve::BackIn, 1.0f, 0.25f, -0.06413656250000001},
    {"BackInHalf", EaseCurve::BackIn, 1.0f, 0.5f, -0.08769750000000004},
    {"BackInLate", EaseCurve::BackIn, 1.0f, 0.75f, 0.1825903124999999},
    {"BackOutQuarter", EaseCurve::BackOut, 1.0f, 0.25f, 0.8174096875000001},
    {"BackOutHalf", EaseCurve::BackOut, 1.0f, 0.5f, 1.0876975},
    {"BackOutLate", EaseCurve::BackOut, 1.0f, 0.75f, 1.0641365625},
    {"BackInOutQuarter", EaseCurve::BackInOut, 1.0f, 0.25f, -0.09968184375},
    {"BackInOutHalf", EaseCurve::BackInOut, 1.0f, 0.5f, 0.5},
    {"BackInOutLate", EaseCurve::BackInOut, 1.0f, 0.75f, 1.09968184375},
    {"ElasticInQuarter", EaseCurve::ElasticIn, 0.3f, 0.25f, -0.005524271728019903},
    {"ElasticInHalf", EaseCurve::ElasticIn, 0.3f, 0.5f, -0.015625},
    {"ElasticInLate", EaseCurve::ElasticIn, 0.3f, 0.9f, -0.25},
    {"ElasticOutEarly", EaseCurve::ElasticOut, 0.3f, 0.1f, 1.25},
    {"ElasticOutQuarter", EaseCurve::ElasticOut, 0.3f, 0.25f, 0.9116116523516815},
    {"ElasticOutHalf", EaseCurve::ElasticOut, 0.3f, 0.5f, 1.015625},
    {"ElasticOutPeriod045", EaseCurve::ElasticOut, 0.45f, 0.25f, 1.1661157560971687},
    {"ElasticInOutQuarter", EaseCurve::ElasticInOut, 0.3f, 0.25f, -0.0078125},
    {"ElasticInOutHalf", EaseCurve::ElasticInOut, 0.3f, 0.5f, 0.5},
    {"ElasticInOutLate", EaseCurve::ElasticInOut, 0.3f, 0.6f, 1.0625},
    {"BounceOutFirstArc", EaseCurve::BounceOut, 1.0f, 0.2f, 0.3025},
    {"BounceOutSecondArc", EaseCurve::BounceOut, 1.0f, 0.5f, 0.765625},
    {"BounceOutThirdArc", EaseCurve::BounceOut, 1.0f, 0.8f, 0.94},
    {"BounceOutLastArc", EaseCurve::BounceOut, 1.0f, 0.95f, 0.98453125},
    {"BounceIn", EaseCurve::BounceIn, 1.0f, 0.3f, 0.069375},
    {"SineIn", EaseCurve::SineIn, 1.0f, 0.5f, 0.2928932188134524},
    {"SineOut", EaseCurve::SineOut, 1.0f, 0.5f, 0.7071067811865475},
    {"SineInOut", EaseCurve::SineInOut, 1.0f, 0.25f, 0.14644660940672624},
    {"ExponentialIn", EaseCurve::ExponentialIn, 1.0f, 0.5f, 0.03125},
    {"ExponentialOut", EaseCurve::ExponentialOut, 1.0f, 0.5f, 0.96875},
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of CurveSample.
void PrintTo(const CurveSample& s, std::ostream* os)
{
    *os << s.name << " at " << s.t;
}

class EaseCurveSample : public ::testing::TestWithParam<CurveSample> {};

TEST_P(EaseCurveSample, MatchesFormula)
{
    const CurveSample& s = GetParam();
    EXPECT_NEAR(easeValue(s.curve, s.t, s.parameter), s.expected, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseCurveSample, ::testing::ValuesIn(kSamples),
                         [](const ::testing::TestParamInfo<CurveSample>& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "In1.2" becomes "In1_2".
                             for (char& c : name) {
                                 if (c == '.')
                                     c = '_';
                             }
                             return name;
                         });

TEST(EaseCurve, EveryCurveMapsEndsExactly)
{
    // Relies on the enumerators running from 0 without gaps up to ExponentialOut; a curve declared
    // after that one needs a new bound.
    for (int c = 0; c <= static_cast<int>(EaseCurve::ExponentialOut); ++c) {
        auto curve = static_cast<EaseCurve>(c);
        SCOPED_TRACE(c);
        // Compared without a tolerance, so an action that ends lands on its target and not a
        // rounding error beside it.
        EXPECT_EQ(easeValue(curve, 0.0f, engine::defaultEaseParameter(curve)), 0.0f);
        EXPECT_EQ(easeValue(curve, 1.0f, engine::defaultEaseParameter(curve)), 1.0f);
    }
}

} // namespace
