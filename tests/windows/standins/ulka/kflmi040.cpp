// The first of the two library-access DLLs, which the program loads before the second. The stand-in needs nothing
// of it but that it loads.
#include <windows.h>

#include <cstdint>

extern "C" __declspec(dllexport) int32_t WINAPI KFLMI_Version() {
    return 40;
}
