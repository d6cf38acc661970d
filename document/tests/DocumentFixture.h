#pragma once
// A recording shell that answers as each test says, a document that records
// its view notices, runs of pipes built section by section, and a temporary
// project folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "ActionBinding.h"
#include "Cp1251.h"
#include "OpenGLView.h"
#include "ParamAutoMassData.h"
#include "Pipe.h"
#include "PipelineDoc.h"
#include "PipelineViewPort.h"
#include "Section.h"
#include "ShellServices.h"
#include "SuperElement.h"

// A pipeline view whose edit mode a test sets: the commands' update rules
// read the active view's mode.
class TModeView : public TOpenGLView, public TPipelineViewPort {
public:
    CVector3D GetElementColor(const TElement*, int) const override { return CVector3D(); }
    int GetEditMode() const override { return Mode; }
    int Mode = 4;
};

// Whether a command's update rule enables it now.
inline bool UpdateEnables(TPipelineDoc& document, void (TPipelineDoc::*update)(TActionBinding&))
{
    TActionBinding binding;
    (document.*update)(binding);
    return binding.GetEnabled();
}

class TRecordingShell : public TShellServices {
public:
    void ClearMessages() override { Messages.clear(); }
    void AddMessage(const char* text) override { Messages.emplace_back(text); }
    std::vector<std::string> GetMessageLines() const override { return Messages; }
    void ShowPanel() override { Calls.push_back("ShowPanel"); }
    // Records the path and, as the panel would, the file's lines.
    void LoadMessagesFromFile(const std::string& path) override
    {
        LoadedMessageFiles.push_back(path);
        Messages.clear();
        std::ifstream in(Cp1251ToUtf8(path), std::ios::binary);
        for (std::string line; std::getline(in, line);)
            Messages.push_back(line);
    }
    std::vector<std::string> LoadedMessageFiles;
    void SetMessagesVisible(bool) override {}
    void BeginMessagesUpdate() override {}
    void EndMessagesUpdate() override {}
    int ShowAppMessage(const char* text, const char*, int flags) override
    {
        Questions.emplace_back(text);
        QuestionFlags.push_back(flags);
        if (Answers.empty())
            return IDNO;
        const int answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    void ShowTrayBalloon(const char* text, const char* title, int flags) override
    {
        Balloons.emplace_back(text);
        BalloonTitles.emplace_back(title != nullptr ? title : "");
        BalloonFlags.push_back(flags);
    }
    bool ExecuteSaveDialog(FileDialogDescriptor& descriptor) override
    {
        Dialogs.push_back(descriptor);
        if (SaveName.empty())
            return false;
        descriptor.FileName = SaveName;
        return true;
    }
    bool ExecuteOpenDialog(FileDialogDescriptor& descriptor) override
    {
        Dialogs.push_back(descriptor);
        if (OpenName.empty())
            return false;
        descriptor.FileName = OpenName;
        return true;
    }
    void AddToRecentFiles(const char* path) override { Recent.emplace_back(path); }
    void RestartAutoSaveTimer() override { Calls.push_back("RestartAutoSaveTimer"); }
    bool GetReservCopy() override { return ReservCopy; }
    bool GetTempFolder(std::string& path) override
    {
        path = TempFolder;
        return true;
    }
    bool ExecuteOptionsDialog() override { return OptionsOk; }
    void ApplyAutoSaveSettings() override { Calls.push_back("ApplyAutoSaveSettings"); }
    void ApplyRecentFilesCount() override { Calls.push_back("ApplyRecentFilesCount"); }
    void SaveMainWindowLayout() override { Calls.push_back("SaveMainWindowLayout"); }
    void ApplyDisplaySettings() override { Calls.push_back("ApplyDisplaySettings"); }
    void RefreshMessagesPanel() override { Calls.push_back("RefreshMessagesPanel"); }
    void ShowProgressDialog(const char* caption) override { Calls.push_back(std::string("ShowProgress ") + caption); }
    void CloseProgressDialog() override { Calls.push_back("CloseProgress"); }
    void UpdateInputPanel() override { Calls.push_back("UpdateInputPanel"); }
    void UpdateSuperElementBox() override { Calls.push_back("UpdateSuperElementBox"); }
    void UpdateSegmentBox() override { Calls.push_back("UpdateSegmentBox"); }
    void UpdateSectionBox() override { Calls.push_back("UpdateSectionBox"); }
    void UpdateRazbivkaBox() override { Calls.push_back("UpdateRazbivkaBox"); }
    void UpdateLoadVariantBox() override { Calls.push_back("UpdateLoadVariantBox"); }
    void UpdateNavigationBoxes() override { Calls.push_back("UpdateNavigationBoxes"); }
    void SyncFragmentWindow(bool) override { Calls.push_back("SyncFragmentWindow"); }
    void UpdateDocumentScenes() override { Calls.push_back("UpdateDocumentScenes"); }
    void SelectSuperElement(int) override {}
    void SetMainWindowCaption(const char* text) override { Caption = text; }
    void CloseAllChildWindows() override { Calls.push_back("CloseAllChildWindows"); }
    TOpenGLView* GetMainProjectView() override { return MainView; }
    TOpenGLView* GetActiveProjectView() override { return ActiveView; }
    void SetBusyCursor(bool busy) override { Calls.push_back(busy ? "Busy" : "NotBusy"); }
    std::vector<TOpenGLView*> GetModelWindowViews() override { return ModelViews; }
    void NotifyProjectViews(int hint, int argument) override
    {
        for (TOpenGLView* view : ProjectViews)
            view->OnDocumentUpdate(hint, argument);
    }
    void SetProjectWindowCaptions(const char* text) override { Title = text; }
    void SetActiveProjectPage(int page, bool) override { Page = page; }
    int GetChildWindowCount() override { return static_cast<int>(Children.size()); }
    TOpenGLView* GetPipelineWindowView(int index) override { return Children[static_cast<std::size_t>(index)]; }
    int GetSelectedSuperElement() override { return RunRow; }
    int GetSelectedMaterialIndex() override { return MaterialRow; }
    void PlaceElementSheet() override { Calls.push_back("PlaceElementSheet"); }
    void ShowElementPage() override { Calls.push_back("ShowElementPage"); }
    void ShowSupportPage() override { Calls.push_back("ShowSupportPage"); }
    void ShowThicknessStressWindow(TOpenGLView*) override { Calls.push_back("ShowThicknessStressWindow"); }
    void CloseSectionWindow() override { Calls.push_back("CloseSectionWindow"); }
    bool ExecuteNewAreaDialog(TNewAreaDlgData& dialog) override
    {
        NewAreaShown.push_back(dialog);
        if (!NewAreaOk)
            return false;
        dialog = NewAreaAnswer;
        return true;
    }

    int GetApplicationEdition() override { return Edition; }
    bool ExecuteParamAutoMassDialog(TParamAutoMassData& dialog) override
    {
        if (!MassDialogOk)
            return false;
        const bool enabled = dialog.rbSelectEnabled;
        dialog = MassDialog;
        dialog.rbSelectEnabled = enabled;
        return true;
    }
    bool MassDialogOk = false;
    TParamAutoMassData MassDialog;

    std::deque<int> Answers;
    int Edition = 0;
    std::vector<std::string> Questions;
    std::vector<int> QuestionFlags;
    std::vector<std::string> Balloons;
    std::vector<std::string> BalloonTitles; // "" for none
    std::vector<int> BalloonFlags;
    std::vector<std::string> Messages;
    std::vector<std::string> Calls;
    std::vector<std::string> Recent;
    std::vector<FileDialogDescriptor> Dialogs;
    std::string SaveName;
    std::string OpenName;
    std::string TempFolder;
    std::string Caption;
    std::string Title;
    bool ReservCopy = false;
    bool OptionsOk = false;
    int Page = -1;
    TOpenGLView* MainView = nullptr;
    TOpenGLView* ActiveView = nullptr;
    std::vector<TOpenGLView*> ModelViews;
    std::vector<TOpenGLView*> ProjectViews;
    // Child windows, first to last: the view of a pipeline window, null for another child.
    std::vector<TOpenGLView*> Children;
    int RunRow = -1;
    int MaterialRow = -1;
    bool NewAreaOk = false;
    TNewAreaDlgData NewAreaAnswer;
    std::vector<TNewAreaDlgData> NewAreaShown;
};

// Counts the views' returns to the input model.
class TRecordingView : public TOpenGLView {
public:
    void SetDocument(TDocument* document) override { Document = document; }
    void ShowSourceModel() override
    {
        ++SourceShown;
        Shown.push_back(0);
    }
    void ShowAnalysisResult(int kind) override { Shown.push_back(kind); }
    TDocument* Document = nullptr;
    int SourceShown = 0;
    // 0 for the input model, else the analysis whose results were shown.
    std::vector<int> Shown;
};

class TRecordingDoc : public TPipelineDoc {
public:
    void UpdateAllViews(int hint, int argument) override
    {
        Hints.push_back({hint, argument});
        if (OnUpdate)
            OnUpdate();
    }
    std::vector<std::pair<int, int>> Hints;
    std::function<void()> OnUpdate; // what the views would see when told
};

// A run of count straight pipes of 219 x 8, each one step of the direction,
// from the start to the end node, appended to the document's pipeline.
inline TSuperElement* AddPipeRun(TPipelineDoc& document, std::int32_t number, std::int32_t startNode,
                                 std::int32_t endNode, int count = 2,
                                 CVector3D direction = CVector3D(1000.0f, 0.0f, 0.0f))
{
    auto* run = new TSuperElement(&document);
    run->SetNumber(number);
    run->SetStartNode(startNode);
    run->SetEndNode(endNode);
    for (int i = 0; i <= count; ++i) {
        auto* section = new TSection();
        section->Increment = i == 0 ? CVector3D() : direction;
        if (i < count) {
            auto* pipe = new TPipe();
            pipe->Dh = 219.0f;
            pipe->S = 8.0f;
            section->Segment = pipe;
        }
        run->AddSection(section);
        section->RelinkElements();
    }
    run->RebuildSegmentList();
    run->UpdateGeometry();
    document.AppendRun(run);
    return run;
}

// The pipeline as the project file holds it: what an undo must give back.
inline std::string ProjectImage(TPipeline& pipeline)
{
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_memstream(&data, &size);
    pipeline.WriteToStream(stream, CurrentProjectRelease);
    std::fclose(stream);
    std::string image(data, size);
    std::free(data);
    return image;
}

// Little-endian 32-bit words, as the result files hold them.
inline std::string ResultWords(std::initializer_list<std::int32_t> words)
{
    std::string bytes;
    for (const std::int32_t word : words)
        for (int k = 0; k < 4; ++k)
            bytes += static_cast<char>((static_cast<std::uint32_t>(word) >> (8 * k)) & 0xFF);
    return bytes;
}

// The files of a whole result set of the kind (1 static ... 5 dynamics)
// that hold no item, so that they fit any model; the modal set is that of
// mass node 5 without a mass element (3 DOF) and no mode, and fits a model
// without node 5, dynamic points or superelements.
inline std::vector<std::pair<std::string, std::string>> SoundResultSet(int kind)
{
    const std::string main = ResultWords({202505, 3, 0, 0, 0});
    const std::string loads = ResultWords({202505, 0});
    switch (kind) {
    case 1:
        return {{".rsta", main}, {".lsta", loads}, {".apu", loads}};
    case 2:
        return {{".hfr", ResultWords({202505, 1, 3, 5, 0, 0, 0})}, {".frm", ResultWords({0, 0, 0, 0, 0, 0})}};
    case 3:
        return {{".rsei", ResultWords({202505, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0})}, {".lsei", loads}};
    case 4:
        return {{".rvib", main}};
    case 5:
        return {{".rdyn", ResultWords({202505, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})}, {".ldyn", loads}};
    default:
        return {};
    }
}

class DocumentTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-doc-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        Folder = pattern + "/";
        shell.TempFolder = Folder;
        SetShellServices(&shell);
        SetCurrentDocument(&document);
    }
    void TearDown() override
    {
        SetCurrentDocument(nullptr);
        SetShellServices(nullptr);
        std::filesystem::remove_all(Folder);
    }

    // A run of count straight pipes of 1000 mm along x, from start to end node.
    TSuperElement* AddRun(std::int32_t number, std::int32_t startNode, std::int32_t endNode, int count = 2,
                          CVector3D direction = CVector3D(1000.0f, 0.0f, 0.0f))
    {
        return AddPipeRun(document, number, startNode, endNode, count, direction);
    }
    // The document's model as the project file holds it.
    std::string ModelImage()
    {
        return ProjectImage(document);
    }
    void Write(const std::string& name, const std::string& content)
    {
        std::ofstream(Folder + name, std::ios::binary) << content;
    }
    // A whole result set of the kind under the name, holding no item.
    void WriteResultSet(const std::string& name, int kind)
    {
        for (const auto& [extension, content] : SoundResultSet(kind))
            Write(name + extension, content);
    }
    std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string Folder;
    TRecordingShell shell;
    TRecordingDoc document;
};
