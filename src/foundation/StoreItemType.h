/*
 * Numbers the store's packs; UserDataManager saves the last purchased pack as this integer, so
 * renumbering an entry would change what an earlier save reads back as.
 */
#pragma once

// The store's packs, stored as their numbers.
enum StoreItemType : int {
    StoreItemTypeOneVortelWind = 0,
    StoreItemTypeVortelWindPack1 = 1,
    StoreItemTypeVortelWindPack2 = 2,
    StoreItemTypeVortelWindPack3 = 3,
    StoreItemTypeVortelWindPack4 = 4,
    StoreItemTypeLaserAimPack1 = 5,
    StoreItemTypeLaserAimPack2 = 6,
    StoreItemTypeLaserAimPack3 = 7,
    StoreItemTypeLaserAimPack4 = 8,
    StoreItemTypeTinyPowerUpPack = 9,
    StoreItemTypeLittlePowerUpPack = 10,
    StoreItemTypeDeluxePowerUpPack = 11,
    StoreItemTypeNone = 12,
};
