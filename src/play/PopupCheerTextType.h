#pragma once

// The praising pictures by how many balls one shot removed, weakest first.
enum PopupCheerTextType : int {
    PopupCheerTextTypeNice = 0,
    PopupCheerTextTypeCool = 1,
    PopupCheerTextTypeGreat = 2,
    PopupCheerTextTypeWonderful = 3,
    PopupCheerTextTypeIncredible = 4,
};

constexpr int kPopupCheerTextTypeCount = 5;
