#pragma once

// Why the in-play store dialog opened; 5 until a source is set.
enum StoreDialogSource : int {
    StoreDialogSourceSetting = 0,
    StoreDialogSourceNoTarget = 1,
    StoreDialogSourceNoLollipop = 2,
    StoreDialogSourceSaveMe = 3,
    StoreDialogSourcePromotion = 4,
    StoreDialogSourceNone = 5,
};
