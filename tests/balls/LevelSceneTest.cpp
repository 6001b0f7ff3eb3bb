#include <vector>

#include "balls/BallsCourse.h"
#include "balls/EndElasticController.h"
#include "board/BoardController.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/SceneNames.h"

namespace {

using rw::Vec3;

// The real level scene of a saved level: the board's steps, tiles, doors and glasses, the spawner and the
// end zone, as the game builds them.
class LevelSceneTest : public BallsCourse {
  protected:
    void LoadLevel(int level) {
        storePtr->SetInt(Constants::CURRENT_LEVEL_KEY, level);
        rw::SceneManager::LoadScene(SceneNames::MAIN_SCENE_LEVEL);
        host.Frames(1);
        // The result screens record the outcome; the scene has them once the screens are part of it.
        if (!WinMenuManager::Instance) scene().CreateGameObject("WinMenu")->AddComponent<WinMenuManager>();
        if (!LoseMenuManager::Instance) scene().CreateGameObject("LoseMenu")->AddComponent<LoseMenuManager>();
        host.Frames(1);
        board = scene().FindObjectOfType<BoardController>();
        spawner = scene().FindObjectOfType<BallsController>();
        ASSERT_TRUE(board && spawner);
        ASSERT_EQ(spawner->boardController.Get(), board);
        startGlasses = board->glassStartManager.Get();
        endGlasses = board->glassEndManager.Get();
        DataState::GameState = GameState::IN_GAME;
    }
    TileController* TileAt(int step, int index) {
        for (TileController* t :
             board->tilesParents()[static_cast<size_t>(step)]->GetComponentsInChildren<TileController>())
            if (t->index == index) return t;
        return nullptr;
    }

    BoardController* board = nullptr;
};

// Level 2 has two steps: the end glass of the first, once it has caught balls and they have settled, moves
// above the second board and pours what it caught there.
TEST_F(LevelSceneTest, AnEndGlassThatCaughtSevenIsHandedOverAndPoursSevenOnTheNextBoard) {
    LoadLevel(2);
    GlassController* glass = endGlasses->GetGlassController(0).Get();
    ASSERT_TRUE(glass);
    glass->SetCountBallValue(7);
    DataState::GameState = GameState::IS_ROLLING;
    host.Frames(1);
    EXPECT_EQ(DataState::GameState, GameState::IN_GAME) << "caught some, no ball left: next board";
    EXPECT_EQ(board->GetCurrentStep(), 1);
    EXPECT_EQ(glass->stepIndex, 1);
    EXPECT_EQ(glass->gameObject().name, "GlassStart");
    EXPECT_EQ(glass->transform().parent(), &startGlasses->transform());
    EXPECT_FALSE(endGlasses->GetGlassController(1)) << "the last board has no end glass";
    host.Seconds(3.0);
    EXPECT_FALSE(glass->gameObject().GetComponent<rw::Collider2D>());
    EXPECT_NEAR(glm::length(glass->transform().localPosition - glass->initialPosition), 0.0f, 0.05f)
        << "it drifted to its new rest above the next entry";
    const TileController* entry = nullptr;
    for (TileController* t : board->tilesParents()[1]->GetComponentsInChildren<TileController>())
        if (t->tile->isStart) entry = t;
    ASSERT_TRUE(entry);
    EXPECT_NEAR(glass->initialPosition.y, entry->transform().position().y + 2.0f, 1e-4f);

    ASSERT_EQ(startGlasses->GetGlassController(1).Get(), glass);
    // Poured balls are born at the glass's centre point at its rest (doors below make theirs elsewhere);
    // the start-glass manager sits at the origin, so the rest is initialPosition in the world too.
    const Vec3 mouth = glass->center->position() + glass->initialPosition - glass->transform().position();
    std::vector<Vec3> births;
    glass->ThrowBall();
    for (int frame = 0; frame < 120; ++frame) {
        const size_t before = spawner->balls.size();
        if (frame > 0) host.Frames(1);
        for (size_t i = frame == 0 ? 0 : before; i < spawner->balls.size(); ++i)
            if (spawner->balls[i] && spawner->balls[i]->GetIndexDoors().empty())
                births.push_back(spawner->balls[i]->transform().position());
    }
    EXPECT_EQ(glass->transform().localPosition, glass->initialPosition);
    int poured = 0;
    for (const Vec3& birth : births)
        poured += glm::length(birth - mouth) < 1e-4f;
    EXPECT_EQ(poured, 7);
    EXPECT_EQ(glass->GetCountBallValue(), 0);
}

// Level 1: one board over the end zone, with a x2 door on the cell at index 13.
TEST_F(LevelSceneTest, TheBoardsDoorCheckersRunTheDoorRuleAndTheRopeBringsTheCameraDown) {
    LoadLevel(1);
    TileController* door = TileAt(0, 13);
    ASSERT_TRUE(door && door->tile->currentDoor);
    ASSERT_EQ(door->tile->currentDoor->value, 2);
    EndElasticController* rope = scene().FindObjectOfType<EndElasticController>();
    ASSERT_TRUE(rope);
    const int lock = rope->GetCountValue();
    SpawnOne(door->transform().position() + Vec3(0, 0.8f, 0.5f))->transform().localScale = Vec3(0.3f);
    host.Seconds(1.0);
    EXPECT_EQ(spawner->balls.size(), 2u);

    host.Seconds(3.0);
    EXPECT_EQ(rope->GetCountValue(), lock - 2) << "both balls fell on the rope";
    EXPECT_NEAR(board->mainCamera->transform().position().y, rope->transform().position().y - 4.0f, 1e-3f);
}

}  // namespace
