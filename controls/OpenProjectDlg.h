#pragma once
// The program's own dialog for opening a pipeline project: folders on the
// left, the folder's projects in the middle, a small preview of the selected
// project's axis lines with its file version on the right. It starts in the
// folder it was last closed with, kept in the settings store.
#include <QDialog>
#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class TFolderTreeView;
class TPipeline;
class TSettingsStore;
class TSimpleOGLView;

class TOpenProjectDlg : public QDialog {
public:
    // The last folder is the value "OpenProjectFolder" under the settings key;
    // without one the dialog starts in the program's folder.
    TOpenProjectDlg(TSettingsStore& store, std::string settingsKey, QWidget* owner = nullptr);
    ~TOpenProjectDlg() override;

    void FormShow();
    void FolderTreeView1Change();
    void FileListBox1Change();
    void PreviewBoxClick();
    void FileListBox1DblClick();
    void OkBtnClick();

    // The chosen file (CP1251 full path), read after OK.
    std::string ProjectFileName;
    const std::string& StartFolder() const { return m_StartFolder; }
    const TPipeline* PreviewModel() const { return m_Model.get(); }
    // The project files of a folder, by name (".kep" in either case).
    static std::vector<std::string> ProjectFiles(const std::string& folder);

    TFolderTreeView* FolderTreeView1;
    QListWidget* FileListBox1;
    QLabel* lblVersion;
    TSimpleOGLView* SimpleOGLView1;
    QCheckBox* PreviewBox;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::string SelectedFile() const;
    void ShowFolder(const std::string& folder);
    void ScanBounds(TSimpleOGLView& view);
    void DrawScene();

    TSettingsStore& m_Store;
    std::string m_Key;
    std::string m_StartFolder;
    std::unique_ptr<TPipeline> m_Model;
};
