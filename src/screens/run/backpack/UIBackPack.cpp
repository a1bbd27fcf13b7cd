/*
 * Opens and closes the backpack screen, hands the battle back, and keeps the weapons the run holds
 * matched by pieces on the grid or in the row. Create makes the object from its view and Awake
 * binds its parts and hooks; from then on Show and Hide switch only the inner panel, so the object
 * keeps its state between waves. Show needs an existing RunData: it settles the wave, fills the
 * row, adds weapons that have no piece and records the lost health that UpdateHealth later works
 * from. Calls to the battle, the player and the tutorial go through BackpackBattleLink.
 */
#include "screens/run/backpack/UIBackPack.h"

#include <algorithm>
#include <map>

#include "data/content/GameData.h"
#include "data/content/LobbyContent.h"
#include "data/content/ServerGameConfig.h"
#include "data/content/WeaponCard.h"
#include "data/save/GameSave.h"
#include "data/save/SaveManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "platform/ui/ViewAssets.h"
#include "run/RunData.h"
#include "run/RunHooks.h"
#include "screens/run/ItemStatsPanel.h"
#include "screens/run/RunScreenTypes.h"
#include "screens/run/backpack/BackpackBattleLink.h"
#include "screens/run/backpack/UIBag.h"
#include "screens/run/backpack/UIBagItemView.h"
#include "screens/run/backpack/UIDragItemView.h"

