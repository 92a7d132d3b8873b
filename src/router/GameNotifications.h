#pragma once

#include "engine/render/Renderer.h"
#include "src/widgets/GLProgramWithUniforms.h"

// The engine notifications the game posts and observes; every poster and observer uses these.
namespace GameNotifications {

// After the renderer reports a new frame size; the main menu lays itself out again.
constexpr const char* kScreenSizeChanged = "kNotificationScreenSizeChanged";
// The window lost focus; the level map drops the touches it tracks.
constexpr const char* kAppWillResignActive = "kNotificationAppWillResignActive";
constexpr const char* kAppEnterBackground = "kNotificationAppEnterBackground";
// The engine's own name: its objects rebuild their GL state after a re-created context.
constexpr const char* kComeToForeground = engine::Renderer::kEventComeToForeground;
// Posted after kComeToForeground; the shader sprites rebuild their programs.
constexpr const char* kGLSurfaceRecreated = kNotificationGLSurfaceRecreated;
constexpr const char* kInterstitialAdsClosed = "kNotificationInterstitialAdsClosed";
constexpr const char* kBannerAdsShowsUp = "kNotificationBannerAdsShowsUp";
constexpr const char* kHideBannerRemoveAdsButton = "kNotificationHideBannerRemoveAdsButton";
constexpr const char* kRemoveAdsTaskFinished = "kNotificationRemoveAdsTaskFinished";
constexpr const char* kMobVistaSDKInitialized = "kNotificationMobVistaSDKInitialized";
constexpr const char* kUserRatedForFreeCoins = "kNotificationUserRatedForFreeCoins";
constexpr const char* kAdsVideoPlayed = "kNotificationAdsVideoPlayed";
constexpr const char* kAdsVideoIsReadyToPlay = "kNotificationAdsVideoIsReadyToPlay";

} // namespace GameNotifications
