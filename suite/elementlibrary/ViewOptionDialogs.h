#pragma once
// The library's dialogs of the FE view's picture: the shown parts of a
// fitting model (code 23), the image options (24), the numbering (25) and
// the clip volume (31), each over its byte-packed record. Scripted for tests
// (LibraryScript.h) by the fields' object names; without an application
// object they count as cancelled.
#include <cstdint>

int32_t ExecuteFragmentDialog(void* record);
int32_t ExecuteImageOptionsDialog(void* record);
int32_t ExecuteNumberingDialog(void* record);
int32_t ExecuteClipVolumeDialog(void* record);
