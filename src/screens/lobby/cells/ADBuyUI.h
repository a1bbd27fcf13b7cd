#pragma once
// A small yes/no offer panel of the battle screens (the revive offer): a benefit paid by
// watching ads (the ad variant, with ads watched of ads needed) or by held goods (the goods
// variant), with the uses left. It only shows and calls back; the caller decides.

#include <functional>
#include <memory>

#include "platform/engine/Component.h"

namespace bagfire {

namespace platform {
class GameObject;
}
namespace platform::ui {
class Text;
}

class ADBuyUI : public platform::Component {
public:
    platform::ui::Text* ADLookCount = nullptr;
    platform::ui::Text* UseCount = nullptr;
    platform::ui::Text* UseGoodsCount = nullptr;
    /// The button groups of the ad variant (0) and of the goods variant (1).
    platform::GameObject* BtnsOK[2] = {nullptr, nullptr};
    std::function<void()> m_Yes;
    std::function<void()> m_No;

    /// "Txt_Rebirth_Number" with the uses left and the uses in all.
    static std::string UseText(int leftCount, int useCount);

    void InitADData(int needadCount, int lookadCount, int leftCount, int useCount, std::function<void()> yes,
                    std::function<void()> no);
    void InitData(int leftCount, int useCount, std::function<void()> yes, std::function<void()> no);
    /// After a watched ad that does not complete the count yet: the texts, and yes may be taken again.
    void UpdateADText(int needadCount, int lookadCount, int leftCount, int useCount);
    /// Calls yes once per showing (a second press would ask for a second ad or spend twice).
    void OnClickYes();
    void OnClickNo();
    /// The yes did not go through (the ad failed): it may be taken again.
    void AllowYesAgain() { m_yesTaken = false; }
    bool YesTaken() const { return m_yesTaken; }

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<ADBuyUI>(); }

protected:
    void Awake() override;

private:
    void ShowVariant(int variant);
    bool m_yesTaken = false;
};

} // namespace bagfire
