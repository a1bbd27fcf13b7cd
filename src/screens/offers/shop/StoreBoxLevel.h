#pragma once
// The chest level panel of the shop: browses the chest levels 1 to 10 and shows how many
// picks of each rarity each chest gains at the level browsed.

#include <memory>
#include <vector>

#include "platform/engine/Component.h"

namespace bagfire {

namespace platform {
class GameObject;
}
namespace platform::ui {
class Text;
}

class StoreBoxLevel : public platform::Component {
public:
    platform::GameObject* BtnLeft = nullptr;
    platform::GameObject* BtnRight = nullptr;
    platform::ui::Text* TxtBoxLv = nullptr;
    std::vector<platform::ui::Text*> TxtBox1Adds;
    std::vector<platform::ui::Text*> TxtBox2Adds;
    int curBoxLevel = 1;

    static std::vector<std::string> BoundNames();

    void InitData(int level);
    void OnClickLeft();
    void OnClickRight();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<StoreBoxLevel>(*this); }
    StoreBoxLevel() = default;
    StoreBoxLevel(const StoreBoxLevel& o) : platform::Component(o) {}

protected:
    void Awake() override;
    void OnEnable() override;
};

} // namespace bagfire
