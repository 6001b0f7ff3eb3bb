#include "content/balls/DoorCheckerContent.h"

// The door rule comes with the balls; until then the trigger only marks the place.
void AttachDoorChecker(rw::GameObject& /*trigger*/) {}
