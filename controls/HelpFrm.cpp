#include "HelpFrm.h"

#include <QKeyEvent>

namespace {

std::function<void(int)> gHelpRequest;

} // namespace

void SetHelpRequest(std::function<void(int context)> request)
{
    gHelpRequest = std::move(request);
}

void RequestHelp(int context)
{
    if (gHelpRequest)
        gHelpRequest(context);
}

THelpForm::THelpForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("HelpForm"));
}

bool THelpForm::event(QEvent* event)
{
    // Controls leave F1 unhandled, so it comes up to the form from any of them.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        RequestHelp(HelpContext);
        event->accept();
        return true;
    }
    return QDialog::event(event);
}
