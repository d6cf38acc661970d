#pragma once
// The surroundings of a fitting window test: a folder of its own, also the
// settings folder, the dialogs answering every message, the element
// library's entries put back at the end; and the main window started on the
// project saved there, with a shot of its FE view.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QTest>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "ControlDialogs.h"
#include "ElementLibrary.h"
#include "GModelWnd.h"
#include "GridView.h"
#include "Kestrune.h"
#include "MainForm.h"
#include "OpenGLWidget.h"
#include "ProjectDoc.h"
#include "ProjectWnd.h"

class TFittingWindowScope {
public:
    // The folder is /tmp/kestrune-<name>-XXXXXX; empty where it cannot be made.
    TFittingWindowScope(const std::string& name, TControlDialogs& dialogs)
        : savedPrimary(ElementLibraryPrimary.Execute), savedPacked(ElementLibraryPacked.Execute)
    {
        std::string pattern = "/tmp/kestrune-" + name + "-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) {
            Folder = pattern;
            setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
        }
        SetControlDialogs(&dialogs);
    }
    ~TFittingWindowScope()
    {
        ElementLibraryPrimary.Execute = savedPrimary;
        ElementLibraryPacked.Execute = savedPacked;
        SetControlDialogs(nullptr);
        if (!Folder.empty())
            std::filesystem::remove_all(Folder);
    }
    TFittingWindowScope(const TFittingWindowScope&) = delete;
    TFittingWindowScope& operator=(const TFittingWindowScope&) = delete;

    std::filesystem::path Folder;

private:
    TElementExecute savedPrimary, savedPacked;
};

// The result display's load factors as a user picks them (the element
// library's window 19): the unit internal pressure alone, the first of the
// unit loads.
inline std::int32_t PressureAloneFactors(std::int32_t code, void* data, std::int32_t, std::int32_t)
{
    if (code == 19) {
        const float factors[10] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        std::memcpy(static_cast<std::uint8_t*>(data) + 4, factors, sizeof factors);
    }
    return 1;
}

// The main window on the saved project at the tests' size, shown and drawn.
inline std::unique_ptr<TMainForm> ShowSavedProject(TProjectDoc& document, const std::filesystem::path& project)
{
    std::unique_ptr<TMainForm> form(StartMainWindow(document, {"kestrune", project.string()}, true));
    form->resize(1100, 750);
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        ADD_FAILURE() << "the main window is not shown";
    QCoreApplication::processEvents();
    return form;
}

// The project window's FE view window, the view's area in the form and the
// form's shot; no window (with a failure) where one is missing or, with
// gridView, where the view is not the mesh view.
struct TFeViewShot {
    TGModelWnd* window = nullptr;
    QRect area;
    QImage shot;
};

inline TFeViewShot ShootFeView(TMainForm& form, bool gridView = true)
{
    TFeViewShot result;
    TProjectWnd* project = form.GetMainProjectWindow();
    TGModelWnd* window = project != nullptr ? project->GetViewWindow() : nullptr;
    if (window == nullptr) {
        ADD_FAILURE() << "no FE view window";
        return result;
    }
    if (gridView && dynamic_cast<TGridView*>(window->GetFEView()) == nullptr) {
        ADD_FAILURE() << "the FE view is not the mesh view";
        return result;
    }
    QWidget* control = window->GetViewControl();
    result.window = window;
    result.area = QRect(control->mapTo(&form, QPoint(0, 0)), control->size());
    result.shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return result;
}

// Closes the main window without the question to save.
inline void CloseUnsaved(TProjectDoc& document, std::unique_ptr<TMainForm>& form)
{
    document.GridPart().SetModified(false);
    document.SetModified(0);
    EXPECT_TRUE(form->close());
    form.reset();
    SetCurrentDocument(nullptr);
}
