#pragma once
// The frame-hook dispatcher: one component that calls the hooks of every registered
// UpdateHookBase. It is placed in a scene (never created by code) and found by type.
// Entries stay in registration order; each array is exactly as long as its count.

#include <vector>

#include "framework/core/UpdateHookBase.h"
#include "platform/engine/Ref.h"

namespace bagfire {

class UpdateManager : public platform::Component {
public:
    /// One registered component: its identity, and a handle that tells whether it still exists.
    struct Entry {
        UpdateHookBase* item = nullptr;
        platform::Ref<UpdateHookBase> handle;
        /// The component, or null once it has been destroyed.
        UpdateHookBase* get() const { return handle.get(); }
    };

    float SlowUpdateTime = 0.5f;
    int regularUpdateArrayCount = 0;
    int fixedUpdateArrayCount = 0;
    int lateUpdateArrayCount = 0;
    int slowUpdateArrayCount = 0;
    int guiArrayCount = 0;
    std::vector<Entry> regularArray;
    std::vector<Entry> fixedArray;
    std::vector<Entry> lateArray;
    std::vector<Entry> slowArray;
    std::vector<Entry> guiArray;
    /// Set on the dispatcher's first frame; no hook runs before.
    bool Initializate = false;
    float lastSlowCall = 0;
    int size = 0;

    /// The cached dispatcher, else the first active one in the loaded scenes (else null).
    static UpdateManager* instance();
    /// Register and unregister; both do nothing when no dispatcher is found.
    static void AddItem(UpdateHookBase* item);
    static void RemoveSpecificItem(UpdateHookBase* item);
    /// Unregisters the item from every array and destroys its whole object.
    void RemoveSpecificItemAndDestroyIt(UpdateHookBase* item);

    /// Runs the GUI pass (for each GUI event of the UI toolkit).
    void OnGUI();

    /// Forgets the cached dispatcher (part of the global reset).
    static void ResetStatics();

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void AddItemToArray(UpdateHookBase* item);
    void RemoveSpecificItemFromArray(UpdateHookBase* item);
    void ExtendAndAddItemToArray(std::vector<Entry>& array, int& count, UpdateHookBase* item);
    void ShrinkAndRemoveItemToArray(std::vector<Entry>& array, int& count, UpdateHookBase* item);
    static bool CheckIfArrayContainsItem(const std::vector<Entry>& array, const UpdateHookBase* item);
    void SlowUpdate();
    template <class F>
    static void Pass(const std::vector<Entry>& array, const int& count, F call);
};

} // namespace bagfire
