#pragma once
// The attachment panel of the input panel's section tab: which point
// elements sit at the current section, attached and removed by a double
// click on their box and edited through "...". Every change is one undo
// step; the seismic force output switch is none.
#include <QWidget>

class QPushButton;
class TElement;
class TMyCheckBox;
class TPipelineDoc;
class TSection;
class TUndoRecord;

// The kinds of the panel, in the order of its boxes.
enum class TAttachKind { Power, Mass, DynLib, Vibr, VibrMeterage, Dyn, Rastag, Flange, AddStress };
inline constexpr int AttachKindCount = 9;

class TSectionPanel : public QWidget {
public:
    explicit TSectionPanel(QWidget* owner);

    // From the current section of the document.
    void Update();

    // The handlers: "..." edits, a double click on a box attaches or removes.
    void EditClick(TAttachKind kind);
    void BoxDoubleClick(TAttachKind kind);
    void cbSeismFactorDoubleClick();

    TMyCheckBox* Box(TAttachKind kind) const { return Boxes[static_cast<int>(kind)]; }
    QPushButton* Button(TAttachKind kind) const { return Buttons[static_cast<int>(kind)]; }
    TMyCheckBox* cbSeismFactor = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Remove(TAttachKind kind, TPipelineDoc& document, TSection& section);
    void Attach(TAttachKind kind, TPipelineDoc& document, TSection& section);
    void Refresh(TPipelineDoc& document, int flags, bool setFlags);

    TMyCheckBox* Boxes[AttachKindCount] = {};
    QPushButton* Buttons[AttachKindCount] = {};
};
