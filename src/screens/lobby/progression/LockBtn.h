#pragma once
// A lobby feature button that stays locked until a difficulty level has been passed. The
// unlock is stored in the account save's LockState by feature; only SetUnLock writes it.

#include <array>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/serial/Fields.h"

namespace bagfire {

namespace platform {
class GameObject;
}

enum class LockBtnType { Sweep = 0, Mall = 1, Equip = 2, Talent = 3, Task = 4, Pray = 5, Gift = 6, Card = 7, Fund = 8,
                         Challenge = 9 };

constexpr auto SerialEnumNames(LockBtnType) {
    using T = LockBtnType;
    return std::array{platform::EnumName<T>{T::Sweep, "Sweep"},   platform::EnumName<T>{T::Mall, "Mall"},
                      platform::EnumName<T>{T::Equip, "Equip"},   platform::EnumName<T>{T::Talent, "Talent"},
                      platform::EnumName<T>{T::Task, "Task"},     platform::EnumName<T>{T::Pray, "Pray"},
                      platform::EnumName<T>{T::Gift, "Gift"},     platform::EnumName<T>{T::Card, "Card"},
                      platform::EnumName<T>{T::Fund, "Fund"},     platform::EnumName<T>{T::Challenge, "Challenge"}};
}

class LockBtn : public platform::Component {
public:
    /// The pass level that opens each feature, by LockBtnType.
    static constexpr std::array<int, 10> LockLevel = {1, 1, 0, 1, 1, 0, 3, 4, 5, 2};

    LockBtnType LockType = LockBtnType::Sweep;
    /// 0: the whole button hides while locked; otherwise its lock mark shows.
    int TypeId = 0;
    /// The lock mark, a path below the button (used when TypeId is not 0).
    std::string LockObjPath = "LockObj";

    bool IsLock() const;
    /// Locked, and the highest passed level reaches the feature's level.
    bool CanUnLock() const;
    /// Shows the button or its lock mark as the stored state says.
    void Init();
    /// Stores the feature as unlocked, saves, and shows it.
    void SetUnLock();
    /// The click on a locked feature: a toast naming the difficulty that opens it.
    void OnClickItem();
    platform::GameObject* LockObj() const;

    template <class V>
    void Fields(V& v) {
        v("LockType", LockType);
        v("TypeId", TypeId);
        v("LockObj", LockObjPath);
    }
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<LockBtn>(*this); }
    LockBtn() = default;
    LockBtn(const LockBtn& o) : platform::Component(o), LockType(o.LockType), TypeId(o.TypeId), LockObjPath(o.LockObjPath) {}
};

} // namespace bagfire
