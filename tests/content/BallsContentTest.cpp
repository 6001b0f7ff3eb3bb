/*
 * Builds the ball, the two glasses and the end zone of each listed theme from their resource paths
 * and checks that the components and references are in place. One test registers the content and
 * then instantiates the prefabs into a single scene. Pointers that later lines read are asserted,
 * so a gap stops the test there, while independent facts are expected and let the rest go on.
 */
#include <gtest/gtest.h>

#include <string>

#include "balls/BallController.h"
#include "balls/EndElasticController.h"
#include "balls/EndLevelController.h"
#include "balls/GlassController.h"
#include "balls/StarsController.h"
#include "content/balls/BallsContent.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rope.h"
#include "engine/physics/RopeSolver.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RopeRenderer.h"
#include "levels/ThemeType.h"
#include "levels/ThemeUtils.h"

namespace {

const ThemeType kThemes[] = {ThemeType::CLASSIC, ThemeType::WOOD, ThemeType::MONEY, ThemeType::POPCORN};

// Gives null for a path that loads no prefab, so there is nothing to dereference; callers assert
// the result before they use it.
rw::GameObject* Make(rw::Scene& scene, const std::string& path) {
    const auto prefab = rw::Resources::Load<rw::Prefab>(path);
    return prefab ? scene.Instantiate(*prefab) : nullptr;
}

// What the game relies on in each theme's resources: triggers and the ball controller find the ball on the
// collider's own object; every reference the components use is filled; the stars start dark.
TEST(BallsContent, EveryThemeHasItsBallGlassesAndEndZoneWithWhatTheGameUses) {
    RegisterBallsContent();
    rw::Scene scene("content");
    for (ThemeType theme : kThemes) {
        // Two spellings of a theme go into the paths: the ball and end zone folders use the type
        // name, the glass folders the display name.
        const std::string upper = ThemeTypeName(theme), display = ThemeUtils::GetNameByTheme(theme);
        SCOPED_TRACE(upper);

        rw::GameObject* ball = Make(scene, "Prefabs/Balls/" + upper + "/Ball");
        ASSERT_TRUE(ball);
        const BallController* controller = ball->GetComponent<BallController>();
        ASSERT_TRUE(controller && controller->rigidbody2D);
        // A rigid body on a child would satisfy the check above but not this one, which wants it
        // on the ball's own object.
        EXPECT_EQ(&controller->rigidbody2D->gameObject(), ball);
        EXPECT_TRUE(ball->GetComponent<rw::Collider2D>()) << "the collider beside the controller";
        EXPECT_EQ(ball->tag, "Ball");
        EXPECT_TRUE(ball->GetComponent<rw::MeshRenderer>());

        for (const char* kind : {"GlassStart", "GlassEnd"}) {
            rw::GameObject* glass =
                Make(scene, std::string("Prefabs/Glass/") + kind + "/" + display + "/Glass");
            ASSERT_TRUE(glass) << kind;
            const GlassController* g = glass->GetComponent<GlassController>();
            ASSERT_TRUE(g && g->model && g->center && g->countBall) << kind;
            const bool isStart = std::string(kind) == "GlassStart";
            EXPECT_EQ(g->isStart, isStart);
            const rw::Collider2D* mouth = glass->GetComponent<rw::Collider2D>();
            // Start glasses must have no collider on the root at all, so the presence of one has
            // to be the opposite of isStart.
            EXPECT_EQ(mouth != nullptr, !isStart) << "end glasses catch through a trigger on their root";
            if (mouth) {
                EXPECT_TRUE(mouth->isTrigger);
            }
        }

        rw::GameObject* zone = Make(scene, "Prefabs/EndLevel/" + upper + "/EndLevel");
        ASSERT_TRUE(zone);
        const EndLevelController* end = zone->GetComponent<EndLevelController>();
        ASSERT_TRUE(end && end->endElasticController && end->starsController && end->countBallsText &&
                    end->confetti);
        ASSERT_TRUE(zone->GetComponent<rw::Collider2D>() && zone->GetComponent<rw::Collider2D>()->isTrigger);
        const rw::GameObject& elastic = end->endElasticController->gameObject();
        EXPECT_TRUE(elastic.GetComponent<rw::Rope>() && elastic.GetComponent<rw::RopeRenderer>());
        EXPECT_TRUE(elastic.GetComponent<rw::RopeSolver>());
        ASSERT_TRUE(elastic.GetComponent<rw::Collider2D>() &&
                    elastic.GetComponent<rw::Collider2D>()->isTrigger);
        ASSERT_TRUE(end->endElasticController->countValue);
        // Just the direct parent is compared, so a container that itself hangs under the elastic
        // passes.
        EXPECT_NE(end->endElasticController->countValue->transform().parent(), &elastic.transform())
            << "the lock label sits in a container of its own";
        const StarsController* stars = end->starsController.Get();
        for (const auto* star :
             {stars->starContent1.Get(), stars->starContent2.Get(), stars->starContent3.Get()}) {
            ASSERT_TRUE(star);
            // Dark means that the star's own component is disabled, while its object and the
            // particle system below it still exist.
            EXPECT_FALSE(star->enabled);
            EXPECT_TRUE(star->gameObject().GetComponentInChildren<rw::ParticleSystem>(true));
        }
    }
}

}  // namespace
