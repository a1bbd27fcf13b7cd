/*
 * Moves and zooms the battle camera to show a unit, then brings it back. SetFollow must have
 * stored a target and the zoom range first; without a target the sequence skips the movement.
 * FocusNewUnit stops game time, moves the followed transform and opens the information page, whose
 * timer calls CancleCameraFocus. That hides the page, reverses the move and starts game time
 * again. Everything in between therefore has to run on real time.
 */
#include "framework/camera/CameraController.h"

#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace bagfire {

using namespace platform;

namespace {
Ref<CameraController>& Slot() {
    static Ref<CameraController> instance;
    static const bool registered = [] {
        RegisterReset("framework.CameraController", [] {
            Slot().Reset();
            CameraController::RoleCanMove = CameraController::RoleNeverMoves;
        });
        return true;
    }();
    (void)registered;
    return instance;
}
} // namespace

bool CameraController::RoleNeverMoves() { return false; }

std::function<bool()> CameraController::RoleCanMove = CameraController::RoleNeverMoves;

CameraController* CameraController::Instance() {
    auto& slot = Slot();
    // A destroyed controller is looked up again, so a new scene's controller replaces the old one;
    // the result is null when none is found.
    if (!slot || slot->IsDestroyed()) slot = Object::FindObjectOfType<CameraController>();
    return slot.get();
}

void CameraController::ResetPosiont() { transform()->SetPosition({0, 0, -10}); }

void CameraController::SetFollow(Transform* target) {
    if (!RoleCanMove || !RoleCanMove()) return;
    platform::VirtualCamera* cam = VirtualCamera.get();
    if (!cam) return;
    cam->SetFollow(target);
    m_FollowTrans = target;
    m_FirstOrthographicSize = cam->orthographicSize();
    // The offset is the whole zoom range: a starting size of 540 with a minimum of 400 gives 140.
    m_OrthographicSizeOffset = m_FirstOrthographicSize - static_cast<float>(MinOrthographicSize);
}

void CameraController::FocusNewUnit(Vector2 position, const std::string& infoKey) {
    Time::SetTimeScale(0);
    Transform* follow = m_FollowTrans.get();
    if (!follow) {
        ShowStatsPage(infoKey);
        return;
    }
    m_Tweener.Kill();
    Ref<CameraController> self(this);
    m_Tweener = Tweens::Move(follow, {position.x, position.y, 0}, 0.7f)
                    .SetEase(Ease::Linear)
                    .SetRealTime()
                    .OnUpdate([self] {
                        if (!self || !self->VirtualCamera) return;
                        // The share of the move done so far, from 0 to 1; a zero duration counts
                        // as finished, which avoids dividing by zero. With sizes 540 and 400, t =
                        // 0.5 gives 540 - 70 = 470.
                        float t = self->m_Tweener.Duration() > 0 ? self->m_Tweener.Elapsed() / self->m_Tweener.Duration() : 1;
                        self->VirtualCamera->SetOrthographicSize(self->m_FirstOrthographicSize - t * self->m_OrthographicSizeOffset);
                    })
                    .OnComplete([self, infoKey] { if (self) self->ShowStatsPage(infoKey); });
}

void CameraController::ShowStatsPage(const std::string& infoKey) {
    if (auto* page = infoPage.get()) {
        page->alpha = 1;
        page->interactable = true;
        page->blocksRaycasts = true;
    }
    if (Transform* content = Content.get()) {
        content->SetLocalScale({0, 0, 0});
        Tweens::Scale(content, 1.0f, 0.3f).SetRealTime();
    }
    if (auto* infor = Infor.get()) infor->SetText(ExtensionsStatic::GetTranslation(infoKey, std::vector<std::string>{}));
    // A page shown again gets its full ten seconds, since the earlier timer would close it too
    // soon.
    m_Timer.Cancel();
    Ref<CameraController> self(this);
    m_Timer = Timers::Register(
        10.0f, [self] { if (self) self->CancleCameraFocus(); },
        [self](float elapsed) {
            // The cast drops the fraction, so after 0.2 seconds the text already reads 9.
            if (self && self->CountDown) self->CountDown->SetText(std::to_string(static_cast<int>(10.0f - elapsed)));
        },
        false, true, this);
}

void CameraController::HideStatsPage() {
    if (auto* page = infoPage.get()) {
        page->alpha = 0;
        page->interactable = false;
        page->blocksRaycasts = false;
    }
    m_Timer.Cancel();
}

void CameraController::CancleCameraFocus() {
    // Hiding the page also cancels its timer, so an early close isn't followed by a second one.
    HideStatsPage();
    Transform* follow = m_FollowTrans.get();
    if (!follow) {
        Time::SetTimeScale(1);
        return;
    }
    m_Tweener.Kill();
    Ref<CameraController> self(this);
    // Local zero puts the followed transform back on its parent's origin, wherever the focus had
    // moved it.
    m_Tweener = Tweens::MoveLocal(follow, {0, 0, 0}, 1.0f)
                    .SetEase(Ease::Linear)
                    .SetRealTime()
                    .OnUpdate([self] {
                        if (!self || !self->VirtualCamera) return;
                        float t = self->m_Tweener.Duration() > 0 ? self->m_Tweener.Elapsed() / self->m_Tweener.Duration() : 1;
                        self->VirtualCamera->SetOrthographicSize(static_cast<float>(self->MinOrthographicSize) +
                                                                 t * self->m_OrthographicSizeOffset);
                    })
                    .OnComplete([] { Time::SetTimeScale(1); });
}

} // namespace bagfire
