#pragma once

// Why a ball left the board. Every ball leaves once, through BallController::Leave.
enum class BallExit {
    DOOR,       // a subtracting door took it
    GLASS,      // an end glass caught it
    COLLECTOR,  // the end zone's collector counted it
    FELL,       // it fell below the current board's catch line
    DISCARDED,  // whatever drives the scene took it away (the ball-stream harness keeps its count)
};
