#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/EaseCurve.h"

namespace engine {

// Runs an inner action with its progress bent by an easing curve. Ease<curve> below gives
// each curve its own type; they differ only in the curve.
class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* action, EaseCurve curve, float parameter);
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_; }
    float getParameter() const { return parameter_; }

protected:
    ActionInterval* inner_ = nullptr;
    EaseCurve curve_ = EaseCurve::In;
    float parameter_ = 1.0f;
};

template <EaseCurve curve>
class Ease final : public ActionEase {
public:
    // Null when action is null. parameter: the rate (In, Out, InOut) or the period (elastic).
    static Ease* create(ActionInterval* action, float parameter = defaultEaseParameter(curve))
    {
        return createAutoreleased<Ease>(action, curve, parameter);
    }

    Ease* clone() const override { return create(inner_->clone(), parameter_); }
};

using EaseIn = Ease<EaseCurve::In>;
using EaseOut = Ease<EaseCurve::Out>;
using EaseInOut = Ease<EaseCurve::InOut>;
using EaseBackIn = Ease<EaseCurve::BackIn>;
using EaseBackOut = Ease<EaseCurve::BackOut>;
using EaseBackInOut = Ease<EaseCurve::BackInOut>;
using EaseElasticIn = Ease<EaseCurve::ElasticIn>;
using EaseElasticOut = Ease<EaseCurve::ElasticOut>;
using EaseElasticInOut = Ease<EaseCurve::ElasticInOut>;
using EaseBounceIn = Ease<EaseCurve::BounceIn>;
using EaseBounceOut = Ease<EaseCurve::BounceOut>;
using EaseSineIn = Ease<EaseCurve::SineIn>;
using EaseSineOut = Ease<EaseCurve::SineOut>;
using EaseSineInOut = Ease<EaseCurve::SineInOut>;
using EaseExponentialIn = Ease<EaseCurve::ExponentialIn>;
using EaseExponentialOut = Ease<EaseCurve::ExponentialOut>;

} // namespace engine
