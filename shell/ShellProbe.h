#pragma once
// An observation socket for the tests that drive the started program through
// X input: with KESTRUNE_PROBE naming a folder, each process answers on
// "<folder>/<pid>.sock" what a user sees (windows, widget texts, menus, view
// captions and legends, picked objects). Without the variable nothing starts.
#include <string>

// Opens the socket when the variable asks for it; call after QApplication.
void StartShellProbe();
// An exception that reached the event loop, kept for the next answer.
void ProbeNoteException(const std::string& text);
