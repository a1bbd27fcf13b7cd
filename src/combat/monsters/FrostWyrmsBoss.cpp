/*
 * Takes a boss from its opening animation into idle, and pays a one-time reward at its death. Init
 * plays "Born" once; its completion event sets the idle state and starts the idle loop. Attacks
 * require "Idle" as the last animation, so none starts during the birth. Death runs the base
 * handling first and then tries the reward, which a stored flag limits.
 */
#include "combat/monsters/FrostWyrmsBoss.h"

#include "combat/monsters/BossKinds.h"
#include "combat/monsters/MonsterHooks.h"
#include "data/content/GoodsConfig.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "run/ItemService.h"

namespace bagfire {

void FrostWyrmsBoss::Init() {
    Boss::Init();
    if (platform::ArmatureAnimation* anim = ArmatureAnimation()) anim->Play("Born", 1);
}

bool FrostWyrmsBoss::CanUpdateAnimation() {
    return !BossHoldsPose(*this, true) && MonsterController::CanUpdateAnimation();
}

bool FrostWyrmsBoss::CanAttack() { return Unit::CanAttack() && LastAnimationIs("Idle"); }

void FrostWyrmsBoss::AnimationListener(const std::string& type, const platform::ArmatureEvent& event) {
    Boss::AnimationListener(type, event);
    // A boss killed while being born must not be put back into its idle loop when that animation
    // completes.
    if (type == platform::ArmatureEventType::COMPLETE && event.name == "Born" && !IsDead) {
        m_MoveState = MoveState::Idle;
        PlayLoop("Idle", true);
    }
}

void FrostWyrmsBoss::Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) {
    if (IsDead) return;
    Boss::Die(Killer, knockback_vector, isClearUp);
    GrantFirstReward(Killer);
}

void FrostWyrmsBoss::GrantFirstReward(Unit* killer) {
    if (!killer || !FirstReward || platform::PlayerPrefs::GetInt(FIRST_REWARD_KEY, 0) != 0) return;
    std::shared_ptr<GoodsConfig> diamonds = ItemService::ins().GetGoodsConfig(GoodsType::Diamond);
    if (!diamonds) {
        // Kept for a later kill: the content may be mended.
        platform::Log::Warning("Monsters: the content has no diamond goods; the first boss reward waits");
        return;
    }
    std::vector<GoodsItem> goods{GoodsItem(diamonds, FIRST_REWARD_DIAMONDS)};
    // Set only after the goods were found, so missing content does not use up the reward, and
    // before the popup opens, so another kill meanwhile finds it already taken.
    platform::PlayerPrefs::SetInt(FIRST_REWARD_KEY, 1);
    MonsterHooks& hooks = MonsterHooks::Get();
    hooks.PauseBattle(true);
    hooks.ShowRewardPopup(goods, [] { MonsterHooks::Get().PauseBattle(false); });
}

} // namespace bagfire
