/*
 * Keeps one table of replaceable functions, built with defaults on the first Get() and refilled by
 * a registered reset. InstallCombatServices replaces the health tip alone, while ListSeams hands
 * the live table and a freshly defaulted one to the list side by side. InstallDefaults and the
 * reset drop whatever was installed before, so services have to be installed after them.
 */
#include "combat/monsters/MonsterHooks.h"

#include "combat/map/TipManager.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/core/SeamList.h"

namespace bagfire {

namespace {

MonsterHooks* g_hooks = nullptr;

void FillDefaults(MonsterHooks& h) {
    h.PauseBattle = [](bool) {};
    h.ShowRewardPopup = [](const std::vector<GoodsItem>& goods, std::function<void()> onClosed) {
        // Without the popup the reward is still granted: it is never lost.
        for (const GoodsItem& item : goods)
            if (item.Config) item.Config->AddGoods(item.Value, true);
        platform::Log::MessageF("Monsters: {} reward goods granted without a popup", goods.size());
        if (onClosed) onClosed();
    };
    h.ShowHealthTip = [](int, platform::Vector2) {};
    h.MakeLifeBar = [](Boss&) -> std::unique_ptr<BossLifeBar> { return nullptr; };
}

} // namespace

MonsterHooks& MonsterHooks::Get() {
    if (!g_hooks) {
        g_hooks = new MonsterHooks();
        FillDefaults(*g_hooks);
        // The table is refilled in place, so references obtained from Get() stay valid across a
        // reset.
        platform::RegisterReset("MonsterHooks", [] { FillDefaults(*g_hooks); });
    }
    return *g_hooks;
}

void MonsterHooks::InstallDefaults() { FillDefaults(Get()); }

void MonsterHooks::InstallCombatServices() {
    Get().ShowHealthTip = [](int amount, platform::Vector2 at) {
        // The manager is looked up at each call, so the hook can be installed before a battle
        // exists.
        if (TipManager* tips = TipManager::Instance()) tips->ShowTip(TipType::Health, amount, at, nullptr);
    };
}

void MonsterHooks::ListSeams(platform::SeamList& list) {
    const MonsterHooks& now = Get();
    MonsterHooks standIn;
    FillDefaults(standIn);
#define BAGFIRE_MONSTER_SEAM(name) list.Hook("MonsterHooks::" #name, now.name, standIn.name)
    BAGFIRE_MONSTER_SEAM(PauseBattle);
    BAGFIRE_MONSTER_SEAM(ShowRewardPopup);
    BAGFIRE_MONSTER_SEAM(ShowHealthTip);
    BAGFIRE_MONSTER_SEAM(MakeLifeBar);
#undef BAGFIRE_MONSTER_SEAM
}

} // namespace bagfire
