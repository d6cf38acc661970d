#pragma once
// The small dialogs of the run-search, section, segment and support commands:
// the run search, the offset and division parameters, a single real value
// and the support property pages. The document fills the fields, the dialog
// answers OK or Cancel and leaves the entered values in them. The user
// interface implements it; tests install a recording fake. Without one
// (SetCommandDialogs(nullptr)) every dialog is cancelled.
#include <cstdint>
#include <string>

class TSection;
class TSegment;
class TSupport;

// "Поиск участка": the start and end node numbers of the run looked for.
struct TFindSEDlgData {
    std::string Caption = "Поиск участка";
    const class TPipeline* Pipeline = nullptr;
    std::int32_t EditNAU = 0;
    std::int32_t EditKOU = 0;
};

// "Смещение": a distance (EditD, shown in the unit group UnitGroup), and,
// when ShowCount is set, "От точки излома" (FractureCB) and "Количество"
// (EditND). Segment and section are those the offsets go from, or none.
struct TOffsetDlgData {
    std::string Caption = "Смещение";
    std::string UnitGroup = "Геометрия";
    const TSegment* Segment = nullptr;
    const TSection* Section = nullptr;
    bool ShowCount = true;
    float EditD = 0.0f;
    bool FractureCB = false;
    std::int32_t EditND = 1;
};

// "Параметры разбиения": part count, length, step, step in pipe diameters
// and the pipe diameter (0: none); lengths in the unit group UnitGroup.
struct TCrashOptionsDlgData {
    std::string Caption = "Параметры разбиения";
    std::string UnitGroup = "Геометрия";
    std::int32_t EditN = 2;
    float EditL = 0.0f;
    float EditH = 0.0f;
    float EditHD = 0.0f;
    float EditDH = 0.0f;
    // The presets the dialog keeps consistent while the user edits.
    void Setup(std::int32_t count, float length, float diameter)
    {
        EditN = count;
        EditL = length;
        EditDH = diameter;
        EditH = count != 0 ? length / static_cast<float>(count) : 0.0f;
        EditHD = diameter != 0.0f ? EditH / diameter : 0.0f;
    }
};

// The real-value dialog (TFloatValueDlg of the controls): a title and one
// value; LowKind 0 no bound, 1 inclusive, 2 strict.
struct TFloatValueRequest {
    std::string Caption;
    int HelpContext = 0;
    float Value = 0.0f;
    float LowBound = 0.0f;
    int LowKind = 0;
};

// The property pages of the eleven support kinds, in their command order.
enum class TSupportPage {
    MertvOpor,
    NepodvOpor,
    SlideOpor,
    NaprOpor,
    CommonOpor,
    Podvesk,
    Prug,
    UpOpor,
    Amort,
    LinksOpor,
    Damper,
};

class TCommandDialogs {
public:
    virtual ~TCommandDialogs() = default;
    virtual bool ExecuteFindSEDialog(TFindSEDlgData& dialog)
    {
        (void)dialog;
        return false;
    }
    virtual bool ExecuteOffsetDialog(TOffsetDlgData& dialog)
    {
        (void)dialog;
        return false;
    }
    virtual bool ExecuteCrashOptionsDialog(TCrashOptionsDlgData& dialog)
    {
        (void)dialog;
        return false;
    }
    virtual bool ExecuteFloatValueDialog(TFloatValueRequest& dialog)
    {
        (void)dialog;
        return false;
    }
    // The page of the kind, embedded with row state 0 and loaded from the
    // template, shown in the frame dialog. The answer comes in two steps, as
    // the page host gives it: whether the dialog ended with OK, and then, on
    // the document's call, the page's values written into the template.
    virtual bool ExecuteSupportPage(TSupportPage page, const TSupport& templ)
    {
        (void)page;
        (void)templ;
        return false;
    }
    virtual void ApplySupportPage(TSupportPage page, TSupport& templ)
    {
        (void)page;
        (void)templ;
    }
    // The input panel shows the page of the support's kind filled from it.
    virtual void ShowSupportPage(const TSupport& support) { (void)support; }
};

// The installed dialogs, or the ones that cancel.
TCommandDialogs& GetCommandDialogs();
void SetCommandDialogs(TCommandDialogs* dialogs);
