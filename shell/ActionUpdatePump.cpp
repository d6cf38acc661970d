/*
 * Keeps commands current by running the update handlers of their actions: for visible toolbars on
 * a timer or on request, for a watched menu just before it shows. Both walks end in
 * UpdateActionState, and the latest pump built is the one Current() returns.
 */
#include "ActionUpdatePump.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "QtAction.h"

namespace {

TActionUpdatePump* ThePump = nullptr;

} // namespace

bool UpdateActionState(QAction* action)
{
    // A null action also casts to null, so a button without a default action counts as not
    // updated.
    auto* bound = dynamic_cast<TQtAction*>(action);
    if (bound == nullptr || !bound->OnUpdate)
        return false;
    bound->OnUpdate(*bound);
    return true;
}

int UpdateMenuActions(QMenu* menu)
{
    int count = 0;
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu())
            count += UpdateMenuActions(sub);
        else
            count += UpdateActionState(action) ? 1 : 0;
    }
    return count;
}

TActionUpdatePump::TActionUpdatePump(QWidget* frame, int interval) : QObject(frame), Frame(frame)
{
    Timer.setInterval(std::max(interval, 1));
    connect(&Timer, &QTimer::timeout, this, [this] { Pump(); });
    Timer.start();
    ThePump = this;
}

TActionUpdatePump::~TActionUpdatePump()
{
    // A later pump may have taken the place already; its pointer must survive this one's end.
    if (ThePump == this)
        ThePump = nullptr;
}

TActionUpdatePump* TActionUpdatePump::Current()
{
    return ThePump;
}

int TActionUpdatePump::Pump()
{
    // Cleared first, so a timer pass also settles a pending request and the queued call then does
    // nothing.
    Requested = false;
    int count = 0;
    for (QToolBar* toolbar : Frame->findChildren<QToolBar*>()) {
        if (!toolbar->isVisible())
            continue;
        // Hidden buttons too: one in the overflow still shows its state there,
        // and one whose action was hidden comes back only through its update.
        for (QToolButton* button : toolbar->findChildren<QToolButton*>())
            count += UpdateActionState(button->defaultAction()) ? 1 : 0;
    }
    return count;
}

void TActionUpdatePump::RequestPump()
{
    if (Requested)
        return;
    Requested = true;
    QTimer::singleShot(0, this, [this] {
        if (Requested)
            Pump();
    });
}

void TActionUpdatePump::WatchMenu(QMenu* menu)
{
    connect(menu, &QMenu::aboutToShow, this, [menu] { UpdateMenuActions(menu); });
}
