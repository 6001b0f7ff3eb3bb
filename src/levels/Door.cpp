/*
 * Turns a door's operation into the sign character that FormatCellCode writes after the colon of a
 * door suffix.
 */
#include "levels/Door.h"

char16_t Door::GetSignType() const {
    switch (type) {
        case DoorType::MULTIPLICATION:
            return u'x';
        case DoorType::ADDITION:
            return u'+';
        case DoorType::DIVISION:
            return u'/';
        case DoorType::SUBSTRACTION:
            return u'-';
    }
    return u'\0';
}
