#pragma once
// The dialogs the pipeline window's commands open, as one replaceable runner
// (toolkit-free): the source-quantity choice, the section coordinates, the
// mass-size box and the one fragment window with its toolbar. The base
// answers Cancel and has no fragment window; the user interface installs
// its own, tests one that answers by script.
#include <string>

#include "FragmentWindow.h"

// "Параметр для визуализации": a display quantity id in and out.
struct TShowTypeDlgData {
    int Quantity = 0;
};

// The coordinate dialog in its section mode: the three global coordinates
// in and, on OK, out; the pipeline's partitions serve its "Оси" button.
struct TCoordDlgData {
    const class TPipeline* Pipeline = nullptr;
    std::string Caption;
    std::string GroupCaption;
    bool SectionMode = false;
    float EditX = 0.0f, EditY = 0.0f, EditZ = 0.0f;
};

// The scale dialog as the mass-size command opens it: a value and the
// check box cbAuto made visible with its caption.
struct TMassSizeDlg {
    std::string Caption;
    std::string AutoCaption;
    bool AutoVisible = false;
    bool Auto = false;
    float Value = 0.0f;
};

class TPipelineWindowDialogs {
public:
    virtual ~TPipelineWindowDialogs() = default;
    // True on OK, the record then holds the answer.
    virtual bool ExecuteShowTypeDlg(TShowTypeDlgData&) { return false; }
    virtual bool ExecuteCoordDlg(TCoordDlgData&) { return false; }
    virtual bool ExecuteMassSizeDlg(TMassSizeDlg&) { return false; }
    // A new fragment window owned by the application, placed into the main
    // window's FragmentToolbar; null when there is no such window.
    virtual TFragmentWnd* CreateFragmentWnd() { return nullptr; }
    virtual bool IsFragmentToolbarVisible() { return false; }
    virtual void SetFragmentToolbarVisible(bool) {}
};

namespace PipelineWindowDialogsDetail {
inline TPipelineWindowDialogs* Installed = nullptr;
}

// The installed runner, or the one that cancels.
inline TPipelineWindowDialogs& GetPipelineWindowDialogs()
{
    static TPipelineWindowDialogs none;
    return PipelineWindowDialogsDetail::Installed != nullptr ? *PipelineWindowDialogsDetail::Installed : none;
}
inline void SetPipelineWindowDialogs(TPipelineWindowDialogs* dialogs)
{
    PipelineWindowDialogsDetail::Installed = dialogs;
}
