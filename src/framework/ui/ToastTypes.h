/*
 * Gives names to the toast styles, ad panels, tutorial line sets and interface sounds, with value
 * counts for the first three.
 */
#pragma once
// Styles of the toast, panels of the ad-offer dialog, line sets of the tutorial dialog.

#include <array>

#include "platform/serial/Fields.h"

namespace bagfire {

enum class ToastType { Tips1 = 0, Tips2 = 1, Tips3 = 2, Tips4 = 3 };
enum class AdType { Speed2 = 0, Speed4 = 1, NotSliver = 2, UseSkill = 3, Pass = 4, Call = 5, Login = 6, Box = 7,
                    Gold = 8, LoseGold = 9 };
enum class TeachDialogType { BossAppear = 0, ReBuild = 1, Prop = 2, Fail = 3, Success = 4 };
enum class UISFXType { Click = 0, Close = 1, Other = 2 };

// Each count is the highest value plus one: AdType runs from 0 to 9, hence 10. Adding a value
// means raising its count.
constexpr int TOAST_TYPE_COUNT = 4;
constexpr int AD_TYPE_COUNT = 10;
constexpr int TEACH_DIALOG_TYPE_COUNT = 5;

constexpr auto SerialEnumNames(UISFXType) {
    return std::array{platform::EnumName<UISFXType>{UISFXType::Click, "Click"},
                      platform::EnumName<UISFXType>{UISFXType::Close, "Close"},
                      platform::EnumName<UISFXType>{UISFXType::Other, "Other"}};
}

} // namespace bagfire
