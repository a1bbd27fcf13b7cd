#pragma once
// A miner of the home base: it walks from the home to its tower (gold or wood) while the
// rest between waves lasts (or always, with the upgrade that lets it ignore enemies),
// collects there for a while, and brings the run's gold or wood home. A walk to the tower
// is abandoned when a wave starts; a collection once started is finished and brought home.
//
// Parts found by name: "BonesContainer" (holds its figure).

#include <memory>

#include "director/home/TowerMiner.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

class MinerConfig;
namespace platform {
class ArmatureComponent;
}

class NPCGold : public platform::Component {
public:
    enum : int { AtHome = 0, ToTower = 1, Collecting = 2, ToHome = 3 };
    static constexpr const char* FIGURE = "Character_001";
    /// The character figure's scale: our figures are drawn at the units' own size.
    static constexpr int FIGURE_SCALE = 100;
    /// The figure's "Body" displays of the gold and the wood miner follow the heroes'.
    static constexpr int SKIN_BASE = 6;
    /// Never slower than this, whatever the upgrades and the random part say (units a second).
    static constexpr float MIN_SPEED = 10.0f;

    bagfire::MinerType MinerType = bagfire::MinerType::Gold;
    platform::Ref<platform::Transform> BonesContainer;
    int State = AtHome;
    platform::Vector3 targetPosition;
    float CollectTime = 0;
    float CollectMaxTime = 5;
    float RandomSpeed = 0;

    void Init();
    float GetMoveSpeed() const;
    float GetCollectTime() const;
    float GetCost() const;
    bool IgnoreEnemy() const;
    /// One step toward the target; true on arrival (placed on it).
    bool Move();
    /// The tower's display shows this miner's collection.
    void UpdateProgressBar();
    /// Faces right (true) or left.
    void SwitchForward(bool right);
    /// Changes the kind (the figure's look follows).
    void SetMinerType(bagfire::MinerType type);
    bool Carrying() const { return m_carrying; }

    platform::ArmatureComponent* Armature() const { return m_Armature.get(); }
    bool FigureShown() const;

    template <class V>
    void Fields(V& v) {
        int type = static_cast<int>(MinerType);
        v("MinerType", type);
        MinerType = static_cast<bagfire::MinerType>(type);
    }
    std::unique_ptr<platform::Component> Clone() const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<MinerConfig> Config(int prop) const;
    TowerMiner* Tower() const;
    void ShowFigure(bool shown);
    void Arrived();

    platform::Ref<platform::ArmatureComponent> m_Armature;
    bool m_initDone = false;
    /// Set by a finished collection: a miner that turned back on the way brings nothing.
    bool m_carrying = false;
};

} // namespace bagfire
