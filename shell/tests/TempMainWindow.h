#pragma once
// A main window over an empty project, its settings in a folder of its own
// and every message answered at once; all of it undone on destruction.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "ControlDialogs.h"
#include "EditionSettings.h"
#include "Kestrune.h"
#include "MainForm.h"
#include "PipelineDoc.h"

class TTempMainWindow : public TControlDialogs {
public:
    TTempMainWindow()
    {
        char pattern[] = "/tmp/kestrune-window-XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            ADD_FAILURE() << "no temporary folder";
        Root = pattern;
        setenv("XDG_CONFIG_HOME", Root.c_str(), 1);
        SetControlDialogs(this);
        Form.reset(StartMainWindow(Document, {"kestrune"}, false));
    }
    ~TTempMainWindow() override
    {
        Form.reset();
        SetCurrentDocument(nullptr);
        SetControlDialogs(nullptr);
        ResetEditionSettings();
        EditionMode = 0;
        unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(Root);
    }

    int MessageBox(QWidget*, const char*, const char*, int) override { return idOk; }
    void ShowTrayBalloon(const char*, const char*, int) override {}
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}

    std::string Root;
    TPipelineDoc Document;
    std::unique_ptr<TMainForm> Form;
};
