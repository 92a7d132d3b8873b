#pragma once

// Answers of an AlertDialogLayer.
class AlertDialogDelegate {
public:
    virtual void onOkButtonPressed() = 0;
    virtual void onStoreButtonPressed() {}

protected:
    ~AlertDialogDelegate() = default;
};
