#include "TrayBalloon.h"

#include "EditionSettings.h"

namespace {
TBalloonSink BalloonSink = nullptr;
}

void SetTrayBalloonSink(TBalloonSink sink)
{
    BalloonSink = sink;
}

void ShowTrayBalloon(const std::string& title, const std::string& text, int icon)
{
    if (BalloonSink)
        BalloonSink(title, text, icon);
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
