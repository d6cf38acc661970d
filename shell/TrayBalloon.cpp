/*
 * Passes notices to the installed sink, dropping them while none is set, and picks the application
 * title by edition mode, with a default for unlisted modes.
 */
#include "TrayBalloon.h"

#include "EditionSettings.h"

namespace {
TBalloonSink BalloonSink = nullptr;
}

void SetTrayBalloonSink(TBalloonSink sink)
{
    BalloonSink = sink;
}

void NotifyTrayBalloon(const std::string& text, const std::string& title, int icon)
{
    if (BalloonSink)
        BalloonSink(text, title, icon);
}

const char* ApplicationTitle()
{
    switch (EditionMode) {
    case 1:
        return "ОРВИЯ-ВЕЛТОР";
    case 2:
        return "ВЕЛТОР";
    default:
        return "КЕСТРУН";
    }
}
