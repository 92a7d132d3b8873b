#pragma once

#include "engine/nodes/Layer.h"

#include <functional>

// The base of every dialog: so far the close callback that a dialog's creator sets and that the
// back key reuses.
class UIDialogLayer : public engine::Layer {
public:
    UIDialogLayer();
    ~UIDialogLayer() override;

    void setCallbackWhenCloseButtonClicked(const std::function<void()>& callback);
    std::function<void()> getCallbackWhenCloseButtonClicked() const { return callBackOnClickCloseButton_; }

protected:
    std::function<void()> callBackOnClickCloseButton_;
};
