#pragma once
// The operating system's release, from the kernel's release text.

struct TSystemRelease {
    int major = 0;
    int minor = 0;
    int patch = 0;
};

// False when the release cannot be read; the numbers are then 0.
bool GetSystemRelease(TSystemRelease& release);
// Reads "6.1.0-13-amd64" as 6, 1, 0; missing or malformed numbers stay 0.
TSystemRelease ParseSystemRelease(const char* text);
