#pragma once

// The rating requests of the platform: the store page, and an in-app rating dialog that this
// platform does not have.
class RequestFeedbackManager {
public:
    // Opens the app's page in the store (the Java side's MarketProxy); nothing comes back.
    static void requestAppStoreRating();
    static bool isOSSupportInAppRating() { return false; }
    static void showInAppRequestRatingDialog() {}
};
