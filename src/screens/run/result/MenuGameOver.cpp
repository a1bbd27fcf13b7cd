/*
 * Carries a run's result from the outcome to the payout: SetTypeId picks the title and the record
 * line, InitReward works out the four base amounts, and ShowGoods draws them and rebuilds the list
 * of shown goods. Get pays out from that list, so a change to the reward must pass through
 * ShowGoods before Get is pressed. SetTypeId needs the parts that Setup finds, so it has to come
 * after it. Two flags tie the buttons together: one marks the reward as granted for good, the
 * other holds back a second ad while one is pending.
 */
#include "screens/run/result/MenuGameOver.h"

#include <cmath>

#include "data/content/DifficultyCard.h"
#include "data/content/LobbyContent.h"
#include "data/content/ServerGameConfig.h"
#include "data/save/Prefs.h"
#include "data/save/SaveData.h"
#include "data/save/SaveManager.h"
#include "framework/app/SceneMgr.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIServices.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "run/ItemService.h"
#include "run/RunData.h"
#include "screens/run/ForcedAd.h"
#include "screens/run/RunItemCells.h"
#include "screens/run/RunScreensLink.h"

namespace bagfire {

namespace ui = platform::ui;
using platform::Log;

namespace {
bool SinglePlayer() { return ServerGameConfig::ins().mGameMode == ServerGameConfig::GameMode::Single; }

/// ceil(n × percent / 100) of whole numbers, without the rounding of a float product.
int CeilPercent(int n, int percent) {
    // The product is taken in 64 bits so the multiplication cannot overflow. Adding 99 rounds a
    // positive one up: 12 by 25 gives 300, then 399 / 100 = 3; 12 by 35 gives 420, then 519 / 100
    // = 5. For zero or less, integer division already cuts towards zero, which is up.
    const long long product = static_cast<long long>(n) * percent;
    if (product <= 0) return static_cast<int>(product / 100);
    return static_cast<int>((product + 99) / 100);
}
} // namespace

std::unique_ptr<platform::Component> MenuGameOver::Clone() const {
    auto c = std::make_unique<MenuGameOver>();
    c->MenuID = MenuID;
    return c;
}

void MenuGameOver::Setup() {
    UIMenuBase::Setup();
    ItemParent = ui::FindUIChild(this, "ItemParent");
    if (platform::Transform* t = ui::FindUIChild(this, "ItemParent/Item")) {
        Item = t->gameObject();
        Item->SetActive(false);
    }
    // Child order matters here: SetTypeId picks a title by its index in this list.
    TitleObjects.clear();
    if (platform::Transform* titles = ui::FindUIChild(this, "Titles"))
        for (int i = 0; i < titles->childCount(); ++i) TitleObjects.push_back(titles->GetChild(i)->gameObject());
    TxtMaxRecord = ui::FindUIChild<ui::Text>(this, "TxtMaxRecord");
    if (platform::Transform* t = ui::FindUIChild(this, "MarkupObj")) MarkupObj = t->gameObject();
    TxtMarkupPrecent = ui::FindUIChild<ui::Text>(this, "TxtMarkupPrecent");
    BtnDouble = ui::FindUIChild<ui::Button>(this, "BtnDouble");
    TxtDoubelTimes = ui::FindUIChild<ui::Text>(this, "TxtDoubelTimes");
    // The listeners hold a checked reference instead of a bare pointer, so a click that arrives
    // after the page is gone does nothing.
    platform::Ref<MenuGameOver> self(this);
    if (BtnDouble) BtnDouble->onClick.AddListener([self] { if (self) self->OnClickDouble(); });
    if (auto* get = ui::FindUIChild<ui::Button>(this, "BtnGet"))
        get->onClick.AddListener([self] { if (self) self->OnClickGet(); });
}

void MenuGameOver::Init() {
    UIMenuBase::Init();
    RequestForcedAd(*this, ClientStaticConfig::Instance().EnableEndGameAD);
}

// Gives 0 both for difficulty level 0 and when no difficulty is set, so callers cannot tell the
// two apart.
int MenuGameOver::Level() const { return RunData::Difficulty ? RunData::Difficulty->Level() : 0; }

int MenuGameOver::ShownTitle() const {
    for (size_t i = 0; i < TitleObjects.size(); ++i)
        if (TitleObjects[i]->activeSelf()) return static_cast<int>(i);
    return -1;
}

// Call it once per finished run: in challenge mode each call adds the score to the saved total
// again.
void MenuGameOver::SetTypeId(int typeId, bool firstWin) {
    TypeId = typeId;
    m_firstWin = firstWin;
    // A first win has a title of its own (it is a win, not the lost title beside it).
    const size_t title = firstWin && TitleObjects.size() > 2 ? 2 : static_cast<size_t>(typeId == 0 ? 0 : 1);
    for (size_t i = 0; i < TitleObjects.size(); ++i) TitleObjects[i]->SetActive(i == title);

    const int level = Level();
    if (TypeId == 1) {
        if (SinglePlayer()) ServerGameConfig::ins().ShowLevelUpActivityId = 0;
        const int best = SaveData::ins().GetDifficultyMaxLevel(level);
        if (TxtMaxRecord) TxtMaxRecord->SetText(ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_Highest", best));
    } else if (TxtMaxRecord) {
        TxtMaxRecord->SetText("");
    }
    if (ServerGameConfig::ins().mGameMode == ServerGameConfig::GameMode::Challenge) {
        // A win at GameWave 10 scores 10 × 220 + 220 + 500 = 2920, a loss there 2700. The total is
        // saved, but the text shows this run's score alone.
        int score = RunData::GameWave * CHALLENGE_WAVE_SCORE;
        if (TypeId == 0) {
            SaveManager::SetActivityPassState(CHALLENGE_ACTIVITY, 1);
            score += CHALLENGE_WIN_SCORE;
        }
        score += CHALLENGE_BASE_SCORE;
        if (SaveManager* save = SaveManager::Instance()) save->ChallengeScore(save->ChallengeScore() + score);
        if (TxtMaxRecord) TxtMaxRecord->SetText(ExtensionsStatic::GetTranslation("Txt_UI_HighestScore", score));
    }
    InitReward();
}

void MenuGameOver::InitReward() {
    if (BtnDouble) BtnDouble->gameObject()->SetActive(true);
    const int level = Level();
    // The order of the steps below decides the result: level card, then bonus, then the cut for a
    // loss. At level 2 this line gives 12, 50, 12 and 17.
    nums = {level + defNums[0], defNums[1], level + defNums[2], level + defNums[3]};
    if (const SaveManager* save = SaveManager::Instance(); save && save->BuyLevelCard()) nums[1] *= 2;

    const RunData* run = RunData::ins();
    // The cast drops any fraction of a percent, and a bonus of zero or less counts as none. Only
    // the first amount is raised: 12 with a bonus of 25 becomes 15.
    const int bonus = run ? static_cast<int>(run->GetAllStat("reward_money")) : 0;
    if (MarkupObj) MarkupObj->SetActive(bonus > 0);
    if (bonus > 0) {
        nums[0] += CeilPercent(nums[0], bonus);
        if (TxtMarkupPrecent) TxtMarkupPrecent->SetText("+" + std::to_string(bonus) + "%");
    }

    if (TypeId == 1) {
        // The share comes from the best result saved for this difficulty, in whole percent rounded
        // down: 7 of 20 waves gives 35, turning 15, 50, 12 and 17 into 6, 18, 5 and 6. Rounding up
        // keeps a positive amount at 1 or more unless the share is 0.
        const int best = SaveData::ins().GetDifficultyMaxLevel(level);
        const int maxWave = RunData::Difficulty ? RunData::Difficulty->MaxWave : 0;
        // A difficulty without waves gives no share (and nothing to divide by).
        const int share = maxWave > 0 ? best * 100 / maxWave : 0;
        for (int& n : nums) n = CeilPercent(n, share);
    }
    ShowGoods(1);
}

bool MenuGameOver::FirstClearDue(int level) const {
    // The stored value is the highest level already paid, and the default of -1 lets level 0 count
    // as new.
    if (TypeId != 0 || !SinglePlayer()) return false;
    // Once per level: a level already cleared (up to the stored state) gives none again.
    return level > prefs::GetInt(LEVEL_OVER_REWARD_KEY, -1);
}

platform::GameObject* MenuGameOver::CellAt(size_t index) {
    // Cells are made on demand and kept for later redraws, so the list only grows. Without the
    // template or its parent the result is null.
    while (items.size() <= index) {
        if (!Item || !ItemParent) return nullptr;
        platform::GameObject* cell = platform::Object::Instantiate(Item, ItemParent);
        cell->SetName("Item" + std::to_string(items.size()));
        items.push_back(cell);
    }
    return items[index];
}

void MenuGameOver::PlaceCell(size_t index, const GoodsItem& item) {
    // Recorded before the cell is looked up, so a reward is still granted when its cell cannot be
    // drawn.
    m_shown.push_back(item);
    platform::GameObject* cell = CellAt(index);
    if (!cell) return;
    cell->SetActive(true);
    // A redraw can come while the last pop still runs; that tween is stopped first so the two do
    // not fight over the scale. Each cell starts 0.2 seconds after the one before, so the cell at
    // index 3 waits 0.6 seconds.
    platform::Tweens::Kill(cell->transform());
    cell->transform()->SetLocalScale({0, 0, 1});
    platform::Tweens::Scale(cell->transform(), 1.0f, POP_SECONDS)
        .SetEase(platform::Ease::OutBack)
        .SetDelay(static_cast<float>(index) * POP_SECONDS)
        .SetRealTime(true);
    if (auto* goodsCell = cell->GetComponent<RunGoodsCell>()) {
        goodsCell->ShowGoods(item.Config, item.Value);
    } else if (!m_loggedMissingCell) {
        m_loggedMissingCell = true;
        Log::Warning("MenuGameOver: the goods cell template has no goods cell widget; the amounts are not drawn");
    }
}

// The multiplier is applied to the stored amounts without changing them, so repeated calls do not
// compound.
void MenuGameOver::ShowGoods(int mult) {
    for (platform::GameObject* cell : items) cell->SetActive(false);
    m_shown.clear();
    size_t next = 0;
    for (size_t i = 0; i < nums.size(); ++i) {
        // The id and the amount are paired by index. The cell index moves on only for goods that
        // are shown, so a skipped one leaves no gap in the row.
        auto config = ItemService::ins().GetGoodsConfig(rewardIds[i]);
        if (!config) {
            Log::WarningF("MenuGameOver: goods {} is not in the goods data; its reward is left out", rewardIds[i]);
            continue;
        }
        PlaceCell(next++, GoodsItem(config, mult * nums[i]));
    }
    const int level = Level();
    if (!FirstClearDue(level)) return;
    auto pass = PassLevelData::Instance();
    // The sign is checked before the cast, as a negative level would turn into a huge index.
    if (!pass || level < 0 || static_cast<size_t>(level) >= pass->LevelOverRewards.size()) return;
    for (const RewardData& entry : pass->LevelOverRewards[static_cast<size_t>(level)].Datas) {
        if (!entry.Config) {
            Log::WarningF("MenuGameOver: a first-clear reward of level {} names no goods; it is left out", level);
            continue;
        }
        PlaceCell(next++, GoodsItem(entry.Config, mult * entry.Value));
    }
}

void MenuGameOver::OnClickDouble() {
    if (m_granted || m_adPending || !BtnDouble || !BtnDouble->gameObject()->activeSelf()) return;
    auto& services = UIServices::Get();
    const std::string eventId = services.GetRondomCharacters ? services.GetRondomCharacters(5, 10) : std::string();
    if (services.ReporterRewardAd) {
        services.ReporterRewardAd(AD_NAME, 1, eventId);
        services.ReporterRewardAd(AD_NAME, 2, eventId);
    }
    // Set before the ad is requested, because a callback may run inside that call and clear it;
    // setting it afterwards would leave the button blocked.
    m_adPending = true;
    platform::Ref<MenuGameOver> self(this);
    auto success = [self, eventId] {
        if (UIServices::Get().ReporterRewardAd) UIServices::Get().ReporterRewardAd(AD_NAME, 4, eventId);
        if (!self) return;
        self->m_adPending = false;
        // Get taken while the ad ran: the doubled amounts would never be granted.
        if (!self->m_granted) self->RewardDouble();
    };
    auto failure = [self] {
        if (self) self->m_adPending = false;
    };
    auto shown = [eventId] {
        if (UIServices::Get().ReporterRewardAd) UIServices::Get().ReporterRewardAd(AD_NAME, 3, eventId);
    };
    // With no ad service, or when the ad is refused, the flag is cleared so the player can try
    // again.
    if (!services.ShowAD || !services.ShowAD(3, success, failure, shown)) m_adPending = false;
}

void MenuGameOver::RewardDouble() {
    ShowGoods(2);
    // Hiding the button also ends doubling, since OnClickDouble ignores an inactive one.
    if (BtnDouble) BtnDouble->gameObject()->SetActive(false);
}

void MenuGameOver::OnClickGet() {
    // Once: a second press while the scene wipe runs grants nothing more.
    if (m_granted) return;
    m_granted = true;
    for (const GoodsItem& item : m_shown)
        if (item.Config) item.Config->AddGoods(item.Value, true);
    const int level = Level();
    // Stored on Get and not when the reward is drawn, so the redraw for doubling still finds the
    // first clear due. The comparison keeps the value from going down when a lower level is
    // replayed.
    if (TypeId == 0 && SinglePlayer() && prefs::GetInt(LEVEL_OVER_REWARD_KEY, -1) < level)
        prefs::SetInt(LEVEL_OVER_REWARD_KEY, level);
    if (SceneMgr* switcher = SceneMgr::ins()) switcher->LoadLevel("Menu");
    else Log::Warning("MenuGameOver: no scene switcher; the lobby is not loaded");
    if (level == 0) RunScreensLink::Get().OpenReview();
}

} // namespace bagfire
