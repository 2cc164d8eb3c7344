/*
 * Passes the command line to AppWinMain and returns its exit code.
 */
#include <windows.h>

#include "windows/app/application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    return qv::AppWinMain(commandLine);
}
