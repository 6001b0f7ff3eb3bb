#pragma once

// Registers the board's resources: the tiles of every theme ("Prefabs/Tiles/{THEME}/Wall", "TileCurve",
// "TileLine", "TileFull"), "Prefabs/Door", "Materials/Colors/TilesFixed" and "Prefabs/TutorialHand".
void RegisterBoardContent();
