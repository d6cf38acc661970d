#pragma once
// "Варианты нагрузок": the load variants of the model, each added, deleted
// or renamed at once as one undo step of the document; the line selected at
// closing becomes the current variant.
#include <QDialog>
#include <functional>
#include <string>

class QListWidget;
class QPushButton;
class TPipelineDoc;

class TLoadVariantsDlg : public QDialog {
public:
    explicit TLoadVariantsDlg(TPipelineDoc& document, QWidget* owner = nullptr);

    // True when the non-empty name is that of a variant (exact, with case).
    bool NameExists(const std::string& name) const;
    void AddBtnClick();
    void DelBtnClick();
    void RenameBtnClick();
    void ListBox1Click();
    void ListBox1DblClick();
    void FormClose();

    // The line text of variant i ("%d. %s", "%d." without a name; line 0 the name).
    std::string LineText(int index) const;

    // The name window: false when it was cancelled. Replaceable for tests.
    using TNameAsker = std::function<bool(QWidget* owner, const std::string& proposal, std::string& name)>;
    static TNameAsker AskName;

    QListWidget* ListBox1;
    QPushButton* AddBtn;
    QPushButton* DelBtn;
    QPushButton* RenameBtn;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

protected:
    void done(int result) override;

private:
    void FillList();
    void Renumber();
    void SetButtons();
    TPipelineDoc& Document;
};
