/*
 * Browses folders for pipeline projects and previews the selected one before it is opened. Showing
 * the dialog sets the folder tree, a folder fills the file list, and the selected file is loaded
 * into m_Model, which the OpenGL view reads through its bounds and drawing callbacks. m_Model is
 * null before the first load and after closing, so those callbacks test it first. A file that
 * fails to load disables OK, which also blocks the double click. OK stores the folder and leaves
 * the path in ProjectFileName.
 */
#include "OpenProjectDlg.h"

#include <GL/gl.h>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <algorithm>
#include <exception>

#include "ControlDialogs.h"
#include "Cp1251.h"
#include "FolderTreeView.h"
#include "Pipeline.h"
#include "QtText.h"
#include "SettingsStore.h"
#include "SimpleOGLView.h"
#include "SuperElement.h"
#include "TextError.h"
#include "Vector3D.h"

namespace {

const char* const kFolderValue = "OpenProjectFolder";
const std::uint32_t kWhite = 0xFFFFFF;
const std::uint32_t kBlack = 0x000000;

// Tests only the last four characters, so a bare name and a full path both work: "Line.KEP" gives
// ".KEP", lowered to ".kep", and passes. The length check comes first because size() - 4 is
// unsigned and would wrap for a shorter name.
bool IsProjectName(const std::string& name)
{
    if (name.size() < 4)
        return false;
    std::string extension = name.substr(name.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".kep";
}

std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

TOpenProjectDlg::TOpenProjectDlg(TSettingsStore& store, std::string settingsKey, QWidget* owner)
    : QDialog(owner), m_Store(store), m_Key(std::move(settingsKey))
{
    setWindowTitle(ToQString("Открытие проекта"));
    FolderTreeView1 = new TFolderTreeView(this);
    FileListBox1 = new QListWidget(this);
    lblVersion = new QLabel(ToQString("Версия файла"), this);
    lblVersion->hide();
    SimpleOGLView1 = new TSimpleOGLView(this);
    SimpleOGLView1->SetSizeWorldAxles(40);
    SimpleOGLView1->SetBackgroundColor1(kWhite);
    SimpleOGLView1->SetBackgroundColor2(kWhite);
    SimpleOGLView1->setMinimumSize(200, 200);
    PreviewBox = new QCheckBox(ToQString("Предварительный просмотр"), this);
    PreviewBox->setChecked(true);
    OkBtn = new QPushButton(ToQString("ОК"), this);
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(ToQString("Папка"), this), 0, 0);
    layout->addWidget(new QLabel(ToQString("Проект"), this), 0, 1);
    layout->addWidget(FolderTreeView1, 1, 0, 3, 1);
    layout->addWidget(FileListBox1, 1, 1, 3, 1);
    layout->addWidget(lblVersion, 0, 2);
    layout->addWidget(SimpleOGLView1, 1, 2);
    layout->addWidget(PreviewBox, 2, 2);
    layout->addWidget(OkBtn, 4, 1);
    layout->addWidget(CancelBtn, 4, 2);

    SimpleOGLView1->DrawScene = [this](int) { DrawScene(); };
    SimpleOGLView1->QuickDrawScene = SimpleOGLView1->DrawScene;
    SimpleOGLView1->ScanBounds = [this](TSimpleOGLView& view) { ScanBounds(view); };
    FolderTreeView1->OnChange = [this](TFolderTreeView&) { FolderTreeView1Change(); };
    connect(FileListBox1, &QListWidget::currentRowChanged, this, [this] { FileListBox1Change(); });
    connect(FileListBox1, &QListWidget::itemDoubleClicked, this, [this] { FileListBox1DblClick(); });
    connect(PreviewBox, &QCheckBox::toggled, this, [this] { PreviewBoxClick(); });
    connect(OkBtn, &QPushButton::clicked, this, &TOpenProjectDlg::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    // Installed, the program's folder is read-only and holds no projects:
    // without a last folder the user's documents stand for it, or home.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QDir(documents).exists())
        documents = QDir::homePath();
    m_StartFolder = FromQString(documents);
    const std::string last = m_Store.ReadString(m_Key, kFolderValue, "");
    // A stored folder that no longer exists is passed over, and the folder chosen above stays.
    if (!last.empty() && QDir(ToQString(last)).exists())
        m_StartFolder = last;
}

// Defined here because the header only forward-declares TPipeline, and unique_ptr needs the full
// type to delete it.
TOpenProjectDlg::~TOpenProjectDlg() = default;

// Returns bare names without the folder. Subfolders and unreadable files are left out even when
// their names end in ".kep", and a missing folder gives an empty list.
std::vector<std::string> TOpenProjectDlg::ProjectFiles(const std::string& folder)
{
    std::vector<std::string> names;
    const QDir dir(ToQString(folder));
    for (const QString& name : dir.entryList(QDir::Files | QDir::Readable, QDir::Name)) {
        const std::string text = FromQString(name);
        if (IsProjectName(text))
            names.push_back(text);
    }
    return names;
}

void TOpenProjectDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TOpenProjectDlg::closeEvent(QCloseEvent* event)
{
    m_Model.reset();
    QDialog::closeEvent(event);
}

void TOpenProjectDlg::FormShow()
{
    try {
        FolderTreeView1->SetPath(WithSlash(m_StartFolder));
        ShowFolder(m_StartFolder);
    } catch (...) {
    }
}

void TOpenProjectDlg::ShowFolder(const std::string& folder)
{
    // Signals stay blocked while the list is cleared, filled and given its first row; otherwise
    // currentRowChanged would load projects during the rebuild. The single call at the end then
    // loads the first file, or handles an empty list.
    FileListBox1->blockSignals(true);
    FileListBox1->clear();
    for (const std::string& name : ProjectFiles(folder)) {
        auto* item = new QListWidgetItem(ToQString(name), FileListBox1);
        item->setData(Qt::UserRole, ToQString(WithSlash(folder) + name));
        item->setToolTip(item->data(Qt::UserRole).toString());
    }
    if (FileListBox1->count() > 0)
        FileListBox1->setCurrentRow(0);
    FileListBox1->blockSignals(false);
    FileListBox1Change();
}

void TOpenProjectDlg::FolderTreeView1Change()
{
    // Dropping the model defeats the early return in FileListBox1Change, so the selection is
    // handled afresh even when its path is unchanged, as with two empty folders in a row.
    m_Model.reset();
    ShowFolder(FolderTreeView1->GetPath());
}

std::string TOpenProjectDlg::SelectedFile() const
{
    const QListWidgetItem* item = FileListBox1->currentItem();
    return item ? FromQString(item->data(Qt::UserRole).toString()) : std::string();
}

void TOpenProjectDlg::FileListBox1Change()
{
    const std::string selected = SelectedFile();
    if (selected == ProjectFileName && m_Model)
        return;
    HideTrayBalloon();
    ProjectFileName = selected;
    m_Model = std::make_unique<TPipeline>();
    SimpleOGLView1->MakeCurrent();
    // Zero stands for no known version: the label below appears only if loading leaves another
    // value here.
    m_Model->Release = 0;
    // With no file there is nothing to open.
    OkBtn->setEnabled(!selected.empty());
    if (IsProjectName(selected)) {
        std::string failure;
        try {
            m_Model->LoadFromFile(selected.c_str());
            m_Model->ProcessRuns(nullptr);
        } catch (const CTextError& error) {
            failure = error.Text();
        } catch (const std::exception&) {
            failure = "Не удалось прочитать файл \"" + selected + "\"";
        } catch (...) {
            failure = "Не удалось прочитать файл \"" + selected + "\"";
        }
        if (failure.empty()) {
            OkBtn->setEnabled(true);
            SimpleOGLView1->SetBackgroundColor1(kWhite);
            SimpleOGLView1->SetBackgroundColor2(kWhite);
        } else {
            // Shown like a reading error so that browsing goes on.
            ShowTrayBalloon(failure.c_str(), nullptr, 3);
            // Whatever was read before the error is discarded, so neither the preview nor the
            // version label shows half a project. The black background marks the failure until a
            // file loads successfully.
            m_Model = std::make_unique<TPipeline>();
            m_Model->Release = 0;
            SimpleOGLView1->MakeCurrent();
            SimpleOGLView1->SetBackgroundColor1(kBlack);
            SimpleOGLView1->SetBackgroundColor2(kBlack);
            OkBtn->setEnabled(false);
        }
    }
    if (m_Model->Release != 0) {
        lblVersion->setText(ToQString("Версия файла: " + std::to_string(m_Model->Release)));
        lblVersion->show();
    } else {
        lblVersion->hide();
    }
    SimpleOGLView1->ZoomToFitAndRedraw();
}

void TOpenProjectDlg::ScanBounds(TSimpleOGLView& view)
{
    if (!m_Model)
        return;
    if (m_Model->GetRuns().GetCount() == 0) {
        // A pipeline without runs still gives the view one point to fit, the origin.
        view.AddBoundsPoint(0, 0, 0);
        return;
    }
    for (const TSuperElement* run : m_Model->GetRuns()) {
        // These values start anew for each run and live outside the inner loop, which ends when
        // the call returns false. DrawScene walks the points the same way, so the fitted bounds
        // match the drawn lines.
        std::int32_t p = 0x7FFFFFFF, n = 0, q = 0;
        CVector3D point;
        while (run->NextResultPointPos(0, p, n, q, point))
            view.AddBoundsPoint(point.x, point.y, point.z);
    }
}

void TOpenProjectDlg::DrawScene()
{
    if (!PreviewBox->isChecked() || !m_Model)
        return;
    // Lighting is turned off so that the lines take the plain black set next.
    glDisable(GL_LIGHTING);
    glColor3f(0, 0, 0);
    for (const TSuperElement* run : m_Model->GetRuns()) {
        std::int32_t p = 0x7FFFFFFF, n = 0, q = 0;
        CVector3D point;
        // One strip per run keeps the end of a run from being joined to the start of the next.
        glBegin(GL_LINE_STRIP);
        while (run->NextResultPointPos(0, p, n, q, point))
            glVertex3f(point.x, point.y, point.z);
        glEnd();
    }
}

void TOpenProjectDlg::PreviewBoxClick()
{
    // Hides only the picture: selected files are still loaded, so the version label and the OK
    // check keep working.
    SimpleOGLView1->setVisible(PreviewBox->isChecked());
}

void TOpenProjectDlg::FileListBox1DblClick()
{
    if (OkBtn->isEnabled())
        OkBtnClick();
}

void TOpenProjectDlg::OkBtnClick()
{
    // Falls back to the start folder when the tree has no path. Cancel goes straight to reject, so
    // it leaves the stored folder as it was.
    const std::string folder = FolderTreeView1->GetPath().empty() ? m_StartFolder : FolderTreeView1->GetPath();
    m_Store.WriteString(m_Key, kFolderValue, folder);
    ProjectFileName = SelectedFile();
    accept();
}
