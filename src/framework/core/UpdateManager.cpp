/*
 * Keeps one list of components per kind of hook and walks the matching list whenever the engine
 * calls Update, FixedUpdate, LateUpdate or OnGUI. Components arrive through the static AddItem,
 * which finds the dispatcher in the scene and files them by their hook mask; RemoveSpecificItem
 * takes them out again. The passes stay silent until Start has set Initializate, though
 * registration works before that. Each count is rewritten after its list changes, and Pass relies
 * on it while hooks alter the lists.
 */
#include "framework/core/UpdateManager.h"

#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace bagfire {
namespace {

platform::Ref<UpdateManager>& Cached() {
    static platform::Ref<UpdateManager> cached;
    // Registers the reset action once, on first use. The action comes back through Cached() only
    // when a reset runs, by which time this initialisation has finished.
    static const bool registered = [] {
        platform::RegisterReset("UpdateManager", [] { UpdateManager::ResetStatics(); });
        return true;
    }();
    (void)registered;
    return cached;
}

} // namespace

UpdateManager* UpdateManager::instance() {
    auto& cached = Cached();
    // A destroyed dispatcher, for example after a scene change, counts as absent and triggers a
    // new search. A failed search leaves the cache empty, so the next call searches again.
    if (!cached || cached->IsDestroyed()) cached = platform::Object::FindObjectOfType<UpdateManager>();
    return cached.get();
}

void UpdateManager::ResetStatics() { Cached().Reset(); }

void UpdateManager::AddItem(UpdateHookBase* item) {
    if (auto* manager = instance()) manager->AddItemToArray(item);
}

void UpdateManager::RemoveSpecificItem(UpdateHookBase* item) {
    if (auto* manager = instance()) manager->RemoveSpecificItemFromArray(item);
}

void UpdateManager::RemoveSpecificItemAndDestroyIt(UpdateHookBase* item) {
    if (!item) return;
    // The item's isRegister flag stays set here, so a later Unregister searches the arrays once
    // more, finds nothing and clears the flag.
    RemoveSpecificItemFromArray(item);
    platform::Object::Destroy(item->gameObject());
}

void UpdateManager::AddItemToArray(UpdateHookBase* item) {
    if (!item) return;
    // The mask is read once, at registration. A mask of 5 (1 + 4) puts the item in regularArray
    // and lateArray only.
    uint8_t hooks = item->OverriddenHooks();
    if (hooks & HOOK_UPDATE) ExtendAndAddItemToArray(regularArray, regularUpdateArrayCount, item);
    if (hooks & HOOK_FIXED_UPDATE) ExtendAndAddItemToArray(fixedArray, fixedUpdateArrayCount, item);
    if (hooks & HOOK_SLOW_UPDATE) ExtendAndAddItemToArray(slowArray, slowUpdateArrayCount, item);
    if (hooks & HOOK_GUI_UPDATE) ExtendAndAddItemToArray(guiArray, guiArrayCount, item);
    if (hooks & HOOK_LATE_UPDATE) ExtendAndAddItemToArray(lateArray, lateUpdateArrayCount, item);
}

void UpdateManager::RemoveSpecificItemFromArray(UpdateHookBase* item) {
    // Each array is searched for the pointer instead of trusting the hook mask, so removal makes
    // no virtual call on the item.
    if (CheckIfArrayContainsItem(regularArray, item)) ShrinkAndRemoveItemToArray(regularArray, regularUpdateArrayCount, item);
    if (CheckIfArrayContainsItem(fixedArray, item)) ShrinkAndRemoveItemToArray(fixedArray, fixedUpdateArrayCount, item);
    if (CheckIfArrayContainsItem(slowArray, item)) ShrinkAndRemoveItemToArray(slowArray, slowUpdateArrayCount, item);
    if (CheckIfArrayContainsItem(guiArray, item)) ShrinkAndRemoveItemToArray(guiArray, guiArrayCount, item);
    if (CheckIfArrayContainsItem(lateArray, item)) ShrinkAndRemoveItemToArray(lateArray, lateUpdateArrayCount, item);
}

void UpdateManager::ExtendAndAddItemToArray(std::vector<Entry>& array, int& count, UpdateHookBase* item) {
    // Holds the length before the append, unlike count, which is taken after it: adding to a list
    // of 3 gives size 3 and count 4.
    size = static_cast<int>(array.size());
    array.push_back(Entry{item, platform::Ref<UpdateHookBase>(item)});
    count = static_cast<int>(array.size());
}

void UpdateManager::ShrinkAndRemoveItemToArray(std::vector<Entry>& array, int& count, UpdateHookBase* item) {
    for (auto it = array.begin(); it != array.end(); ++it) {
        // By identity, also when the entry's object is already gone.
        if (it->item == item) {
            // Erasing keeps the remaining entries in registration order. The iterator is invalid
            // afterwards, so the loop has to end here.
            array.erase(it);
            break;
        }
    }
    count = static_cast<int>(array.size());
}

bool UpdateManager::CheckIfArrayContainsItem(const std::vector<Entry>& array, const UpdateHookBase* item) {
    for (const auto& e : array)
        if (e.item == item) return true;
    return false;
}

template <class F>
void UpdateManager::Pass(const std::vector<Entry>& array, const int& count, F call) {
    // The count is read anew at every step: hooks may register and unregister others.
    for (int i = 0; i < count && i < static_cast<int>(array.size()); ++i) {
        // The handle is asked, not the raw pointer, because an entry can outlive its component.
        // Disabled components keep their place but are passed over.
        UpdateHookBase* item = array[static_cast<size_t>(i)].get();
        if (item && !item->IsDestroyed() && item->enabled()) call(item);
    }
}

void UpdateManager::Start() { Initializate = true; }

void UpdateManager::SlowUpdate() {
    if (slowUpdateArrayCount <= 0) return;
    float now = platform::Time::time();
    // With SlowUpdateTime 0.5 and a last pass at 10.0, a frame at 10.3 returns here and one at
    // 10.6 runs. The next pass then waits until 11.1, as the interval counts from the actual call.
    if (now - lastSlowCall < SlowUpdateTime) return;
    lastSlowCall = now;
    Pass(slowArray, slowUpdateArrayCount, [](UpdateHookBase* h) { h->OnSlowUpdate(); });
}

void UpdateManager::Update() {
    if (!Initializate) return;
    // Slow hooks run before the regular ones of the same frame.
    SlowUpdate();
    Pass(regularArray, regularUpdateArrayCount, [](UpdateHookBase* h) { h->OnUpdate(); });
}

void UpdateManager::FixedUpdate() {
    if (!Initializate) return;
    Pass(fixedArray, fixedUpdateArrayCount, [](UpdateHookBase* h) { h->OnFixedUpdate(); });
}

void UpdateManager::LateUpdate() {
    if (!Initializate) return;
    Pass(lateArray, lateUpdateArrayCount, [](UpdateHookBase* h) { h->OnLateUpdate(); });
}

void UpdateManager::OnGUI() {
    if (!Initializate) return;
    Pass(guiArray, guiArrayCount, [](UpdateHookBase* h) { h->OnGUIUpdate(); });
}

void UpdateManager::OnDestroy() {
    regularArray.clear();
    fixedArray.clear();
    lateArray.clear();
    slowArray.clear();
    guiArray.clear();
    regularUpdateArrayCount = fixedUpdateArrayCount = lateUpdateArrayCount = slowUpdateArrayCount = guiArrayCount = 0;
    // Another dispatcher may be the cached one, so the cache is emptied only when it points to
    // this object.
    if (Cached().get() == this) Cached().Reset();
}

} // namespace bagfire
