/*
 * Keeps a dialog's close callback, starting as an empty function so calling it early does nothing.
 */
#include "src/play/UIDialogLayer.h"

UIDialogLayer::UIDialogLayer() : callBackOnClickCloseButton_([] {}) {}

UIDialogLayer::~UIDialogLayer() = default;

void UIDialogLayer::setCallbackWhenCloseButtonClicked(const std::function<void()>& callback)
{
    callBackOnClickCloseButton_ = callback;
}
