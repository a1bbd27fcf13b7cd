// The run service's loot objects on the map: made from the loot templates or taken from
// their first-in first-out pools, moved every frame, drawn together at a wave's end and
// forgotten with the wave's cache scenes. What a pickup grants is in MainService_Loot.cpp.
//
// Kept apart from the pickup rules: the loot object's kinds and the offer service's crate
// kinds are two enums of one name.
#include "combat/map/MapServices.h"
#include "combat/map/PickupLoot.h"
#include "combat/units/Unit.h"
#include "data/content/ContentDatabase.h"
#include "data/content/ItemServiceContent.h"
#include "director/battle/BattlePlayers.h"
#include "director/service/MainService.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace bagfire {

using platform::Log;

PickupLoot* MainService::TakeLoot(LootKind kind) {
    if (PickupLoot* pooled = m_ConsumablePickPool.Pop()) return pooled;
    auto items = ContentDatabase::Loaded<ItemServiceContent>();
    std::string path = items ? items->PickTemplate : std::string();
    // The shipped loot comes in one template per kind; a single pickup template may stand for all.
    if (!platform::Templates::Has(path)) path = MapServices::LootTemplate(static_cast<int>(kind));
    platform::GameObject* go = platform::Templates::Has(path) ? platform::Templates::Instantiate(path) : nullptr;
    PickupLoot* loot = go ? go->GetComponent<PickupLoot>() : nullptr;
    if (!loot) {
        if (go) platform::Object::Destroy(go);
        Log::ErrorF("MainService: no loot template \"{}\"; the loot is not placed", path);
        return nullptr;
    }
    if (m_ConsumableScene.IsValid()) platform::SceneManager::MoveGameObjectToScene(go, m_ConsumableScene);
    platform::Ref<MainService> self(this);
    loot->OnPickup = [self](PickupLoot* picked) {
        if (MainService* service = self.get()) service->OnLootPickedUp(picked);
    };
    return loot;
}

void MainService::PlaceLoot(const LootDrop& drop) {
    PickupLoot* loot = TakeLoot(drop.Type);
    if (!loot) return;
    loot->gameObject()->SetActive(true);
    loot->PickupType = static_cast<PickupType>(drop.Type);
    if (!drop.Picture.empty())
        if (auto* sprite = loot->GetComponentInChildren<platform::SpriteRenderer>(true)) sprite->SetPicture(drop.Picture);
    loot->ToBeProcessedAtEndOfWave = drop.ToBeProcessedAtEndOfWave;
    loot->EquipData = drop.Equip;
    platform::Transform* t = loot->transform();
    t->SetPosition({drop.Start.x, drop.Start.y, 0});
    t->SetLocalRotation(drop.Rotation);
    loot->PushBackDestination = {drop.PushBack.x, drop.PushBack.y, 0};
    loot->InitData();
    if (drop.HasAttractedPos) loot->AttractedPos = drop.AttractedPos;
    if (platform::TextRenderer2D* label = loot->ItemName()) {
        label->text = drop.Label;
        label->color = drop.LabelColor;
        label->gameObject()->SetActive(drop.LabelShown);
    }
    m_Consumables.emplace_back(loot);
}

void MainService::OnLootPickedUp(PickupLoot* loot) {
    if (!loot) return;
    LootPickup pickup;
    pickup.Type = static_cast<LootKind>(loot->PickupType);
    pickup.Value = loot->Value;
    pickup.Boosted = loot->Boosted > 1;
    pickup.ToBeProcessedAtEndOfWave = loot->ToBeProcessedAtEndOfWave;
    const platform::Vector3 at = loot->transform()->position();
    pickup.Position = {at.x, at.y};
    if (platform::Transform* by = loot->AttractedBy.get()) {
        Unit* unit = by->gameObject()->GetComponentInParent<Unit>();
        pickup.AttractedByLocalPlayer = unit && unit == Player.get();
        pickup.AttractedByBot = unit && !pickup.AttractedByLocalPlayer && BattlePlayers::Of(unit);
    }
    // Every kind leaves its live list, the kinds without a grant too, so nothing is moved twice.
    auto drop = [loot](std::vector<platform::Ref<PickupLoot>>& list) {
        for (size_t i = list.size(); i-- > 0;)
            if (list[i].get() == loot) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        return false;
    };
    const bool wasGold = drop(m_Golds);
    const bool wasConsumable = drop(m_Consumables);
    if (wasGold || (pickup.Type == LootKind::Gold && !wasConsumable)) m_GoldPickPool.Push(loot);
    else if (wasConsumable) m_ConsumablePickPool.Push(loot);
    OnLootPickedUp(pickup);
}

void MainService::MoveLoot() {
    for (size_t i = m_Consumables.size(); i-- > 0;) {
        if (i >= m_Consumables.size()) continue;  // a pickup took more than itself
        if (PickupLoot* loot = m_Consumables[i].get()) loot->OnUpdate();
    }
    for (size_t i = m_Golds.size(); i-- > 0;) {
        if (i >= m_Golds.size()) continue;
        if (PickupLoot* loot = m_Golds[i].get()) loot->OnUpdate();
    }
}

void MainService::GatherLoot(platform::Vector3 goldTarget, bool attractConsumables) {
    for (const auto& ref : m_Golds)
        if (PickupLoot* gold = ref.get()) {
            gold->AttractedBy = nullptr;
            if (platform::Collider2D* c = gold->PickupCollider()) c->SetEnabled(false);
            gold->AttractedPos = {goldTarget.x, goldTarget.y, 0};
        }
    if (!attractConsumables) return;
    Unit* player = Player.get();
    platform::Transform* target = player ? player->transform() : nullptr;
    for (size_t i = m_Consumables.size(); i-- > 0;)
        if (PickupLoot* loot = m_Consumables[i].get()) loot->SetConsumablesAttractedBy(target);
}

void MainService::ForgetLoot() {
    m_Consumables.clear();
    m_Golds.clear();
    m_ConsumablePickPool.Clear();
    m_GoldPickPool.Clear();
}

} // namespace bagfire
