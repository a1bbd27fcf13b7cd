#pragma once
// A skeletal figure on a game object: plays the named animations of its data,
// reports start, loop-complete, complete and frame events to listeners in the
// order they fall within a frame, and lets slots swap their display. Drawn as a
// simple figure (body, head, a pose that follows the animation): by the cameras
// in the world, by the UI (through DrawFigure) when a canvas is above it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/ArmatureData.h"
#include "platform/engine/Event.h"
#include "platform/render/Renderer2D.h"

namespace bagfire::platform {

class ArmatureComponent;
struct Sprite;

/// One picture of a figure as it is drawn this frame: its sprite, where (output
/// pixels) and how. A figure with a picture gives its ground shadow and its body.
struct FigurePart {
    std::shared_ptr<Sprite> sprite;
    Rect dst;
    ImageStyle style;
};

/// Event types, as listeners subscribe to them.
struct ArmatureEventType {
    static constexpr const char* START = "start";
    static constexpr const char* LOOP_COMPLETE = "loopComplete";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* FRAME_EVENT = "frameEvent";
};

struct ArmatureEvent {
    std::string type;           // one of ArmatureEventType
    std::string name;           // the frame event's name; the animation's name otherwise
    std::string animationName;  // the animation that raised it
    ArmatureComponent* armature = nullptr;
};

/// The animation player of one armature.
class ArmatureAnimation {
public:
    /// Starts `name` from its beginning (empty: the first animation). `playTimes`
    /// 0 loops for ever, n > 0 plays n times, -1 takes the data's own count.
    /// Unknown names are logged and change nothing; returns false then.
    bool Play(std::string_view name = {}, int playTimes = -1);
    /// Freezes the current animation where it is (no more events).
    void Stop();
    bool HasAnimation(std::string_view name) const;
    std::vector<std::string> animationNames() const;

    /// The name last passed to a successful Play (kept after it completes).
    const std::string& lastAnimationName() const { return m_name; }
    bool isPlaying() const { return m_playing && !m_completed; }
    bool isCompleted() const { return m_completed; }
    /// Seconds into the current play (0..duration).
    float currentTime() const;
    /// Plays finished so far of the current animation.
    int currentPlayTimes() const { return m_loopsDone; }
    int playTimes() const { return m_playTimes; }
    float duration() const { return m_anim ? m_anim->duration : 0.0f; }
    /// Seconds since the last Play, across loops (the figure's own clock).
    double elapsed() const { return m_elapsed; }

    /// Multiplies the frame's scaled time for this armature.
    float timeScale = 1;

    /// Moves the animation on by `seconds` (already scaled by the caller) and
    /// delivers the events that fall in that span. The component calls it each frame.
    void Advance(float seconds);

private:
    friend class ArmatureComponent;
struct Sprite;

/// One picture of a figure as it is drawn this frame: its sprite, where (output
/// pixels) and how. A figure with a picture gives its ground shadow and its body.
struct FigurePart {
    std::shared_ptr<Sprite> sprite;
    Rect dst;
    ImageStyle style;
};
    ArmatureComponent* m_owner = nullptr;
    const ArmatureAnimationData* m_anim = nullptr;
    std::string m_name;
    int m_playTimes = 0;
    double m_elapsed = 0;  // total seconds since Play, across loops
    int m_loopsDone = 0;
    bool m_playing = false, m_completed = false, m_fresh = false;
    unsigned m_generation = 0;  // bumped by Play/Stop so a listener's replay ends the old delivery
    // The event handed to listeners, kept between frames so that a playing figure's
    // events reuse its strings instead of allocating new ones; a delivery nested in
    // another (a listener advancing the figure itself) builds its own.
    ArmatureEvent m_event;
    bool m_delivering = false;
};

struct ArmatureSlot {
    std::string name;
    std::vector<std::string> displays;
    /// The display shown; -1 hides the slot.
    int displayIndex = 0;
    /// The slot's own material (hit flash, outline values); null uses the armature's.
    std::shared_ptr<Material> material;
};

class ArmatureComponent final : public Renderer2D {
public:
    ArmatureComponent() = default;
    ArmatureComponent(const ArmatureComponent& o);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ArmatureComponent>(*this); }

