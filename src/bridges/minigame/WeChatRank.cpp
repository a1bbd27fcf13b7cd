/*
 * Setup finds the picture and wires the close button, Init runs the base opening before the zoom,
 * and CloseRank calls the base's close response while the object is still active, then hides it.
 */
#include "bridges/minigame/WeChatRank.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIView.h"

namespace bagfire {

void WeChatRank::Setup() {
    UIMenuBase::Setup();
    // A picture assigned beforehand is kept; the child is looked up only when there is none.
    if (!RankBody) RankBody = platform::ui::FindUIChild<platform::ui::RawImage>(this, "RankBody");
    platform::Ref<WeChatRank> self(this);
    if (auto* close = platform::ui::FindUIChild<platform::ui::Button>(this, "BtnClose"))
        close->onClick.AddListener([self] { if (self) self->CloseRank(); });
}

void WeChatRank::Init() {
    UIMenuBase::Init();
    ZoomInWrapper();
}

void WeChatRank::CloseRank() {
    UIResponse_Close();
    gameObject()->SetActive(false);
}

void WeChatRank::ShowOpenData() {
    if (!CanvasScaler) CanvasScaler = platform::Object::FindObjectOfType<platform::ui::CanvasScaler>();
}

} // namespace bagfire
