#pragma once
// The page settings of the text windows' printing: the binding margin and
// the header and footer texts.
#include <array>
#include <cstdint>
#include <string>

#include "HelpFrm.h"

class QLineEdit;
class QPushButton;
class TIntEdit;

// Filled by the caller before showing, read back after OK: the binding
// margin in mm first, three numbers passed through, then the two texts
// (CP1251, at most 255 characters each).
struct TPageSettings {
    std::array<int32_t, 4> Numbers{};
    std::string Header;
    std::string Footer;
};

class TModelPageDlg : public THelpForm {
public:
    TModelPageDlg(TPageSettings& settings, QWidget* owner = nullptr);
    void FormShow();
    // Checks the margin (its message shown); on success stores and closes with OK.
    void OkBtnClick();

    QLineEdit* EditColTop;
    QLineEdit* EditColBottom;
    TIntEdit* EditLeft;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TPageSettings& m_Settings;
};
