/*
 * A day compares its own number with the save's count of signed days to decide between locked,
 * claimable and waiting. Presses on the day's button and on its reward cells meet in one check,
 * which hands over to the page's callback. The day neither writes the save nor redraws itself
 * after a press, so the callback's side has to do both.
 */
#include "screens/lobby/widgets/UISignItem.h"

#include "data/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"
#include "screens/lobby/ViewParts.h"
#include "screens/lobby/cells/UIGoodsItem.h"

namespace bagfire {

using CallBack::StateResult;
using lobby::Show;

void UISignItem::Awake() {
    RedPoint = lobby::OptionalObject(this, "RedPoint");
    Lock = lobby::OptionalObject(this, "Lock");
    Items.clear();
    // Hidden cells are included, since Init may have switched some off or the view may start with
    // them inactive.
    if (platform::GameObject* list = lobby::RequiredObject(this, "Items"))
        Items = list->GetComponentsInChildren<UIGoodsItem>(true);
    if (auto* button = GetComponent<platform::ui::Button>()) {
        platform::Ref<UISignItem> self(this);
        button->onClick.AddListener([self] {
            if (self) self->OnClickItem();
        });
    }
}

void UISignItem::Init(int day, RewardDatas rewards, Callback callback) {
    Day = day;
    Datas = std::move(rewards);
    CallAction = std::move(callback);
    Show(RedPoint, false);
    Show(Lock, false);
    if (Datas.Datas.size() > Items.size())
        platform::Log::WarningF("UISignItem: day {} has {} rewards for {} cells; the first {} are shown", day,
                                Datas.Datas.size(), Items.size(), Items.size());
    // The cells keep this callback, so it holds a Ref and answers Lock once the day is gone.
    platform::Ref<UISignItem> self(this);
    for (size_t i = 0; i < Items.size(); ++i) {
        UIGoodsItem* cell = Items[i];
        const bool has = i < Datas.Datas.size();
        cell->gameObject()->SetActive(has);
        if (!has) continue;
        cell->Init(Datas.Datas[i].Config, Datas.Datas[i].Value);
        // Both the press and its release ask: the press signs in, and the release of that
        // press then finds today signed and does nothing.
        cell->SetOnPointCallBack([self](UIGoodsItem*, bool) { return self ? self->SetClickItem() : StateResult::Lock; });
    }
    SetState();
}

void UISignItem::SetState() {
    SaveManager* save = SaveManager::Instance();
    if (!save) return;
    // With 3 days signed and today still open, days 0 to 2 are locked and day 3 has the red point.
    // With 4 signed and today done, day 4 shows neither mark until today's flag clears.
    const int signedDays = save->SignDays();
    if (Day < signedDays) {
        Show(Lock, true);
        Show(RedPoint, false);
        return;
    }
    Show(Lock, false);
    Show(RedPoint, Day == signedDays && !save->IsSign());
}

StateResult UISignItem::SetClickItem() {
    SaveManager* save = SaveManager::Instance();
    // Read afresh from the save at each press, so a day drawn earlier cannot be signed on outdated
    // marks.
    if (!save || save->IsSign() || Day != save->SignDays()) return StateResult::Lock;
    if (CallAction) CallAction(this);
    return StateResult::OK;
}

} // namespace bagfire
