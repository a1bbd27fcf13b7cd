/*
 * Ties a lobby button to one slot of the save's LockState, where zero means locked. IsLock reads
 * the slot, SetUnLock writes it, and Init turns the result into what is visible, so Init has to
 * run again after a change made elsewhere.
 */
#include "screens/lobby/progression/LockBtn.h"

#include "data/content/GameData.h"
#include "data/save/SaveManager.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIView.h"

namespace bagfire {

namespace {
size_t Index(LockBtnType type) { return static_cast<size_t>(type); }
} // namespace

bool LockBtn::IsLock() const {
    SaveManager* sm = SaveManager::Instance();
    if (!sm) return true;
    const auto& state = sm->state.LockState;
    // A save whose list is too short for this feature counts as locked, as does a missing save
    // manager.
    return Index(LockType) >= state.size() || state[Index(LockType)] == 0;
}

bool LockBtn::CanUnLock() const {
    SaveManager* sm = SaveManager::Instance();
    // Card needs level 4: a best level of 3 keeps it shut, 4 lets it open.
    return sm && IsLock() && sm->GetMaxPassLevel() >= LockLevel[Index(LockType)];
}

platform::GameObject* LockBtn::LockObj() const {
    if (LockObjPath.empty()) return nullptr;
    platform::Transform* t = platform::ui::FindUIChild(this, LockObjPath, false);
    return t ? t->gameObject() : nullptr;
}

void LockBtn::Init() {
    const bool locked = IsLock();
    if (TypeId == 0) {
        gameObject()->SetActive(!locked);
    } else if (platform::GameObject* mark = LockObj()) {
        mark->SetActive(locked);
    }
}

void LockBtn::SetUnLock() {
    if (SaveManager* sm = SaveManager::Instance()) {
        auto& state = sm->state.LockState;
        // Slots added on the way stay locked: with two stored, unlocking Challenge (9) grows the
        // list to ten and leaves 2 to 8 at zero.
        if (state.size() <= Index(LockType)) state.resize(Index(LockType) + 1, 0);
        state[Index(LockType)] = 1;
        sm->Save();
    }
    Init();
}

void LockBtn::OnClickItem() {
    auto content = GameData::Instance();
    UIManagers* mgr = UIManagers::Instance();
    if (!content || !mgr) return;
    for (const auto& difficulty : content->AllDifficulty) {
        if (!difficulty || difficulty->Level() != LockLevel[Index(LockType)]) continue;
        mgr->ShowToast(ToastType::Tips4,
                       ExtensionsStatic::GetTranslation("Txt_UI_LockBtnTip", difficulty->ItemName), 3.0f);
        return;
    }
}

} // namespace bagfire
