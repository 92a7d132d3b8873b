/*
 * The values are written out, so adding or reordering enumerators does not shift the number of an
 * existing reason.
 */
#pragma once

// Why the power-up-for-a-video offer was not made.
enum VideoAdsDialogNotShowReason : int {
    VideoAdsDialogNotShowReasonNotGetChance = 0,
    VideoAdsDialogNotShowReasonUserHasPayed = 1,
    VideoAdsDialogNotShowReasonVideoNotLoaded = 2,
    VideoAdsDialogNotShowReasonReachLimit = 3,
    VideoAdsDialogNotShowReasonLaserLocked = 4,
    VideoAdsDialogNotShowReasonLaserUsedToday = 5,
};
