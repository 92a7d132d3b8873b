/*
 * Explicit values keep each source's number unchanged when enumerators are inserted or moved.
 */
#pragma once

// What opened the power-up-for-a-video offer.
enum VideoAdsDialogSource : int {
    VideoAdsDialogSourceNoTarget = 0,
    VideoAdsDialogSourceNoLollipop = 1,
    VideoAdsDialogSourceSaveMe = 2,
    VideoAdsDialogSourceSaveMeClose = 3,
    VideoAdsDialogSourceSaveMeReplay = 4,
    VideoAdsDialogSourceLevelStart = 5,
};
