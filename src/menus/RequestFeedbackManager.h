#pragma once

// The rating requests of the platform: the store page, and an in-app rating dialog that this
// platform does not have.
class RequestFeedbackManager {
public:
    static bool isOSSupportInAppRating() { return false; }
    static void showInAppRequestRatingDialog() {}
};
