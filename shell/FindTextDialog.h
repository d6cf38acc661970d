#pragma once
// The find dialog of the messages panel: the text, the direction and Find.
// It stays open beside the panel; each Find calls back.
#include <QDialog>
#include <functional>
#include <string>

class QLineEdit;
class QPushButton;
class QRadioButton;

class TFindTextDialog : public QDialog {
public:
    explicit TFindTextDialog(QWidget* parent = nullptr);

    // CP1251.
    std::string GetFindText() const;
    void SetFindText(const std::string& text);
    bool IsDown() const;
    void SetDown(bool down);
    void SetDirectionVisible(bool visible);

    std::function<void()> OnFind;
    QLineEdit* FindEdit = nullptr;
    QRadioButton* UpButton = nullptr;
    QRadioButton* DownButton = nullptr;
    QPushButton* FindButton = nullptr;
};
