/*
 * Builds boards from small text grids in a test scene and checks the resulting objects: count,
 * position, rotation, model scale, material, screws, doors and glasses. A cell's index is its row
 * times five plus its column, and the same index picks the code in a grid and the built object
 * from TileAt. The expectations are therefore tables of indexes, and moving a code within a grid
 * changes what they refer to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "balls/DoorController.h"
#include "balls/EndLevelController.h"
#include "balls/GlassesManager.h"
#include "board/ScrewController.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/BoardSceneTest.h"

namespace {

// Supplies the tile kinds that the tables below look up by index. The four E cells (15, 16, 18,
// 19) leave 21 of the 25 cells with an object.
const BoardSceneTest::Step kTop = {
    "W  IN  W    W    W",       //  0  1  2  3  4
    "W  C0  C90  C180 C270",    //  5  6  7  8  9
    "F  F*  H:x4 V*   C90:-7",  // 10 11 12 13 14
    "E  E   F    E    E",       // 15 16 17 18 19
    "W  W   OUT  W    W",       // 20 21 22 23 24
};
// Three rows instead of five put the bottom row at 10 to 14 and the exit at 11, so a bottom row
// fixed at index 20 would not pass.
const BoardSceneTest::Step kMiddle = {
    "W IN W W W",
    "F V  E E F",
    "W OUT W W W",
};
const BoardSceneTest::Step kLast = {
    "W W IN W W",
    "E F V  F E",
    "W W OUT W W",
};

class BoardBuild : public BoardSceneTest {
  protected:
    // The cell must hold an object with a renderer, since both results are dereferenced unchecked;
    // an empty cell such as 15 cannot be passed.
    rw::MeshRenderer& ModelOf(int index, int step = 0) {
        return *TileAt(index, step)->gameObject().GetComponentInChildren<rw::MeshRenderer>();
    }
    static int NonEmpty(const Step& rows) {
        int n = 0;
        const TileList tiles = ParseStep(rows).value();
        for (const auto& t : tiles)
            n += t->type != TileType::EMPTY;
        return n;
    }
};

TEST_F(BoardBuild, StepsHangTwentyApartWithOneObjectPerNonEmptyCellOnTheirGrid) {
    Open({kTop, kMiddle, kLast});
    const std::vector<Step> steps = {kTop, kMiddle, kLast};
    ASSERT_EQ(board().tilesParents().size(), 3u);
    for (int s = 0; s < 3; ++s) {
        rw::GameObject* parent = board().tilesParents()[static_cast<size_t>(s)].Get();
        EXPECT_EQ(parent->name, "TilesParent" + std::to_string(s));
        EXPECT_EQ(parent->transform().position(), rw::Vec3(0.0f, -20.0f * static_cast<float>(s), 0.0f));
        const auto tiles = parent->GetComponentsInChildren<TileController>();
        EXPECT_EQ(static_cast<int>(tiles.size()), NonEmpty(steps[static_cast<size_t>(s)]));
        for (TileController* t : tiles) {
            // Measuring from the step's own parent cancels the 20 units between steps. Cell 13 is
            // row 2, column 3, which gives (-4 + 6, 4 - 4) = (2, 0). Shorter steps keep the same
            // origin, with their first row at 4.
            const rw::Vec3 offset = t->transform().position() - parent->transform().position();
            EXPECT_EQ(offset, rw::Vec3(-4.0f + 2.0f * static_cast<float>(t->index % 5),
                                       4.0f - 2.0f * static_cast<float>(t->index / 5), 0.0f))
                << "step " << s << " cell " << t->index;
        }
    }
}

TEST_F(BoardBuild, TrackPiecesAreTheTwoBaseModelsTurnedAndDoorsStandUpright) {
    Open({kTop});
    struct Case {
        int index;
        const char* resource;
        float degrees;
    };
    // The four curves share one model and differ in their z angle; the line model is vertical at
    // 0, so the horizontal line is turned by 90.
    const Case cases[] = {{6, "TileCurve", 0},   {7, "TileCurve", 90}, {8, "TileCurve", 180},
                          {9, "TileCurve", 270}, {12, "TileLine", 90}, {13, "TileLine", 0},
                          {10, "TileFull", 0},   {0, "Wall", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        rw::GameObject& o = TileAt(c.index, 0)->gameObject();
        EXPECT_EQ(o.name, c.resource);
        EXPECT_NEAR(o.transform().localEulerAngles().z, c.degrees, 1e-3f);
    }
    for (int index : {12, 14}) {
        SCOPED_TRACE(index);
        auto* door = TileAt(index, 0)->gameObject().GetComponentInChildren<DoorController>();
        ASSERT_NE(door, nullptr);
        // An upright door may read slightly under 360 instead of 0, so the nearer distance is
        // compared: 359.9999 gives 0.0001.
        const float z = door->transform().eulerAngles().z;
        EXPECT_NEAR(std::min(z, 360.0f - z), 0.0f, 1e-3f) << "upright in the world";
    }
    // A local turn of -90 reads as 270, and together with the tile's own 90 it makes a full turn.
    EXPECT_NEAR(TileAt(14, 0)
                    ->gameObject()
                    .GetComponentInChildren<DoorController>()
                    ->transform()
                    .localEulerAngles()
                    .z,
                270.0f, 1e-3f)
        << "turned back by -90 on a CURVE_90";
}

TEST_F(BoardBuild, FrameRowsAndPostsAdjustTheirModels) {
    Open({kTop, kMiddle});
    struct Case {
        int step, index;
        float zScale, y;
        const char* what;
    };
    // Frame pieces are shifted in y towards the inside of the board: down in the top row, up in
    // the bottom row. The bottom row depends on the step's length, hence cells 10 and 11 of the
    // short step beside 20 and 22 of the tall one.
    const Case cases[] = {
        {0, 0, 25, -0.75f, "a wall of the top row"},
        {0, 20, 25, 0.75f, "a wall of the bottom row"},
        {0, 5, 1, 0.0f, "a wall between"},
        {0, 1, 50, -0.5f, "the entry"},
        {0, 22, 50, 0.5f, "the exit"},
        {1, 11, 50, 0.5f, "the exit of a short step"},
        {1, 10, 25, 0.75f, "a bottom wall of a short step"},
        {0, 13, 1, 0.0f, "a line tile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rw::MeshRenderer& m = ModelOf(c.index, c.step);
        EXPECT_EQ(m.transform().localScale, rw::Vec3(1.0f, 1.0f, c.zScale));
        EXPECT_EQ(m.transform().localPosition.y, c.y);
    }
}

TEST_F(BoardBuild, FixedTilesShowScrewsAndTheFixedMaterialByTheirKind) {
    Open({kTop});
    const auto fixed = rw::Resources::Load<rw::Material>("Materials/Colors/TilesFixed");
    ASSERT_NE(fixed, nullptr);
    struct Case {
        int index;
        const char* what;
        bool fixedMaterial;
        bool screwsShown;
    };
    // Material and screws vary independently: a wall has screws without the fixed material, while
    // the entry and exit have the material without screws.
    const Case cases[] = {
        {11, "a fixed block", true, true},    {13, "a fixed line", true, true},
        {0, "a wall", false, true},           {1, "the entry", true, false},
        {22, "the exit", true, false},        {10, "a movable block", false, false},
        {6, "a movable curve", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rw::GameObject& o = TileAt(c.index, 0)->gameObject();
        EXPECT_EQ(ModelOf(c.index).material() == fixed.get(), c.fixedMaterial);
        auto* screws = o.GetComponentInChildren<ScrewController>(true);
        ASSERT_NE(screws, nullptr);
        // With no children the loop below would check nothing and still pass.
        ASSERT_GT(screws->transform().childCount(), 0);
        for (rw::Transform* screw : screws->transform().children())
            EXPECT_EQ(screw->gameObject().activeSelf(), c.screwsShown);
    }
    EXPECT_EQ(ModelOf(13).materials.size(), 2u) << "the groove keeps its material";
}

TEST_F(BoardBuild, OneStartGlassOneEndGlassPerStepButTheLastAndOneCollector) {
    Open({kTop, kMiddle, kLast});
    GlassesManager& starts = *board().glassStartManager;
    GlassesManager& ends = *board().glassEndManager;
    const auto startGlasses = starts.gameObject().GetComponentsInChildren<GlassController>();
    ASSERT_EQ(startGlasses.size(), 1u);
    EXPECT_EQ(startGlasses[0]->gameObject().name, "GlassStart");
    EXPECT_EQ(startGlasses[0]->stepIndex, 0);
    EXPECT_EQ(startGlasses[0]->transform().position().y, TileAt(1, 0)->transform().position().y + 2.0f);
    const auto endGlasses = ends.gameObject().GetComponentsInChildren<GlassController>();
    ASSERT_EQ(endGlasses.size(), 2u);
    for (int s = 0; s < 2; ++s) {
        GlassController* g = ends.GetGlassController(s).Get();
        ASSERT_NE(g, nullptr) << s;
        EXPECT_EQ(g->gameObject().name, "GlassEnd");
    }
    EXPECT_FALSE(ends.GetGlassController(2)) << "the last step ends in the collector";
    const auto collectors = scene().FindObjectsOfType<EndLevelController>(true);
    ASSERT_EQ(collectors.size(), 1u);
    EXPECT_EQ(collectors[0]->countBallsRequired, 10);
    EXPECT_EQ(collectors[0]->countCurrentBalls, 0);
    // The collector's position is read after one frame. Step 2 hangs at -40 and its exit, cell 12,
    // has offset 0, so the expected y is -42.
    host.Frames(1);
    EXPECT_EQ(collectors[0]->transform().position().y, TileAt(12, 2)->transform().position().y - 2.0f);
}

}  // namespace