namespace bagfire {

using platform::Log;

// Copies only the settings that Fields exposes. Part pointers, piece references and m_bound stay
// at their defaults, so the copy finds its own children in BindParts instead of pointing into the
// source's view; clips are loaded again there by name. A new setting has to be added here too.
std::unique_ptr<platform::Component> UIBackPack::Clone() const {
    auto c = std::make_unique<UIBackPack>();
    c->bigLine = bigLine;
    c->smallLine = smallLine;
    c->BagAppearRate = BagAppearRate;
    c->BagRate1 = BagRate1;
    c->BagRate2 = BagRate2;
    c->BagRate3 = BagRate3;
    c->BagRate4 = BagRate4;
    c->RowMaxWidth = RowMaxWidth;
    c->RowScale = RowScale;
    c->MergeClipName = MergeClipName;
    c->DragClipName = DragClipName;
    c->RefreshClipName = RefreshClipName;
    return c;
}

// Returns null when the view cannot be made and also when it lacks the component; in the second
// case the object itself stays under the parent.
UIBackPack* UIBackPack::Create(platform::Transform* parent) {
    RegisterRunScreenTypes();
    platform::GameObject* go = platform::ui::ViewAssets::Instantiate("UIBackPack", parent);
    if (!go) return nullptr;
    go->SetName("UIBackPack");
    auto* screen = go->GetComponent<UIBackPack>();
    if (!screen) Log::Error("UIBackPack: the view UIBackPack carries no backpack screen");
    return screen;
}

// Looks up the view's parts once. Awake, Show, AddWeaponPiece and RemoveWeaponPiece all call it,
// so whichever comes first does the work, and the flag keeps button listeners from being added
// twice.
void UIBackPack::BindParts() {
    if (m_bound) return;
    m_bound = true;
    auto find = [this](const char* n) { return platform::ui::FindUIChild(this, n); };
    auto findObject = [&](const char* n) -> platform::GameObject* {
        platform::Transform* t = find(n);
        return t ? t->gameObject() : nullptr;
    };
    m_panel = findObject("Panel");
    if (platform::Transform* t = find("Bag")) Bag = t->GetComponent<UIBag>();
    ShapeParent = find("ShapeParent");
    m_templates = findObject("Templates");
    // Shape numbers run from 1 to 13 and entries from 0 to 12, so "Shape5" is entry 4. A missing
    // template leaves a null entry, which keeps the later shapes at their own index.
    ShapeTemplates.assign(13, nullptr);
    BagTemplates.clear();
    if (m_templates) {
        for (int shape = 1; shape <= 13; ++shape) {
            platform::Transform* t = m_templates->transform()->Find("Shape" + std::to_string(shape));
            if (!t) Log::WarningF("UIBackPack: no piece template for shape {}", shape);
            ShapeTemplates[static_cast<size_t>(shape - 1)] = t ? t->gameObject() : nullptr;
        }
        // Bag templates are numbered from 0 without gaps: with "Bag0", "Bag1" and "Bag3" in the
        // view, the search stops at 2 and "Bag3" is not taken.
        for (int i = 0;; ++i) {
            platform::Transform* t = m_templates->transform()->Find("Bag" + std::to_string(i));
            if (!t) break;
            BagTemplates.push_back(t->gameObject());
        }
    }
    m_descRoot = findObject("GoodsDesc");
    if (platform::Transform* t = find("GoodsDescPanel")) GoodsDescPanel = t->GetComponent<ItemStatsPanel>();
    TxtSilver = platform::ui::FindUIChild<platform::ui::Text>(this, "TxtSilver");
    // The block is the price text's grandparent, so moving TxtSilver to another depth in the view
    // changes which object this is. Each step is tested because either parent may be absent.
    m_priceBlock = TxtSilver && TxtSilver->transform()->parent() && TxtSilver->transform()->parent()->parent()
                       ? TxtSilver->transform()->parent()->parent()->gameObject()
                       : nullptr;
    RefreshBtn = platform::ui::FindUIChild<platform::ui::Button>(this, "RefreshBtn");
    RefreshAdBtn = platform::ui::FindUIChild<platform::ui::Button>(this, "RefreshAdBtn");
    StartBtn = platform::ui::FindUIChild<platform::ui::Button>(this, "StartBtn");
    if (RefreshBtn) m_refreshUseCount = platform::ui::FindUIChild<platform::ui::Text>(RefreshBtn, "UseCount");
    if (RefreshBtn)
        if (platform::Transform* t = platform::ui::FindUIChild(RefreshBtn, "FreeTag", false)) m_freeTag = t->gameObject();
    if (RefreshAdBtn) m_adUseCount = platform::ui::FindUIChild<platform::ui::Text>(RefreshAdBtn, "UseCount");
    m_waveInfo = platform::ui::FindUIChild<platform::ui::Text>(this, "TxtWave");
    m_silverHave = platform::ui::FindUIChild<platform::ui::Text>(this, "TxtSilverHave");
    if (platform::Transform* t = find("CompoundParticle")) CompoundParticle = t->GetComponent<platform::ParticleSystem>();
    if (platform::Transform* t = find("AddSilverParticle")) AddSilverParticle = t->GetComponent<platform::ParticleSystem>();

    // The listeners hold a Ref rather than a bare pointer, so a click that arrives after the
    // screen is destroyed does nothing.
    platform::Ref<UIBackPack> self(this);
    auto bind = [&](platform::ui::Button* button, void (UIBackPack::*action)()) {
        if (button) button->onClick.AddListener([self, action] { if (self) (self.get()->*action)(); });
    };
    bind(RefreshBtn, &UIBackPack::OnClickRefresh);
    bind(RefreshAdBtn, &UIBackPack::OnClickAdRefresh);
    bind(StartBtn, &UIBackPack::OnClickStartGame);
    bind(platform::ui::FindUIChild<platform::ui::Button>(this, "BtnCloseDesc"), &UIBackPack::OnClickCloseGoodsDescPanel);
    if (GoodsDescPanel) GoodsDescPanel->SetClickAction({});

    MergeClip = platform::AudioClip::TryLoad(MergeClipName);
    DragClip = platform::AudioClip::TryLoad(DragClipName);
    RefreshClip = platform::AudioClip::TryLoad(RefreshClipName);
}

// Parts are bound first because everything below uses them. A missing grid or row is logged and
// not fatal here, so the other methods test Bag and ShapeParent before use.
void UIBackPack::Awake() {
    BindParts();
    if (Bag) Bag->Init();
    else Log::Error("UIBackPack: the view has no grid \"Bag\"");
    if (!ShapeParent) Log::Error("UIBackPack: the view has no shop row \"ShapeParent\"");
    if (CompoundParticle) CompoundParticle->Play();
    if (m_descRoot) m_descRoot->SetActive(false);
    ShowPanel(false);
    // The hook the screen replaces goes back when it goes (the start-up wiring's own).
    m_keptSilverParticle = RunHooks::Get().SilverParticle;
    RunHooks::Get().SilverParticle = [] {
        if (UIBackPack* screen = UIBackPack::Instance()) screen->SetSilverParticle();
    };
    // Tutorial steps reach the screen by object and method name.
    platform::Ref<UIBackPack> self(this);
    auto handle = [&](const char* method, void (UIBackPack::*action)()) {
        // The message's text argument is ignored; the method name alone selects the action.
        RegisterMessageHandler(method, [self, action](const std::string&) { if (self) (self.get()->*action)(); });
    };
    handle("RefreshShopsTeach1", &UIBackPack::RefreshShopsTeach1);
    handle("RefreshShopsTeach2", &UIBackPack::RefreshShopsTeach2);
    handle("RefreshShopsTeach3", &UIBackPack::RefreshShopsTeach3);
    handle("SetTeachFingerAnim", &UIBackPack::SetTeachFingerAnim);
    handle("EndTeachFingerAnim", &UIBackPack::EndTeachFingerAnim);
    handle("SetBackPackTeach", &UIBackPack::SetBackPackTeach);
}

// A kept hook that is empty is replaced by the default one, so the shared hook is not left
// pointing at this screen or restored as empty.
void UIBackPack::OnDestroy() {
    RunHooks::Get().SilverParticle = m_keptSilverParticle ? m_keptSilverParticle : RunHooks::Defaults().SilverParticle;
}

void UIBackPack::ShowPanel(bool shown) {
    if (m_panel) m_panel->SetActive(shown);
}

void UIBackPack::Hide() { ShowPanel(false); }

// Reads the panel's own active flag, so an inactive parent does not make this false.
bool UIBackPack::IsShown() const { return m_panel && m_panel->activeSelf(); }

platform::Transform* UIBackPack::DragLayer() const { return ShapeParent ? ShapeParent->parent() : nullptr; }

void UIBackPack::Show(bool init) {
    BindParts();
    RunData* run = RunData::ins();
    if (!run) {
        Log::Error("UIBackPack: no run state; the backpack cannot open");
        return;
    }
    BackpackBattleLink& link = BackpackBattleLink::Get();
    // Read into a local because the flag is cleared at the end of this method, while several steps
    // before that depend on it.
    const bool resumed = RunData::ResumedFromState;
    // Weapons the run holds that no piece stands for (the starting weapons, a stored run
    // written before its pieces) become pieces once the row stands, so no grid change drops them.
    std::vector<std::shared_ptr<WeaponCard>> unplaced;
    {
        std::map<int, int> onBoard;
        // Counts pieces per card number, then uses up one count for each weapon held. With two
        // weapons of one card and a single piece, the first weapon lowers the count from 1 to 0,
        // and the second finds 0 and goes to unplaced. Counting by card matters because a run may
        // hold duplicates.
        for (UIDragItemView* piece : Bag ? Bag->GetAllWeapon() : std::vector<UIDragItemView*>{})
            if (piece->WeaponCard()) ++onBoard[piece->WeaponCard()->CardNumber];
        // Stored pieces are counted before RestoreGrid makes them; otherwise each of their weapons
        // would get a second piece.
        if (resumed)
            for (const auto& saved : run->BagItems)
                if (saved) ++onBoard[saved->CardNumber];
        for (const auto& w : run->Weapons)
            if (w && onBoard[w->CardNumber]-- <= 0) unplaced.push_back(w);
    }
    if (init) {
        // The floor of 1 makes a run whose GameWave is still 0 read as wave 1.
        const std::string wave = "<color=#ff8726><size=60>" + std::to_string(std::max(1, RunData::GameWave)) +
                                 "</size></color>/" + std::to_string(RunData::NumberofWaves);
        link.SetWaveName(ExtensionsStatic::GetTranslation("Txt_TowerGameUI_Wave", std::vector<std::string>{wave}));
        if (resumed) {
            RestoreGrid();
        } else {
            InitBagGift();
            if (link.CheckBagGiftCanShow()) {
                platform::Ref<UIBackPack> self(this);
                link.OpenBagGift([self] { if (self) self->InitBagGift(); });
            }
        }
    } else {
        // Opening after a wave is what advances the wave number, so calling Show(false) twice for
        // one wave would count it twice.
        RunData::GameWave += 1;
    }

    ShowPanel(true);
    RefreshBtnState();
    const float s = run->GetAllStat("refresh_shop_price");
    // The stat is a percentage change on the base price of 15. A stat of 20 adds 3 and gives 18,
    // -20 gives 12, and anything that would fall below zero, such as -200, is held at 0.
    RefreshSilverPrice = std::max(0, ExtensionsStatic::FloatToInt(s * 15 * 0.01f) + 15);
    RefreshShops(0, init && !resumed);
    // AddWeaponPiece tries the grid first and the row second, so this has to follow both
    // RestoreGrid and RefreshShops, which settle what is already taken.
    for (const auto& card : unplaced)
        if (!AddWeaponPiece(card)) Log::WarningF("UIBackPack: weapon {} has no room anywhere", card->CardNumber);
    RefreshSilver();
    link.SetHealthCanvasMove(true);
    if (link.HasLocalPlayer()) {
        link.ClearPlayerShield();
        // Health is remembered as the amount lost, not the amount left, so that UpdateHealth can
        // apply it to a new maximum.
        ReduceHP = link.PlayerMaxHealth() - link.PlayerHealth();
        link.UpdateHealthUI(link.PlayerHealth(), link.PlayerMaxHealth());
    }
    // A resumed run is not saved again on opening. Its pieces have just been rebuilt, so player
    // stats and health are worked out afresh instead.
    if (!resumed) SaveSnapshot();
    else UpdateHealth();
    // Cleared last, so the steps above still see a resumed run, while the next Show counts as an
    // ordinary one.
    RunData::ResumedFromState = false;
    RefreshHeader();
}

// Makes a piece for each stored item from the content's card of the same number. Empty entries and
// cards the content does not know are skipped, so one bad entry does not stop the rest.
void UIBackPack::RestoreGrid() {
    RunData* run = RunData::ins();
    auto content = GameData::Instance();
    if (!run || !content || !Bag) return;
    for (const auto& saved : run->BagItems) {
        if (!saved) continue;
        auto card = content->GetWeaponCard(saved->CardNumber);
        if (!card) {
            Log::WarningF("snapshot: the backpack names weapon {}, which the content lacks; it is skipped", saved->CardNumber);
            continue;
        }
        UIDragItemView* piece = MakeWeaponPiece(card);
        // True from SetReadItems ends the work for this piece. On false the piece takes the first
        // free grid spot, and with none free it is kept in the row, so the weapon is not lost.
        if (!piece || piece->SetReadItems(*saved)) continue;
        const auto spot = Bag->FindFreeSpot(piece);
        if (!spot.empty()) {
            piece->PlaceOn(spot);
        } else {
            piece->KeepInRow = true;
            AddInShopItem(piece);
        }
    }
}

bool UIBackPack::AddWeaponPiece(const std::shared_ptr<WeaponCard>& card) {
    BindParts();
    if (!card || !Bag || !ShapeParent) return false;
    UIDragItemView* piece = MakeWeaponPiece(card);
    if (!piece) return false;
    const auto spot = Bag->FindFreeSpot(piece);
    if (!spot.empty()) {
        piece->PlaceOn(spot);
        return true;
    }
    // The test is strict: with a capacity of 6, a count of 6 still passes and 7 is refused.
    if (static_cast<int>(RowPieces().size()) > ROW_CAPACITY) {
        Log::WarningF("UIBackPack: no room for weapon {} on the grid or in the row", card->CardNumber);
        // The piece was made before its room was known, so a refusal has to destroy it at once to
        // leave nothing behind.
        platform::Object::DestroyImmediate(piece->gameObject());
        return false;
    }
    piece->KeepInRow = true;
    AddInShopItem(piece);
    ResetWeaponsPos();
    return true;
}

// Walks a copy of the grid's list from the end and returns right after the first Discard, so
// changes to the grid cannot upset the loop. Pieces already marked Gone are passed over.
bool UIBackPack::RemoveWeaponPiece(int cardNumber) {
    BindParts();
    if (!Bag) return false;
    const auto pieces = Bag->GetAllWeapon();
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
        if ((*it)->WeaponCard() && (*it)->WeaponCard()->CardNumber == cardNumber && !(*it)->Gone()) {
            (*it)->Discard();
            return true;
        }
    return false;
}

// Opens the grid cells of every bag gift whose stored purchase flag is 1. Show calls it for a new
// run and again after a purchase; repeated calls add nothing twice, because cells already in
// BagUnLocks are skipped.
void UIBackPack::InitBagGift() {
    RunData* run = RunData::ins();
    auto gifts = GiftPackData::Instance();
    if (!run || !gifts) return;
    for (const auto& pack : gifts->BagGifts) {
        if (platform::PlayerPrefs::GetInt("BuyBagGift" + std::to_string(pack.Id), 0) != 1) continue;
        // The whole list is read before any cell opens: a description that does not read as
        // cell numbers is a content fault, and opens nothing rather than a guess.
        std::vector<int> cells;
        bool readable = !pack.Description.empty();
        size_t start = 0;
        const std::string& text = pack.Description;
        // The bound includes the text's size so that an empty last part is still read. "3,4" gives
        // 3 and 4, then start becomes 4, past the size of 3, and the loop ends. "3," reaches start
        // 2, equal to the size, reads an empty part, and stoi throws, so the list is refused.
        while (readable && start <= text.size()) {
            const size_t comma = std::min(text.find(',', start), text.size());
            const std::string part = text.substr(start, comma - start);
            start = comma + 1;
            try {
                size_t used = 0;
                cells.push_back(std::stoi(part, &used));
                // stoi stops at the first character it cannot use: "4x" yields 4 with one of two
                // characters used, which this comparison rejects.
                readable = used == part.size();
            } catch (const std::exception&) {
                readable = false;
            }
        }
        if (!readable) {
            Log::ErrorF("bag gift {}: its cells \"{}\" are not cell numbers; it opens none", pack.Id, text);
            continue;
        }
        for (int id : cells)
            if (std::find(run->BagUnLocks.begin(), run->BagUnLocks.end(), id) == run->BagUnLocks.end())
                run->BagUnLocks.push_back(id);
    }
    if (Bag) Bag->SetVisible(false);
}

// Opens the panel without Show, so this path does not itself advance the wave or measure the lost
// health again. The row is asked for with fixed card numbers and bag index 2.
void UIBackPack::SetBackPackTeach() {
    ShowPanel(true);
    BackpackBattleLink::Get().SetHealthCanvasMove(true);
    RefreshShopsTeach({20005, 20037, 20021}, 2);
}

void UIBackPack::SetSilverParticle() {
    if (!AddSilverParticle) return;
    AddSilverParticle->gameObject()->SetActive(true);
    AddSilverParticle->Play();
    RefreshHeader();
}

// The object is activated and moved before Play, so the effect starts at the merge position, given
// in world coordinates, and not where it last played.
void UIBackPack::SetCompoundParticle(platform::Vector3 worldPosition) {
    if (!CompoundParticle) return;
    CompoundParticle->gameObject()->SetActive(true);
    CompoundParticle->transform()->SetPosition(worldPosition);
    CompoundParticle->Play();
}

void UIBackPack::SetBagAdUnLock() {
    // The offered piece may be gone by the time the ad ends; the unlock is still recorded and
    // saved.
    if (UIDragItemView* bag = m_ADBagItem.get()) bag->ShowAdButton(false);
    CurBagAd = false;
    CurBagAppearState = 1;
    // A watched ad is kept at once: an app closed right after it still has the piece unlocked.
    SaveSnapshot();
}

// Placing the extra bag piece only forgets that piece and leaves the offered one, with its index
// and ad state, untouched. Any other bag piece counts as the offered one and clears its state.
void UIBackPack::OnBagPlaced(UIDragItemView* bagPiece) {
    if (bagPiece && bagPiece == m_extraBagItem.get()) {
        m_extraBagItem.Reset();
        return;
    }
    SetBagEquip();
    m_ADBagItem.Reset();
}

void UIBackPack::SetBagEquip() {
    CurBagIndex = -1;
    CurBagAd = false;
}

// Refuses while a piece is being dragged, and shows a toast when the grid has no attack weapon.
// Otherwise the panel closes and the health bar moves back before the battle continues; the
// tutorial hears of the click last.
void UIBackPack::OnClickStartGame() {
    if (IsDrag) return;
    if (!Bag || !Bag->CheckAttackWeapon()) {
        if (UIManagers* ui = UIManagers::Instance())
            ui->CreateToast(ToastType::Tips4, ExtensionsStatic::GetTranslation("Txt_UI_NoWeapon", std::vector<std::string>{}), 3);
        else Log::Warning("UIBackPack: no weapon to start with (and no menu manager for the toast)");
        return;
    }
    // Starting with the ad still pending leaves state 2, whereas a watched ad leaves 1. It is set
    // ahead of the snapshot below.
    if (CurBagAd) CurBagAppearState = 2;
    ShowPanel(false);
    BackpackBattleLink& link = BackpackBattleLink::Get();
    link.SetHealthCanvasMove(false);
    link.ContinueStartGame();
    if (!RunData::ResumedFromState) SaveSnapshot();
    BackpackBattleLink::Teach(7, "StartGame");
}

void UIBackPack::OnClickShowWeapon(const std::shared_ptr<WeaponCard>& card) {
    if (!card) return;
    if (m_descRoot) m_descRoot->SetActive(true);
    if (GoodsDescPanel) GoodsDescPanel->UpdatePanelInfor(card, true);
}

void UIBackPack::OnClickCloseGoodsDescPanel() {
    if (m_descRoot) m_descRoot->SetActive(false);
}

// Applies the lost health to a maximum that may have changed. With 70 of 100 at opening, ReduceHP
// is 30; if the maximum becomes 120, health becomes 90. The stats have to be updated before the
// maximum is read, or the old maximum would be used.
void UIBackPack::UpdateHealth() {
    BackpackBattleLink& link = BackpackBattleLink::Get();
    if (!link.HasLocalPlayer()) return;
    link.UpdatePlayerStats();
    const int maxHealth = link.PlayerMaxHealth();
    const int health = maxHealth - ReduceHP;
    link.SetPlayerHealth(health);
    link.UpdateHealthUI(health, maxHealth);
    RefreshHeader();
}

// A clip that did not load or an absent audio manager means silence, not an error.
void UIBackPack::PlayClip(const ClipRef& clip) const {
    if (!clip) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClipOnShot(clip);
}

void UIBackPack::RefreshHeader() {
    RunData* run = RunData::ins();
    if (m_waveInfo)
        m_waveInfo->SetText(ExtensionsStatic::GetTranslation("Txt_BackPack_Wave", std::vector<std::string>{
            // The label is one ahead of the counter: GameWave 4 of 20 waves passes "5" and "20" to
            // the translation.
            std::to_string(RunData::GameWave + 1), std::to_string(RunData::NumberofWaves)}));
    // The cast drops any fraction, so 12.9 silver shows as 12.
    if (m_silverHave && run) m_silverHave->SetText(std::to_string(static_cast<int>(run->GameGold)));
    // Health shows in the player display's health bar, which moves in while the screen shows.
}

} // namespace bagfire
