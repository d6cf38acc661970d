/*
 * Gives the views a way to open text editor windows through an abstract port. One static factory
 * goes into the port's slot, and each form it opens gets a single adapter that forwards the port's
 * calls to it.
 */
#include "TextEditWindows.h"

#include <QObject>

#include "TextEditForm.h"
#include "TextFiles.h"

namespace {

// The port's face of one window; a child of the window, gone with it.
class TPortTextWindow : public QObject, public TTextFileWnd {
public:
    explicit TPortTextWindow(TTextEditForm& form) : QObject(&form), Form(form) {}
    void Reload() override { Form.Reload(); }
    void SetCaption(const std::string& caption) override { Form.SetCaption(caption); }
    void Show() override { Form.Show(); }

private:
    TTextEditForm& Form;
};

TMainTextEditWindows MainTextEditWindows;

} // namespace

TTextFileWnd* TMainTextEditWindows::OpenTextEditWnd(const std::string& path, bool forceNew)
{
    TTextEditForm* form = ::OpenTextEditWnd(path, forceNew);
    // Opening a file again can return a form that already has its adapter, which is then reused.
    if (form->PortWindow == nullptr)
        form->PortWindow = new TPortTextWindow(*form);
    return static_cast<TPortTextWindow*>(form->PortWindow);
}

void InstallTextEditWindows(bool install)
{
    SetTextEditWindows(install ? &MainTextEditWindows : nullptr);
}
