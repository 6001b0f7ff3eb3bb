#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "levels/ThemeType.h"

class BoardController;
class EndLevelMenuManager;
class MainMenuManager;
class TutorialController;

// The hub component of the level scene. Every frame it shows the canvas that belongs to the game state;
// the first press in play starts the level (the main menu leaves, then the level label is written and
// the start is reported); it paints the side borders in the level's theme and schedules the reminders
// at each scene start. It also plays the praise word that flashes over the play field each time a board
// refresh finds the current step's track complete.
class GameManager : public rw::Component {
  public:
    // The last created game manager; nothing clears it when its scene goes.
    static inline rw::Ref<GameManager> Instance;

    // The praise text, set by the scene. Hidden (scale zero) between showings.
    rw::Ref<rw::Text> perfectText;

    // The tutorial hand, shown when the level scene starts on level 1.
    rw::Ref<TutorialController> tutorialController;
    // The boards: the first press in play glides the camera down from the menu's framing to the step's.
    rw::Ref<BoardController> boardController;

    rw::Ref<MainMenuManager> mainMenuManager;
    rw::Ref<EndLevelMenuManager> endLevelMenuManager;
    rw::Ref<rw::Canvas> WinMenu, LoseMenu, MainMenu, InGameMenu, EndLevelMenu;
    // Set by the scene; this component never uses it.
    rw::Ref<rw::Button> tapToStart;
    // Receives "LEVEL n" when the level starts.
    rw::Ref<rw::Text> levelText;
    rw::Ref<rw::MeshRenderer> borderLeft, borderRight;

    // The canvases the state switches, in this order: in-game, lose, win, end-level. The main menu is not
    // among them: it moves itself in and out.
    std::vector<rw::Ref<rw::Canvas>> CanvasList;

    static constexpr const char* NOTIFICATION_TITLE = "New levels unlocked";
    static constexpr const char* NOTIFICATION_TEXT = "Will you manage to have enough ball?";

    void Awake() override;
    void Start() override;
    void Update() override;

    // Shows canvasActive and hides every other canvas of CanvasList.
    void DisplayCanvas(rw::Ref<rw::Canvas> canvasActive);
    void HideAllCanvas();
    // Sends the main menu away and frames the board for play; when the menu has gone, writes the level
    // label and reports the start.
    void OnTapToStart();
    // Gives both side borders the theme's border material.
    void RefreshBordersColors(ThemeType currentTheme);
    // Schedules the reminders, replacing those scheduled before.
    void InitializeNotifications();
    // Plays the saved level again, through the loading scene.
    void RestartLevel();
    // Runs action once after `duration` seconds of game time, unless this component goes first.
    void DelayTask(float duration, std::function<void()> action) { RunAfter(duration, std::move(action)); }

    bool GameStarted() const { return _gameStarted; }

    // Shows one praise word: it pops up, rises, shrinks and fades out. Each word of the cycle once, in
    // random order; the fifth call starts a new cycle.
    void DisplayPerfect();
    // Refills the praise words not yet used in this cycle.
    void RefreshTexts();

    // The words of the current cycle not yet shown (tests read it).
    const std::vector<std::string>& RemainingTexts() const { return _perfectTexts; }

  private:
    // Called when the main menu has left after the first press.
    void OnLevelStarted();

    bool _gameStarted = false;
    rw::Vec3 _initialPerfectPosition{0.0f};
    std::vector<std::string> _perfectTexts{"PERFECT", "GREAT", "AMAZING", "SMOOTH"};
};
