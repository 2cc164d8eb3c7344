/*
 * Hands control to StpWinMain, which ends the process itself.
 */
#include <windows.h>

#include "setup/toolkit/script.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    qv::StpWinMain();
}
