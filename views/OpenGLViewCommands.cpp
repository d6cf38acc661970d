// The view commands of the command table: execute and update operations.
#include "ActionBinding.h"
#include "ElementLibrary.h"
#include "OpenGLView.h"
#include "ViewDialogs.h"

// Carries out the view's commands, mostly as pairs of methods: one acts, the other sets the
// enabled and checked state of a TActionBinding. ViewCommandTable joins each pair with an action
// name through member pointers. The mouse tools share SetCameraTool, while the standard views and
// axis modes are generated by macros. The colour commands change ColorBands or ColorScale and then
// redraw, and their update methods read the same fields, so the check marks follow the state
// without a copy of their own.
void TOpenGLView::SetCameraTool(int mode)
{
    EditMode = 0;
    // Choosing the active tool again switches it off: with MouseMode 3, asking for 3 sets 0, and
    // asking for 2 sets 2.
    SetMouseMode(MouseMode == mode ? 0 : mode);
}

void TOpenGLView::PrintExecute()
{
    // The dialog is an optional hook; when none is set, the command does nothing.
    if (GetViewDialogs().PrinterSetup)
        GetViewDialogs().PrinterSetup();
}
void TOpenGLView::PrintUpdate(TActionBinding&) {}
void TOpenGLView::PrintPreviewUpdate(TActionBinding&) {}

void TOpenGLView::DynamicRotateExecute()
{
    SetCameraTool(3);
}
void TOpenGLView::DynamicRotateUpdate(TActionBinding& binding)
{
    // The number must be the one DynamicRotateExecute passes, or the check mark would follow
    // another tool. The same holds for the three tools below.
    binding.SetCheckedFlag(MouseMode == 3);
}
void TOpenGLView::DynamicMoveExecute()
{
    SetCameraTool(2);
}
void TOpenGLView::DynamicMoveUpdate(TActionBinding& binding)
{
    binding.SetCheckedFlag(MouseMode == 2);
}
void TOpenGLView::DynamicScaleExecute()
{
    SetCameraTool(4);
}
void TOpenGLView::DynamicScaleUpdate(TActionBinding& binding)
{
    binding.SetCheckedFlag(MouseMode == 4);
}
void TOpenGLView::DynamicZoomExecute()
{
    SetCameraTool(1);
}
void TOpenGLView::DynamicZoomUpdate(TActionBinding& binding)
{
    binding.SetCheckedFlag(MouseMode == 1);
}

void TOpenGLView::UndoViewUpdate(TActionBinding& binding)
{
    // The same condition under which UndoView has something to restore.
    binding.SetEnabled(HistoryCount != 0);
}
void TOpenGLView::ViewAllUpdate(TActionBinding& binding)
{
    binding.SetEnabled(true);
}
void TOpenGLView::UndoViewRedraw()
{
    // UndoView returns without drawing when the history is empty; the Redraw after it draws in
    // that case too.
    UndoView();
    Redraw();
}
void TOpenGLView::UndoViewRedrawUpdate(TActionBinding& binding)
{
    binding.SetEnabled(HistoryCount != 0);
}

// Kinds of the standard views: Z+ 0, Z- 1, X+ 2, X- 3, Y+ 4, Y- 5, SW 6, SE 7, NE 8, NW 9.
#define KESTRUNE_STANDARD_VIEW(name, kind)                                                                            \
    void TOpenGLView::name##Execute() { SetStandardView(kind); }                                                       \
    void TOpenGLView::name##Update(TActionBinding& binding) { binding.SetEnabled(true); }
// Each line defines an Execute and an Update method, whose names the table below builds again by
// pasting. The number is a row of StandardViews, so the rows there and the kinds here must change
// together.
KESTRUNE_STANDARD_VIEW(ViewXplus, 2)
KESTRUNE_STANDARD_VIEW(ViewXminus, 3)
KESTRUNE_STANDARD_VIEW(ViewYplus, 4)
KESTRUNE_STANDARD_VIEW(ViewYminus, 5)
KESTRUNE_STANDARD_VIEW(ViewZplus, 0)
KESTRUNE_STANDARD_VIEW(ViewZminus, 1)
KESTRUNE_STANDARD_VIEW(ViewSWIso, 6)
KESTRUNE_STANDARD_VIEW(ViewNEIso, 8)
KESTRUNE_STANDARD_VIEW(ViewSEIso, 7)
KESTRUNE_STANDARD_VIEW(ViewNWIso, 9)
#undef KESTRUNE_STANDARD_VIEW

