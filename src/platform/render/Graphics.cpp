/*
 * Draws a frame in a fixed order: cameras with a target texture paint into their images first,
 * then the screen cameras draw from the lowest depth up, then the overlays go on top. RenderCamera
 * does the world part for each of them, walking the sorted renderers and merging neighbours into
 * batches. Offscreen drawing borrows the global Screen resolution, because cameras size their
 * views by it, and puts the old one back afterwards. The installed renderer and the overlay list
 * live in function-local singletons.
 */
#include "platform/render/Graphics.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VirtualCamera.h"

namespace bagfire::platform {
namespace {

struct Overlay {
    uint64_t id;
    int order;
    // Shared, so the copy of the list that RenderFrame walks keeps a callable alive even if its
    // overlay is removed while it runs.
    std::shared_ptr<std::function<void(IRenderer&)>> draw;
};

// Overlays belong to modules (the UI toolkit), like engine hooks: they outlive resets.
struct Overlays {
    std::vector<Overlay> list;
    uint64_t next = 1;
    std::function<bool(const Renderer2D&)> drawnByOverlay;
};
Overlays& Ov() {
    static Overlays* o = new Overlays();
    return *o;
}

struct GraphicsState {
    // Starts as a null renderer, and SetRenderer swaps null for one, so renderer() has an object
    // to return from the start.
    std::unique_ptr<IRenderer> renderer = std::make_unique<NullRenderer>();
};
GraphicsState& G() {
    static GraphicsState* g = new GraphicsState();
    return *g;
}

} // namespace

IRenderer& Graphics::renderer() { return *G().renderer; }

void Graphics::SetRenderer(std::unique_ptr<IRenderer> r) {
    G().renderer = r ? std::move(r) : std::make_unique<NullRenderer>();
}

void Graphics::RenderCamera(IRenderer& out, const Camera& camera) {
    Vector2Int size = out.outputSize();
    Rect pr = camera.pixelRect();
    CameraView view;
    view.camera = &camera;
    Vector3 p = camera.transform()->position();
    view.position = {p.x, p.y};
    view.rotation = camera.transform()->rotation();
    // With a 720 pixel high rect and orthographic size 360 this is 720 / 720 = 1 pixel per world
    // unit.
    view.pixelsPerUnit = pr.height / (2 * camera.orthographicSize());
    // Camera rects count from the bottom; the output's rows from the top.
    view.pixelRect = {pr.x, static_cast<float>(size.y) - pr.yMax(), pr.width, pr.height};
    view.worldView = camera.worldView();
    out.PushClip(view.pixelRect);
    const auto& drawnByOverlay = Ov().drawnByOverlay;
    // Renderers of one sorting layer and order have no order among themselves: their
    // quads are merged into one draw per picture. Anything else ends the run.
    static SpriteBatch* batch = new SpriteBatch();
    int runLayer = -1000000, runOrder = 0;
    for (Renderer2D* r : SortedLiveRenderers2D()) {
        GameObject* go = r->gameObject();
        // The mask has one bit per object layer; the cast to unsigned lets the mask -1 shift down
        // without sign extension. A renderer without an object is skipped.
        if (!go || !((static_cast<uint32_t>(camera.cullingMask()) >> go->layer()) & 1u)) continue;
        if (drawnByOverlay && drawnByOverlay(*r)) continue;
        Rect b = r->bounds();
        // Only bounds with a real area are culled; a renderer reporting empty bounds is drawn
        // rather than taken for out of view.
        if (b.width > 0 && b.height > 0 && !b.Overlaps(view.worldView)) continue;
        // Merging may reorder quads within a run, so whatever was gathered must be drawn before a
        // new layer or order starts.
        if (r->sortingLayerValue() != runLayer || r->sortingOrder() != runOrder) {
            batch->Flush(out);
            runLayer = r->sortingLayerValue();
            runOrder = r->sortingOrder();
        }
        // When the renderer declines the batch, the quads gathered before it are flushed first, so
        // that its own drawing lands on top of them.
        if (r->AddToBatch(*batch, out, view)) continue;
        batch->Flush(out);
        r->Draw(out, view);
    }
    // Has to come before PopClip, or the last run would be drawn outside this camera's clip.
    batch->Flush(out);
    out.PopClip();
}

namespace {

/// Paints a camera's view into its target texture, sized as if the screen were the texture.
void RenderIntoTarget(const Camera& camera) {
    const auto& target = camera.targetTexture();
    auto off = SdlRenderer::CreateOffscreen(target->width(), target->height());
    // Without an offscreen renderer the target keeps the pixels it had.
    if (!off) return;
    int oldW = Screen::width(), oldH = Screen::height();
    Screen::SetResolution(target->width(), target->height());
    off->BeginFrame(camera.backgroundColor());
    Graphics::RenderCamera(*off, camera);
    off->EndFrame();
    Screen::SetResolution(oldW, oldH);
    if (auto pixels = off->ReadPixels()) target->CopyPixelsFrom(*pixels);
}

} // namespace

void Graphics::RenderFrame(IRenderer& out) {
    auto cameras = Camera::allCameras();
    // Done before `out` begins its frame, so overlays showing these textures get this frame's
    // pixels.
    for (Camera* c : cameras)
        if (c->targetTexture()) RenderIntoTarget(*c);
    std::erase_if(cameras, [](Camera* c) { return static_cast<bool>(c->targetTexture()); });
    // The lowest camera's colour clears the whole output, even where its own rect covers only part
    // of it. With no screen camera the frame is black under the overlays.
    Color clear = cameras.empty() ? Color::black() : cameras.front()->backgroundColor();
    out.BeginFrame(clear);
    for (Camera* c : cameras) {
        if (c != cameras.front()) {
            // Later cameras clear their own part of the screen.
            Vector2Int size = out.outputSize();
            Rect pr = c->pixelRect();
            // A background with alpha 0 leaves the cameras below visible.
            if (c->backgroundColor().a > 0)
                out.FillRect({pr.x, static_cast<float>(size.y) - pr.yMax(), pr.width, pr.height}, c->backgroundColor());
        }
        RenderCamera(out, *c);
    }
    auto overlays = Ov().list;  // an overlay may remove itself while drawing
    for (auto& o : overlays) (*o.draw)(out);
    out.EndFrame();
}

Subscription Graphics::AddOverlay(std::function<void(IRenderer&)> draw, int order) {
    auto& ov = Ov();
    uint64_t id = ov.next++;
    Overlay o{id, order, std::make_shared<std::function<void(IRenderer&)>>(std::move(draw))};
    // upper_bound places an overlay after those of equal order: adding 0 to orders 0, 0, 5 inserts
    // at index 2, so ties draw in the order they were added.
    auto at = std::upper_bound(ov.list.begin(), ov.list.end(), order, [](int v, const Overlay& x) { return v < x.order; });
    ov.list.insert(at, std::move(o));
    // Removal goes by id, since positions in the list shift as other overlays come and go.
    return Subscription([id] { std::erase_if(Ov().list, [id](const Overlay& x) { return x.id == id; }); });
}

void Graphics::SetDrawnByOverlay(std::function<bool(const Renderer2D&)> test) { Ov().drawnByOverlay = std::move(test); }

void Graphics::RegisterComponentTypes() {
    ComponentTypes::Register<Camera>("Camera");
    ComponentTypes::Register<CameraBrain>("CameraBrain");
    ComponentTypes::Register<VirtualCamera>("VirtualCamera");
    ComponentTypes::Register<SpriteRenderer>("SpriteRenderer");
    ComponentTypes::Register<ShapeRenderer2D>("ShapeRenderer2D");
    ComponentTypes::Register<TextRenderer2D>("TextRenderer2D");
}

std::shared_ptr<Image> Graphics::Capture(int width, int height) {
    // One missing dimension replaces both: 800 x 0 captures at the full screen size.
    if (width <= 0 || height <= 0) {
        width = Screen::width();
        height = Screen::height();
    }
    auto off = SdlRenderer::CreateOffscreen(width, height);
    if (!off) return nullptr;
    // Cameras size their views by the screen; draw as if the screen were the capture.
    int oldW = Screen::width(), oldH = Screen::height();
    // Target cameras drawn inside RenderFrame change the resolution too, but each puts back the
    // capture's size, so the nesting holds.
    Screen::SetResolution(width, height);
    RenderFrame(*off);
    Screen::SetResolution(oldW, oldH);
    return off->ReadPixels();
}

bool Graphics::SaveScreenshot(const std::string& path, int width, int height) {
    auto img = Capture(width, height);
    if (!img) {
        Log::ErrorF("Graphics: screenshot \"{}\" not taken: nothing to draw with", path);
        return false;
    }
    if (!img->SavePng(path)) return false;
    Log::MessageF("Graphics: screenshot written to {}", path);
    return true;
}

} // namespace bagfire::platform
