// The text windows that the analysis commands fill line by line.
#include <QObject>

#include "MainWindows.h"
#include "TextEditForm.h"

namespace {

class TReportTextWindow : public QObject, public TTextEditWnd {
public:
    explicit TReportTextWindow(TTextEditForm& form) : QObject(&form), Form(form) {}
    void SetCaption(const char* caption) override { Form.SetCaption(caption != nullptr ? caption : ""); }
    void SetFontName(const char* name) override { Form.SetFontName(name != nullptr ? name : ""); }
    void BeginUpdate() override { Form.BeginUpdate(); }
    void AddLine(const char* line) override { Form.AddLine(line != nullptr ? line : ""); }
    // The lines are the program's report, not the user's edit: closing the
    // window untouched asks nothing.
    void EndUpdate() override
    {
        Form.EndUpdate();
        Form.SetModified(false);
    }

private:
    TTextEditForm& Form;
};

} // namespace

TTextEditWnd* TMainAnalysisDialogs::CreateTextEditWnd()
{
    TTextEditForm* form = OpenTextEditWnd("", true);
    form->Show();
    return new TReportTextWindow(*form);
}
