/*
 * Builds objects from JSON templates and checks that the fields arrive in the components and that
 * the colliders made this way really work. The component types are registered first, then the
 * templates, then the objects are created and stepped. An L-shaped arena and a small circle show
 * that a concave outline keeps its notch.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"

using namespace bagfire::platform;

namespace {

// Unit and arena objects authored as template files get working colliders.
TEST(PhysicsTemplates, CollidersAndRenderersReadTheirFieldsFromTemplateFiles) {
    // The templates name their components as text, so the types are registered before a template
    // is read or instantiated.
    Physics2D::RegisterComponentTypes();
    Graphics::RegisterComponentTypes();
    ASSERT_TRUE(TemplateFiles::RegisterJson("Shot", R"({
        "layer": 10,
        "components": [
          {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 0}},
          {"type": "CircleCollider2D", "fields": {"isTrigger": true, "radius": 12, "offset": [3, 0]}},
          {"type": "ShapeRenderer2D", "fields": {"kind": "Circle", "size": [24, 24], "color": [1, 0.5, 0],
                                                 "sortingLayerName": "Effect", "sortingOrder": 2}}
        ]})"));
    ASSERT_TRUE(TemplateFiles::RegisterJson("Arena", R"({
        "components": [
          {"type": "PolygonCollider2D", "fields": {"isTrigger": true,
            "points": [[0, 0], [400, 0], [400, 200], [200, 200], [200, 400], [0, 400]]}},
          {"type": "Camera", "fields": {"orthographicSize": 250, "backgroundColor": [0, 0, 0]}}
        ]})"));
    GameObject* arena = Object::Instantiate("Arena");
    // The offset of 3 puts the circle's centre at (303, 300), so it covers 291 to 315 across. The
    // notch spans 200 to 400 on both axes, which leaves the circle clear of the outline.
    GameObject* shot = Object::Instantiate("Shot", Vector3{300, 300, 0}, 0);  // in the notch
    ASSERT_TRUE(arena && shot);
    auto* circle = shot->GetComponent<CircleCollider2D>();
    ASSERT_TRUE(circle);
    EXPECT_TRUE(circle->isTrigger());
    EXPECT_FLOAT_EQ(circle->radius(), 12);
    EXPECT_EQ(circle->offset(), (Vector2{3, 0}));
    EXPECT_EQ(shot->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(shot->GetComponent<ShapeRenderer2D>()->sortingLayerValue(), SortingLayer::GetLayerValueFromName("Effect"));
    EXPECT_FLOAT_EQ(arena->GetComponent<Camera>()->orthographicSize(), 250);
    auto* outline = arena->GetComponent<PolygonCollider2D>();
    ASSERT_EQ(outline->points().size(), 6u);

    Engine::StepFrames(3);
    EXPECT_FALSE(outline->IsTouching(circle));  // the concave notch is outside the arena
    shot->transform()->SetPosition({100, 300, 0});
    Engine::StepFrames(3);
    EXPECT_TRUE(outline->IsTouching(circle));
    // The top edge y = 400 is 100 away, slightly further than x = 200. The depth is the centre's
    // 97 plus the radius 12, negative because the shapes overlap.
    ColliderDistance2D d = Physics2D::Distance(outline, circle);
    EXPECT_TRUE(d.isOverlapped);
    EXPECT_NEAR(d.distance, -(97 + 12), 1e-2f);  // the centre (103, 300) is 97 from the edge x = 200
}

} // namespace
