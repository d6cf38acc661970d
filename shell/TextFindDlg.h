#pragma once
// The find dialog of the text and HTML windows: the text, the direction
// and "Найти далее". Modeless; the search is exact and case-sensitive.
#include <QDialog>
#include <functional>
#include <string>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TTextFindDlg : public QDialog {
public:
    explicit TTextFindDlg(QWidget* owner = nullptr);

    // CP1251 find text.
    std::string GetFindText() const;
    void SetFindText(const std::string& text);
    bool SearchDown() const;

    // Called by "Найти далее" with the text and the direction.
    std::function<void(const std::string& text, bool down)> OnFind;

    QLineEdit* FindEdit = nullptr;
    QGroupBox* Direction = nullptr;
    QRadioButton* UpButton = nullptr;
    QRadioButton* DownButton = nullptr;
    QPushButton* FindButton = nullptr;
    QPushButton* CancelButton = nullptr;
};
