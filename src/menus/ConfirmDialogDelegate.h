/*
 * Callback interface that outside code cannot delete through a base pointer.
 */
#pragma once

// Answers of a ConfirmDialogLayer.
class ConfirmDialogDelegate {
public:
    virtual void onYesButtonPressed() = 0;
    virtual void onNoButtonPressed() = 0;

protected:
    ~ConfirmDialogDelegate() = default;
};
