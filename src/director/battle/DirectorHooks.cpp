#include "director/battle/DirectorHooks.h"

#include <cmath>

#include "combat/units/Unit.h"
#include "platform/core/Reset.h"
#include "platform/core/SeamList.h"
#include "platform/engine/GameObject.h"
#include "run/RunData.h"

namespace bagfire {

namespace {

/// Health of a player standing in for the real controller: the run's maximum health.
void FullHealth(Unit& player) {
    // The run's stat replaces the unit's own maximum, cut toward zero and held at 1 or more: 120.9
    // gives 120, 0.4 gives 0 and then 1. Without a run the unit's own maximum stays.
    int maxHp = player.MaxStats.health;
    if (RunData* run = RunData::ins()) maxHp = static_cast<int>(std::trunc(run->GetAllStat("stat_max_hp")));
    player.MaxStats.health = std::max(1, maxHp);
    player.CurrentStats.Copy(player.MaxStats, false);
}

} // namespace

DirectorHooks DirectorHooks::Defaults() {
    DirectorHooks h;
    h.InitBot = [](Unit& bot, UserInfo&) {
        bot.Init();
        FullHealth(bot);
    };
    h.BotRoundOver = [](Unit&) {};
    h.AddBotDataEffects = [](Unit&) {};
    h.ShowPortal = [] {};
    h.CanShowChapterGift = [](int) { return false; };
    h.ShowBackpack = [](bool) {};
    h.BindHud = [](UIMenuBase&) -> platform::Component* { return nullptr; };
    h.ShowSkillBtn = [] {};
    h.StartSkillEffect = [] {};
    h.SetTeachWin = [] {};
    h.SetPlayerPageState = [](float) {};
    h.AssetsWorldPos = [] { return platform::Vector3{}; };
    h.SetResultType = [](UIMenuBase&, int, bool) {};
    h.ShowReviveGoods = [](int, int, std::function<void()>, std::function<void()>) {};
    h.ShowReviveAd = [](int, int, int, int, std::function<void()>, std::function<void()>) {};
    h.UpdateReviveAd = [](int, int, int, int) {};
    h.AllowReviveAgain = [] {};
    h.HideRevive = [] {};
    h.ReviveShown = [] { return false; };
    h.ShowCardPanel = [](const std::shared_ptr<CardBase>&, platform::Vector2) {};
    h.HideCardPanel = [] {};
    h.HasTeachManager = [] { return false; };
    h.TeachWaitEvent = [](const std::string&) {};
    h.StartRecord = [] {};
    h.StopRecord = [] {};
    return h;
}

DirectorHooks& DirectorHooks::Get() {
    static DirectorHooks hooks = Defaults();
    static const bool registered = [] {
        platform::RegisterReset("DirectorHooks", [] { hooks = Defaults(); });
        return true;
    }();
    (void)registered;
    return hooks;
}

void DirectorHooks::ListSeams(platform::SeamList& list) {
    const DirectorHooks& now = Get();
    static const DirectorHooks standIn = Defaults();
// The macro makes the listed name from the field's name. A new hook needs a line here and a
// default in Defaults, since calling an empty std::function throws.
#define BAGFIRE_DIRECTOR_SEAM(name) list.Hook("DirectorHooks::" #name, now.name, standIn.name)
    BAGFIRE_DIRECTOR_SEAM(InitBot);
    BAGFIRE_DIRECTOR_SEAM(BotRoundOver);
    BAGFIRE_DIRECTOR_SEAM(AddBotDataEffects);
    BAGFIRE_DIRECTOR_SEAM(ShowPortal);
    BAGFIRE_DIRECTOR_SEAM(CanShowChapterGift);
    BAGFIRE_DIRECTOR_SEAM(ShowBackpack);
    BAGFIRE_DIRECTOR_SEAM(BindHud);
    BAGFIRE_DIRECTOR_SEAM(ShowSkillBtn);
    BAGFIRE_DIRECTOR_SEAM(StartSkillEffect);
    BAGFIRE_DIRECTOR_SEAM(SetTeachWin);
    BAGFIRE_DIRECTOR_SEAM(SetPlayerPageState);
    BAGFIRE_DIRECTOR_SEAM(AssetsWorldPos);
    BAGFIRE_DIRECTOR_SEAM(SetResultType);
    BAGFIRE_DIRECTOR_SEAM(ShowReviveGoods);
    BAGFIRE_DIRECTOR_SEAM(ShowReviveAd);
    BAGFIRE_DIRECTOR_SEAM(UpdateReviveAd);
    BAGFIRE_DIRECTOR_SEAM(AllowReviveAgain);
    BAGFIRE_DIRECTOR_SEAM(HideRevive);
    BAGFIRE_DIRECTOR_SEAM(ReviveShown);
    BAGFIRE_DIRECTOR_SEAM(ShowCardPanel);
    BAGFIRE_DIRECTOR_SEAM(HideCardPanel);
    BAGFIRE_DIRECTOR_SEAM(HasTeachManager);
    BAGFIRE_DIRECTOR_SEAM(TeachWaitEvent);
    BAGFIRE_DIRECTOR_SEAM(StartRecord);
    BAGFIRE_DIRECTOR_SEAM(StopRecord);
#undef BAGFIRE_DIRECTOR_SEAM
}

} // namespace bagfire
