#include "platform/user/Sound.h"

#include "platform/display/Display.h"

BOOL MessageBeep(UINT) {
    platform::display::Current().Beep();
    return TRUE;
}