    /// Puts `data` on this figure (done by the factory). Slots start at the data's displays.
    void SetData(std::shared_ptr<const ArmatureData> data, std::string dataName, float dataScale = 1, bool forUI = false);
    const ArmatureData* data() const { return m_data.get(); }
    const std::string& dataName() const { return m_dataName; }
    const std::string& armatureName() const;
    float dataScale() const { return m_dataScale; }
    bool isUI() const { return m_forUI; }

    ArmatureAnimation& animation() { return m_animation; }
    const ArmatureAnimation& animation() const { return m_animation; }

    /// Subscribes to one event type; the subscription unsubscribes when dropped.
    [[nodiscard]] Subscription AddDBEventListener(std::string_view type,
                                                  std::function<void(const std::string&, const ArmatureEvent&)> fn);

    std::vector<ArmatureSlot>& slots() { return m_slots; }
    ArmatureSlot* GetSlot(std::string_view name);
    /// Shows display `index` of slot `slotName`; an unknown slot or an index out of
    /// range is logged and hides nothing. -1 hides the slot.
    bool SetSlotDisplayIndex(std::string_view slotName, int index);

    bool flipX = false;
    bool flipY = false;

    /// Sort by order (the figure draws with the order set on the renderer).
    bool sortingGroup = false;

    Rect bounds() const override;
    void Draw(IRenderer& out, const CameraView& view) override;
    /// Figures with a picture go into the camera's batch; figures drawn as shapes do not.
    bool AddToBatch(SpriteBatch& batch, IRenderer& out, const CameraView& view) override;
    /// Draws the figure with its foot point at `foot` (output pixels), `pixelsPerUnit`
    /// output pixels per data unit (after the data scale), turned by `angle` degrees.
    /// `mirrored` turns it round on top of flipX (a negative x scale above it);
    /// `alpha` fades every colour (the canvas groups above). The UI draws through this.
    void DrawFigure(IRenderer& out, Vector2 foot, float pixelsPerUnit, float angle = 0, bool mirrored = false,
                    float alpha = 1) const;
    /// The pictures the figure draws with at that place and pose: its shadow (when it
    /// has one) and its body. False when the figure has no picture (it is drawn as
    /// shapes) or nothing to show. A missing picture gives the placeholder.
    bool PictureParts(Vector2 foot, float pixelsPerUnit, float angle, bool mirrored, float alpha,
                      std::vector<FigurePart>& out) const;
    /// The picture shown: the "Body" slot's display when it names a picture, else the data's.
    const std::string& pictureName() const;

    /// Template fields: "armatureName" (loaded on Awake when no data was set),
    /// "dataScale", "animation" (played on Start when set; its own play count), "flipX".
    template <class V>
    void Fields(V& v) {
        BaseFields(v);
        v("armatureName", m_fileName);
        v("dataScale", m_dataScale);
        v("animation", m_startAnimation);
        v("flipX", flipX);
    }

    /// Delivery from the player (not for callers).
    void Dispatch(const ArmatureEvent& e);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void DrawPose(IRenderer& out, Vector2 foot, float pixelsPerUnit, float angle, bool mirrored, float alpha) const;
    void DrawShapes(IRenderer& out, Vector2 foot, float pixelsPerUnit, float angle, bool mirrored, float alpha) const;
    /// The material of the hit flash and outline: the first slot's own, else the armature's.
    const Material* FigureMaterial() const;

    std::shared_ptr<const ArmatureData> m_data;
    std::string m_dataName;
    std::string m_fileName, m_startAnimation;  // template fields
    float m_dataScale = 1;
    bool m_forUI = false;
    ArmatureAnimation m_animation;
    std::vector<ArmatureSlot> m_slots;
    mutable std::string m_pictureOf;             // the picture name m_picture was looked up for
    mutable std::shared_ptr<Sprite> m_picture;
    Event<const std::string&, const ArmatureEvent&> m_start, m_loopComplete, m_complete, m_frameEvent;
};

} // namespace bagfire::platform
