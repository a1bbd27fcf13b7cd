#pragma once
// One player slot of the co-op and live pre-match panel: the player's head, their
// character with its level text, their name and the ready mark. Slot 0 is the local
// player's.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform {
class ArmatureComponent;
class GameObject;
} // namespace platform
namespace platform::ui {
class Text;
}
class UserInfo;

class UIPlayerItem : public platform::Component {
public:
    static constexpr const char* HEAD_ARMATURE = "Character_001";
    static constexpr int HEAD_SCALE = 13;

    int Index = 0;
    platform::GameObject* HeadIcon = nullptr;
    platform::ui::Text* ItemName = nullptr;
    platform::ui::Text* PlayerName = nullptr;
    platform::GameObject* Ready = nullptr;
    platform::Ref<platform::ArmatureComponent> m_PreviewArmature;

    /// Shows the player: the local player's slot (0) waits to be readied, a bot's is ready at once.
    void Init(const UserInfo& player);
    void SetReady();
    bool IsReady() const;

    template <class V>
    void Fields(V& v) {
        v("Index", Index);
    }
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIPlayerItem>(*this); }
    UIPlayerItem() = default;
    UIPlayerItem(const UIPlayerItem& o) : platform::Component(o), Index(o.Index) {}

protected:
    void Awake() override;
};

} // namespace bagfire
