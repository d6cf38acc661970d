/*
 * Replaces the user's part in the dialogs with objects that record calls and give preset answers.
 * SetUp installs them as process-wide hooks and TearDown takes them out again, so a derived
 * fixture with its own SetUp must call this one. A test sets FileName or an answer first, drives
 * the dialog, then reads the recorded members.
 */
#pragma once
// What the editor dialogs are tested with: recorded messages and balloons,
// a document that records the dropping of results and answers as told,
// chosen file names, and a graph window that records what it was given.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <filesystem>
#include <string>
#include <vector>

#include "ActionTableDialog.h"
#include "ControlDialogs.h"
#include "Document.h"
#include "GraphPort.h"
#include "MyTable.h"
#include "QtText.h"

class TRecordingMessages : public TControlDialogs {
public:
    int MessageBox(QWidget*, const char* text, const char*, int) override
    {
        Boxes.emplace_back(text);
        // Every box gets the same answer, yes unless the test changes it.
        return Answer;
    }
    void ShowTrayBalloon(const char* text, const char*, int flags) override
    {
        Balloons.emplace_back(text);
        // Only the flags of the latest balloon are kept, while the texts pile up.
        BalloonFlags = flags;
    }
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}
    std::vector<std::string> Boxes, Balloons;
    int BalloonFlags = 0;
    int Answer = idYes;
};

class TAnsweringDocument : public TDocument {
public:
    bool DiscardResults(int analyses, bool ask) override
    {
        // The request is recorded even when Agree is false, so a test can tell a refusal from no
        // request at all.
        Discarded.push_back(analyses);
        Asked = ask;
        return Agree;
    }
    std::vector<int> Discarded;
    bool Asked = false;
    bool Agree = true;
};

// Collects a chart's content and copies it to the shared list only when shown modally. The copy
// outlives the window, which the dialog may destroy straight after; a chart that is built but not
// shown leaves no entry.
class TRecordingGraph : public TGraphWindow {
public:
    explicit TRecordingGraph(std::vector<TGraphContent>& shown) : m_Shown(shown) {}
    void SetBottomAxisTitle(const std::string& text) override { m_Content.BottomAxisTitle = text; }
    // Title and foot lines are joined without a separator when set more than once.
    void SetTitleLines(const std::string& text) override { m_Content.TitleLines += text; }
    void SetFootLines(const std::string& text) override { m_Content.FootLines += text; }
    void AddSeries(const TGraphSeries& series) override { m_Content.Series.push_back(series); }
    void ShowModal() override { m_Shown.push_back(m_Content); }
    // The editors show their charts modally.
    void ShowAsMDIChild() override { ADD_FAILURE() << "an editor's chart shown as a child window"; }

private:
    std::vector<TGraphContent>& m_Shown;
    TGraphContent m_Content;
};

class ActionDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetControlDialogs(&messages);
        SetGraphWindowFactory([this] { return std::make_unique<TRecordingGraph>(charts); });
        SetActionFileChooser([this](QWidget*, bool save, std::string& path) {
            chosen.push_back(save);
            path = FileName;
            // An empty FileName plays a cancelled file dialog. The request is recorded either way,
            // true for saving and false for opening.
            return !FileName.empty();
        });
        // The process id keeps test processes running side by side out of each other's folder.
        Folder = std::filesystem::temp_directory_path() / ("kestrune-dlg-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override
    {
        // The hooks refer to members of this fixture, so they must be gone before it is destroyed.
        SetControlDialogs(nullptr);
        SetGraphWindowFactory(nullptr);
        SetActionFileChooser(nullptr);
        std::filesystem::remove_all(Folder);
    }
    // Types the text into the cell as the user would and leaves it.
    static bool TypeCell(TMyTable& table, int row, int column, const std::string& text)
    {
        // False means either that no editor opened or that the table refused the entry.
        if (!table.OpenCellEditor(row, column) || table.GetEditBox() == nullptr)
            return false;
        table.GetEditBox()->setText(ToQString(text));
        return table.CommitEdit();
    }
    static std::string Cell(const TMyTable& table, int row, int column)
    {
        // The row must exist, so tests check the row count first where it is in doubt.
        return table.GetRow(row)->GetCell(column);
    }

    TRecordingMessages messages;
    TAnsweringDocument document;
    std::vector<TGraphContent> charts;
    std::vector<bool> chosen;
    std::string FileName;
    std::filesystem::path Folder;
};
