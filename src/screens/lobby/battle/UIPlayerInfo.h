#pragma once
// The pre-match panel of the co-operative and live modes over the battle page: it stands
// in for matchmaking. A 30 s ready countdown runs; in the co-operative mode bots join the
// match roster at random intervals and fill the slots, in the live mode a player counter
// climbs towards 100. The match starts when every slot is ready (co-op), when the
// counter is full and the player ready (live), or when the countdown runs out. Nothing in
// the lobby opens it yet: Open lays it over a battle page for the screen that will.

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform {
class GameObject;
}
namespace platform::ui {
class Text;
}
class UIChoicePage;
class UIPlayerItem;
class UserInfo;

class UIPlayerInfo : public platform::Component {
public:
    static constexpr const char* VIEW = "UIPlayerInfo";
    static constexpr float READY_SECONDS = 30;
    /// The roster takes bots while it holds at most this many players less one.
    static constexpr int MAX_MATCH_PLAYERS = 4;

    platform::ui::Text* NetWorkTime = nullptr;
    std::vector<UIPlayerItem*> Players;
    platform::ui::Text* TxtPlayerNums = nullptr;
    float ReadyTime = 0;
    float InitPlayerTime = 0;
    platform::Ref<UIChoicePage> ChoicePage;
    int PlayerNums = 0;
    int PlayerMaxNums = 100;
    bool IsReady = false;

    /// The page's panel (made from its view under the page the first time), shown and
    /// started, with the local player in slot 0. Null (logged) when the view cannot be had.
    static UIPlayerInfo* Open(UIChoicePage& page);

    /// Starts the wait for the current match mode; in the single-player mode it only hides
    /// the countdown.
    void Init(UIChoicePage* page);
    /// Shows `player` in slot `index`; a slot the panel does not have is refused (logged).
    void InitPlayer(int index, const UserInfo& player);
    /// The local player is ready: slot 0's mark.
    void SetPlayerReady();
    bool IsPlayerReady() const { return IsReady; }
    /// Starts the match when every slot the match can fill is ready.
    void CheckAllPlayerReady();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIPlayerInfo>(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void StepCooperation(float dt);
    void StepLive(float dt);
    /// Whether the countdown ran out this frame (the text follows it).
    bool CountDown(float dt);
    /// The page readies the player, and slot 0 shows it.
    void AutoReady();
    void AutoGameStart();
    void ShowPlayerNums();
    platform::GameObject* PlayerNumsRow() const;

    bool m_started = false;
    bool m_refusedLogged = false;
};

} // namespace bagfire
