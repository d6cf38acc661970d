#pragma once
// The table of the vibration measured at a section: amplitudes of the
// displacements and rotations by frequency, in the units chosen. OK writes
// nothing; the opener takes the table through ApplyTo.
#include "ActionTableDialog.h"

class TVibrMeterage;

class TVibrMeterageDlg : public TActionTableDlg {
public:
    // The element may be missing: an empty table.
    TVibrMeterageDlg(TVibrMeterage* element, TDocument* document);

    void OkBtnClick();
    void FromFileBtnClick();
    void ToFileBtnClick();
    void GraphBtnClick();
    void ApplyTo(TVibrMeterage& element) const;

    QPushButton* FromFileBtn = nullptr;
    QPushButton* GraphBtn = nullptr;
    QPushButton* ToFileBtn = nullptr;

private:
    void FillTable();
    bool IsModified() const override;

    TVibrMeterage* m_Element;
};
