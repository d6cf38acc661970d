#pragma once
// Short notices of the toolkit-free parts of the shell in the tray balloon.
// The main window installs the sink that shows them; before it exists (and
// in a batch run) they go nowhere.
#include <string>

// Icon 0 none, 1 information, 2 warning, 3 error. Texts are CP1251.
using TBalloonSink = void (*)(const std::string& text, const std::string& title, int icon);

void SetTrayBalloonSink(TBalloonSink sink);
void NotifyTrayBalloon(const std::string& text, const std::string& title, int icon);
// The application title of the edition mode: "КЕСТРУН", "ОРВИЯ-ВЕЛТОР" or "ВЕЛТОР".
const char* ApplicationTitle();
