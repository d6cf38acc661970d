#pragma once
// The main window started as the program starts it, on a settings folder of
// its own, with message boxes answered by the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ControlDialogs.h"
#include "EditionSettings.h"
#include "Kestrune.h"
#include "MainForm.h"
#include "PipelineDoc.h"
#include "ProjectDoc.h"

namespace fs = std::filesystem;

// Answers every message box with one id and records the texts.
class TAnsweringDialogs : public TControlDialogs {
public:
    int Answer = idOk;
    std::vector<std::string> Messages;
    std::vector<std::string> Balloons;
    std::vector<std::string> Captions;
    int MessageBox(QWidget*, const char* text, const char* caption, int) override
    {
        Messages.emplace_back(text);
        Captions.emplace_back(caption != nullptr ? caption : "");
        return Answer;
    }
    void ShowTrayBalloon(const char* text, const char*, int) override { Balloons.emplace_back(text); }
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}
};

class MainFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/kestrune-main-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        root = pattern;
        setenv("XDG_CONFIG_HOME", root.c_str(), 1);
        // The work files too, not the Temp folder beside the program's.
        fs::create_directories(root / "Temp");
        setenv("KESTRUNE_TEMP", (root / "Temp").c_str(), 1);
        SetControlDialogs(&dialogs);
    }
    void TearDown() override
    {
        form.reset();
        document.reset();
        SetControlDialogs(nullptr);
        SetCurrentDocument(nullptr);
        ResetEditionSettings();
        EditionMode = 0;
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("KESTRUNE_TEMP");
        fs::remove_all(root);
    }
    void Start(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "kestrune");
        document = std::make_unique<TPipelineDoc>();
        form.reset(StartMainWindow(*document, arguments, false));
    }
    // As the program starts: on the project document whose FE part opens
    // and saves fitting files, with the view window that holds the
    // pipeline's commands.
    TProjectDoc& StartProject(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "kestrune");
        auto* project = new TProjectDoc();
        document.reset(project);
        form.reset(StartMainWindow(*document, arguments, true));
        return *project;
    }
    // The example copied into the test's folder: opening a project writes its
    // listing beside it.
    std::string Example()
    {
        const fs::path copy = root / "example.kep";
        if (!fs::exists(copy))
            fs::copy_file(KESTRUNE_EXAMPLE_FILE, copy);
        return copy.string();
    }
    fs::path root;
    TAnsweringDialogs dialogs;
    std::unique_ptr<TPipelineDoc> document;
    std::unique_ptr<TMainForm> form;
};
