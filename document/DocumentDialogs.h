#pragma once
// The dialogs that the pipeline document's editing commands show: the list of
// suitable fittings, the property pages of template fittings and the data
// dialogs of moving, turning, mirroring and node numbers. The document fills
// the fields, the dialog answers OK or Cancel and leaves the entered values in
// them. The user interface implements it; tests install a recording fake.
// Without one (SetDocumentDialogs(nullptr)) every dialog is cancelled.
#include <cstdint>
#include <string>
#include <vector>

#include "Vector3D.h"

class TElement;
class TPipeline;

// "Перенос": a vector, or in coordinate mode the coordinates of a point (the
// all-zero refusal is off then).
struct TMoveDlgData {
    std::string Caption = "Перенос";
    std::string GroupCaption = "Вектор переноса";
    bool CoordinateMode = false;
    float EditX = 0.0f;
    float EditY = 0.0f;
    float EditZ = 0.0f;
};

// "Поворот": angles in degrees about the global X, Y and Z axes.
struct TRotateDlgData {
    std::string Caption = "Поворот";
    std::string GroupCaption = "Углы поворота вокруг базовой точки";
    float EditRX = 0.0f;
    float EditRY = 0.0f;
    float EditRZ = 0.0f;
};

// "Отражение": the normal of the mirror plane.
struct TReflectDlgData {
    std::string Caption = "Отражение";
    std::string GroupCaption = "Вектор нормали плоскости отражения";
    float EditNX = 0.0f;
    float EditNY = 0.0f;
    float EditNZ = 0.0f;
};

// "Номер узла": with a document, OK asks before taking a number that a run
// end already holds; numbers are bounded to MaxNumber.
struct TNumberDlgData {
    static constexpr std::int32_t MaxNumber = 100000;
    std::string Caption = "Номер узла";
    const TPipeline* Document = nullptr;
    int HelpContext = 0;
    std::int32_t EditN = 0;
};

// "Копирование свойств": which values of the source element a property copy
// carries; OK keeps the choice in the program's copy filter.
struct TCopyFlagDlgData {
    std::string Caption = "Копирование свойств";
    class TElement* Source = nullptr;
};

// "Пересечение координационных осей": the crossing point chosen.
struct TFindCrossDlgData {
    std::string Caption = "Пересечение координационных осей";
    const class TPipeline* Pipeline = nullptr;
    CVector3D Point;
};

// The property pages that edit a template fitting.
enum class TTemplatePage { Elbow, Reducer, Armature, Compense, Flange, Troinik };

// A template fitting shown on its page inside the frame dialog; OK writes the
// page into the template. The presets the page takes before it is shown:
// the elbow's bend angle in degrees (0x7FFFFFFF's float: not given), the
// reducer's two sides or the tee's main line and branch (DH, S), the valve's
// pipe diameter.
struct TTemplatePageRequest {
    TTemplatePage Page = TTemplatePage::Elbow;
    TElement* Template = nullptr;
    float BendAngle = 0.0f;
    float Dh1 = 0.0f;
    float S1 = 0.0f;
    float Dh2 = 0.0f;
    float S2 = 0.0f;
    float PipeDiameter = 0.0f;
};

class TDocumentDialogs {
public:
    virtual ~TDocumentDialogs() = default;
    // The list dialog captioned with the title, its lines shown and line
    // first selected; answers the line chosen with OK, -1 for Cancel.
    virtual int ExecuteListDialog(const char* title, const std::vector<std::string>& lines, int first)
    {
        (void)title;
        (void)lines;
        (void)first;
        return -1;
    }
    virtual bool ExecuteTemplatePage(TTemplatePageRequest& request)
    {
        (void)request;
        return false;
    }
    virtual bool ExecuteMoveDialog(TMoveDlgData& dialog)
    {
        (void)dialog;
        return false;
    }
    virtual bool ExecuteRotateDialog(TRotateDlgData& dialog)
    {
        (void)dialog;
        return false;
    }
    virtual bool ExecuteReflectDialog(TReflectDlgData& dialog)
    {
        (void)dialog;
        return false;
    }
    virtual bool ExecuteNumberDialog(TNumberDlgData& dialog)
    {
        (void)dialog;
        return false;
    }
    virtual bool ExecuteCopyFlagDialog(TCopyFlagDlgData& dialog)
    {
        (void)dialog;
        return false;
    }
    virtual bool ExecuteFindCrossDialog(TFindCrossDlgData& dialog)
    {
        (void)dialog;
        return false;
    }
};

// The installed dialogs, or the ones that cancel.
TDocumentDialogs& GetDocumentDialogs();
void SetDocumentDialogs(TDocumentDialogs* dialogs);
