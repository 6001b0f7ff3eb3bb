/*
 * Tests run from the gravest outcome down and the first failure is returned, so a lost play
 * reports only the loss.
 */
#include "autoplay/PlayVerdict.h"

std::string PlayVerdict(const LevelRunResult& play, int32_t balls) {
    if (!play.ended()) return "stuck under physics";
    if (!play.won()) return "lost under physics";
    if (play.lost > 0) return "balls off the track under physics";
    if (play.stars != 3) return "fewer than three stars under physics";
    if (play.collected != balls) return "other balls collected than the doors give";
    return {};
}