#define KESTRUNE_AXIS_MODE(name, mode)                                                                                \
    void TOpenGLView::name##Execute() { SetAxisMode(mode); }                                                           \
    void TOpenGLView::name##Update(TActionBinding& binding) { binding.SetCheckedFlag(Camera.AxisMode == mode); }
KESTRUNE_AXIS_MODE(TopAxleX, 0)
KESTRUNE_AXIS_MODE(TopAxleY, 1)
KESTRUNE_AXIS_MODE(TopAxleZ, 2)
#undef KESTRUNE_AXIS_MODE

void TOpenGLView::CopyPictureUpdate(TActionBinding& binding)
{
    binding.SetEnabled(true);
}
void TOpenGLView::SaveToBmpUpdate(TActionBinding& binding)
{
    binding.SetEnabled(true);
}

void TOpenGLView::SetupColorTableExecute()
{
    // The editing dialogs are reached through a function pointer of the element library, which may
    // be unset.
    TElementExecute execute = ElementLibraryPrimary.Execute;
    if (execute == nullptr)
        return;
    if (ColorBands.Shown) {
        // The dialog works on a copy, so a result of 0 leaves the shown bands untouched.
        TColorBands copy(ColorBands);
        if (execute(4, &copy, 0, 0) == 0)
            return;
        ColorBands = copy;
        // The count is remembered in mode 0 alone, so that SetColorCustomExecute can bring it back
        // after a time in mode 2 or 3. With 12 bands set here, a switch to mode 2 and back builds
        // 12 again.
        if (ColorBands.ScaleMode == 0)
            UserBandCount = ColorBands.Count;
        Redraw();
    } else if (ColorScale.IsShown()) {
        TColorScale copy(ColorScale);
        if (execute(5, &copy, 0, 0) == 0)
            return;
        ColorScale = copy;
        // Colours are matched by index, which makes sense just when both have the same number of
        // entries; otherwise the bands keep their own.
        if (ColorBands.Count == ColorScale.EntryCount())
            for (int i = 0; i < ColorBands.Count && i < MaxColorBands; ++i)
                ColorBands.Colors[i] = ColorScale.Entries[i].Color;
        Redraw();
    }
}
void TOpenGLView::SetupColorTableUpdate(TActionBinding& binding)
{
    // Follows the two branches of SetupColorTableExecute and also asks that there be something to
    // edit.
    binding.SetEnabled((ColorScale.IsShown() && ColorScale.EntryCount() > 0) ||
                       (ColorBands.Shown && ColorBands.Count != 0));
}

void TOpenGLView::SetColor2Execute()
{
    // Leaving early keeps band edits made in this mode, which a rebuild would overwrite.
    if (ColorBands.ScaleMode == 2)
        return;
    ColorBands.ScaleMode = 2;
    // RatioVariant chooses the signed form of the scale; both forms are built from the present
    // range of values.
    if (ColorBands.RatioVariant)
        ColorBands.BuildSignedRatio(ValueMin, ValueMax);
    else
        ColorBands.BuildRatio(ValueMin, ValueMax, 1.0f);
    Redraw();
}
void TOpenGLView::SetColor2Update(TActionBinding& binding)
{
    // The three scheme commands share this condition and differ in the ScaleMode they check, so at
    // most one of them is checked.
    binding.SetEnabled(ColorBands.Shown && ColorBands.FixedSchemes);
    binding.SetCheckedFlag(ColorBands.ScaleMode == 2);
}
void TOpenGLView::SetColor3Execute()
{
    if (ColorBands.ScaleMode == 3)
        return;
    ColorBands.ScaleMode = 3;
    if (ColorBands.RatioVariant)
        ColorBands.BuildSignedMargin(ValueMin, ValueMax);
    else
        ColorBands.BuildThreeColour(ValueMin, ValueMax, 1.0f);
    Redraw();
}
void TOpenGLView::SetColor3Update(TActionBinding& binding)
{
    binding.SetEnabled(ColorBands.Shown && ColorBands.FixedSchemes);
    binding.SetCheckedFlag(ColorBands.ScaleMode == 3);
}
void TOpenGLView::SetColorCustomExecute()
{
    if (ColorBands.ScaleMode == 0)
        return;
    ColorBands.ScaleMode = 0;
    // The gradient takes its number of bands from UserBandCount, not from ColorBands.Count, which
    // the fixed schemes may have changed.
    ColorBands.BuildGradient(ValueMin, ValueMax, UserBandCount);
    Redraw();
}
void TOpenGLView::SetColorCustomUpdate(TActionBinding& binding)
{
    binding.SetEnabled(ColorBands.Shown && ColorBands.FixedSchemes);
    binding.SetCheckedFlag(ColorBands.ScaleMode == 0);
}

