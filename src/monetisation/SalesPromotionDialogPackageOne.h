#pragma once

#include "src/monetisation/SalesPromotionDialogSinglePowerUp.h"

// The offer after a pack was bought in the in-play store: the same pack again with free extras,
// for 15 seconds.
class SalesPromotionDialogPackageOne : public SalesPromotionDialogSinglePowerUp {
public:
    SalesPromotionDialogPackageOne();

    void showUpAfterStoreDialogIsHidden(DeferredCallHost* director);

    void onHidden() override;
};
