#include "src/monetisation/InterstitialAdsTransitionScene.h"

#include "src/router/GameManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/monetisation/AdsManager.h"
#include "src/widgets/SceneHolding.h"

engine::Scene* InterstitialAdsTransitionScene::scene() { return sceneHolding<InterstitialAdsTransitionScene>(); }

InterstitialAdsTransitionScene::InterstitialAdsTransitionScene()
{
    addPlaceholder("InterstitialAdsTransitionScene");
    AdsManager::sharedInstance()->setCallbackWhenInterstitialAdsIsHidden([] {
        // Runs once: a later hidden notice belongs to another scene's ad.
        AdsManager::sharedInstance()->setCallbackWhenInterstitialAdsIsHidden([] {});
        GameManager::sharedInstance()->continueNextScene();
        UserDataManager::sharedInstance()->saveInterstitialAdsShowTime();
    });
}

InterstitialAdsTransitionScene::~InterstitialAdsTransitionScene()
{
    AdsManager::sharedInstance()->setCallbackWhenInterstitialAdsIsHidden([] {});
}
