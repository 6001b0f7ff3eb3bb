#pragma once

// Balls and their colours, glasses and the end zone of every theme, registered by path.
void RegisterBallsContent();

void RegisterBalls();
void RegisterGlasses();
void RegisterEndLevels();