void TOpenGLView::SetOtnValueExecute()
{
    // One command serves both ways, as the new state is the opposite of the present one.
    SetRelativeValues(!RelativeValues);
}
void TOpenGLView::SetOtnValueUpdate(TActionBinding& binding)
{
    binding.SetCheckedFlag(RelativeValues);
    // The check mark is set apart from this, so a locked command still shows whether relative
    // values are on.
    binding.SetEnabled(CanShowRelative(RelativeValues) && !RelativeLocked());
}

void TOpenGLView::AnimateFramesExecute() {}
void TOpenGLView::AnimateFramesUpdate(TActionBinding&) {}
void TOpenGLView::SaveToAVIExecute() {}
void TOpenGLView::SaveToAVIUpdate(TActionBinding&) {}

void TOpenGLView::RedrawExecute()
{
    Redraw();
}
// Leaves the binding as it is; the method has to exist because the table takes its address.
void TOpenGLView::RedrawUpdate(TActionBinding&) {}

// KESTRUNE_COMMAND(Print) becomes "PrintAction" with PrintExecute and PrintUpdate, so renaming a
// method pair also changes its action name.
#define KESTRUNE_COMMAND(name) {#name "Action", &TOpenGLView::name##Execute, &TOpenGLView::name##Update}
// An entry too many does not compile, but one too few leaves null members at the end. The entry of
// UndoViewRedraw has a null name, so a search by name must allow for that.
const TViewCommand ViewCommandTable[ViewCommandCount] = {
    KESTRUNE_COMMAND(Print),
    KESTRUNE_COMMAND(PrintPreview),
    KESTRUNE_COMMAND(DynamicRotate),
    KESTRUNE_COMMAND(DynamicMove),
    KESTRUNE_COMMAND(DynamicScale),
    KESTRUNE_COMMAND(DynamicZoom),
    {"UndoViewAction", &TOpenGLView::UndoView, &TOpenGLView::UndoViewUpdate},
    {"ViewAllAction", &TOpenGLView::ViewAll, &TOpenGLView::ViewAllUpdate},
    {nullptr, &TOpenGLView::UndoViewRedraw, &TOpenGLView::UndoViewRedrawUpdate},
    KESTRUNE_COMMAND(ViewXplus),
    KESTRUNE_COMMAND(ViewXminus),
    KESTRUNE_COMMAND(ViewYplus),
    KESTRUNE_COMMAND(ViewYminus),
    KESTRUNE_COMMAND(ViewZplus),
    KESTRUNE_COMMAND(ViewZminus),
    KESTRUNE_COMMAND(ViewSWIso),
    KESTRUNE_COMMAND(ViewNEIso),
    KESTRUNE_COMMAND(ViewSEIso),
    KESTRUNE_COMMAND(ViewNWIso),
    KESTRUNE_COMMAND(TopAxleX),
    KESTRUNE_COMMAND(TopAxleY),
    KESTRUNE_COMMAND(TopAxleZ),
    KESTRUNE_COMMAND(CopyPicture),
    KESTRUNE_COMMAND(SaveToBmp),
    KESTRUNE_COMMAND(SetupColorTable),
    KESTRUNE_COMMAND(SetColor2),
    KESTRUNE_COMMAND(SetColor3),
    KESTRUNE_COMMAND(SetColorCustom),
    KESTRUNE_COMMAND(SetOtnValue),
    KESTRUNE_COMMAND(AnimateFrames),
    KESTRUNE_COMMAND(SaveToAVI),
    KESTRUNE_COMMAND(Redraw),
};
#undef KESTRUNE_COMMAND
