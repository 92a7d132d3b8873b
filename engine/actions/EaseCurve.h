#pragma once

namespace engine {

// The easing curves of the ease actions; each maps progress 0 to 0 and 1 to 1 exactly.
enum class EaseCurve {
    In,
    Out,
    InOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BounceIn,
    BounceOut,
    SineIn,
    SineOut,
    SineInOut,
    ExponentialIn,
    ExponentialOut,
};

// t is the progress in [0, 1]; parameter is the rate of In, Out and InOut and the period of
// the elastic curves, and is ignored by the others.
float easeValue(EaseCurve curve, float t, float parameter);

// The parameter an ease gets when none is given.
constexpr float defaultEaseParameter(EaseCurve curve)
{
    return curve == EaseCurve::ElasticIn || curve == EaseCurve::ElasticOut || curve == EaseCurve::ElasticInOut ? 0.3f
                                                                                                               : 1.0f;
}

} // namespace engine
