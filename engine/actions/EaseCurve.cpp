/*
 * Computes eased progress in double precision. easeValue() settles the two ends itself and sends
 * what lies between to curveValue(), which picks the formula. In-out curves join two half-size
 * pieces at t = 0.5.
 */
#include "engine/actions/EaseCurve.h"

#include <cmath>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;

// Negative while t < s / (s + 1): with s = 1.70158, t = 0.5 gives about -0.088, the pull back
// before the start.
double backIn(double t, double s)
{
    return t * t * ((s + 1.0) * t - s);
}
// Mirror of backIn: equals 1 - backIn(1 - t, s), so it overshoots 1 before settling.
double backOut(double t, double s)
{
    double u = t - 1.0;
    return u * u * ((s + 1.0) * u + s) + 1.0;
}

double elasticIn(double t, double period)
{
    double u = t - 1.0;
    // The quarter-period shift puts the sine at -1 when t = 1, so the result ends on 1. The period
    // is a divisor and must not be 0.
    return -std::pow(2.0, 10.0 * u) * std::sin((u - period / 4.0) * 2.0 * kPi / period);
}
double elasticOut(double t, double period)
{
    return std::pow(2.0, -10.0 * t) * std::sin((t - period / 4.0) * 2.0 * kPi / period) + 1.0;
}

double bounceOut(double t)
{
    // k is 2.75 squared, so the first arc reaches 1 at t = 1 / 2.75. Each later arc is a shifted
    // parabola with a higher low point: 0.75, 0.9375, 0.984375.
    constexpr double k = 7.5625;
    if (t < 1.0 / 2.75)
        return k * t * t;
    if (t < 2.0 / 2.75) {
        t -= 1.5 / 2.75;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return k * t * t + 0.984375;
}

double curveValue(EaseCurve curve, double t, double p)
{
    switch (curve) {
    case EaseCurve::In:
        return std::pow(t, p);
    case EaseCurve::Out:
        return std::pow(t, 1.0 / p);
    case EaseCurve::InOut: {
        double u = 2.0 * t;
        // With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        return u < 1.0 ? 0.5 * std::pow(u, p) : 1.0 - 0.5 * std::pow(2.0 - u, p);
    }
    case EaseCurve::BackIn:
        return backIn(t, kBack);
    case EaseCurve::BackOut:
        return backOut(t, kBack);
    case EaseCurve::BackInOut: {
        double u = 2.0 * t;
        return u < 1.0 ? 0.5 * backIn(u, kBackInOut) : 0.5 * (backOut(u - 1.0, kBackInOut) + 1.0);
    }
    case EaseCurve::ElasticIn:
        return elasticIn(t, p);
    case EaseCurve::ElasticOut:
        return elasticOut(t, p);
    case EaseCurve::ElasticInOut: {
        double u = 2.0 * t;
        return u < 1.0 ? 0.5 * elasticIn(u, p) : 0.5 * elasticOut(u - 1.0, p) + 0.5;
    }
    case EaseCurve::BounceIn:
        return 1.0 - bounceOut(1.0 - t);
    case EaseCurve::BounceOut:
        return bounceOut(t);
    case EaseCurve::SineIn:
        return 1.0 - std::cos(t * kPi / 2.0);
    case EaseCurve::SineOut:
        return std::sin(t * kPi / 2.0);
    case EaseCurve::SineInOut:
        return -0.5 * (std::cos(kPi * t) - 1.0);
    case EaseCurve::ExponentialIn:
        return std::pow(2.0, 10.0 * (t - 1.0));
    case EaseCurve::ExponentialOut:
        return 1.0 - std::pow(2.0, -10.0 * t);
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

} // namespace

float easeValue(EaseCurve curve, float t, float parameter)
{
    // Pinning the ends keeps end values exact for the curves that only approach them.
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    return static_cast<float>(curveValue(curve, t, parameter));
}

} // namespace engine
