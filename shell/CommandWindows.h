#pragma once
// The windows of the document's run-search, value and support commands
// while the main window lives: the run search, the real-value dialog and the
// support pages in their OK/Cancel host.
#include <memory>

#include "CommandDialogs.h"

class QWidget;
class TFrameDlg;

class TMainCommandDialogs : public TCommandDialogs {
public:
    explicit TMainCommandDialogs(QWidget* owner);
    ~TMainCommandDialogs() override;

    bool ExecuteFindSEDialog(TFindSEDlgData& dialog) override;
    bool ExecuteFloatValueDialog(TFloatValueRequest& dialog) override;
    bool ExecuteOffsetDialog(TOffsetDlgData& dialog) override;
    bool ExecuteCrashOptionsDialog(TCrashOptionsDlgData& dialog) override;
    // The page stays with its host after OK until the document asks for it.
    bool ExecuteSupportPage(TSupportPage page, const TSupport& templ) override;
    void ApplySupportPage(TSupportPage page, TSupport& templ) override;
    // The input panel shows the page of the kind just placed.
    void ShowSupportPage(const TSupport& support) override;

private:
    QWidget* m_Owner;
    std::unique_ptr<TFrameDlg> m_Accepted;
};
