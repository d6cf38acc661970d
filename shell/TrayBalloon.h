#pragma once
// Short notices in the tray balloon. The main window installs the sink that
// shows them; before it exists (and in a batch run) they go nowhere.
#include <string>

// Icon 0 none, 1 information, 2 warning, 3 error. Texts are CP1251.
using TBalloonSink = void (*)(const std::string& title, const std::string& text, int icon);

void SetTrayBalloonSink(TBalloonSink sink);
void ShowTrayBalloon(const std::string& title, const std::string& text, int icon);
// The application title of the edition mode: "КЕСТРУН", "ОРВИЯ-ВЕЛТОР" or "ВЕЛТОР".
const char* ApplicationTitle();
