#pragma once

// Registers the resources of the balls and scoring: the glasses of every theme
// ("Prefabs/Glass/GlassStart/{Theme}/Glass", "Prefabs/Glass/GlassEnd/{Theme}/Glass") and the end zone
// ("Prefabs/EndLevel/{THEME}/EndLevel").
void RegisterBallsContent();
