#pragma once
// What the editors hand to the graph window: the titles and one line series
// per value column. The window is the shell's; the editors reach it through
// this interface, which tests replace by a recording one.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Colours of the chart series (0x00BBGGRR).
enum : std::uint32_t {
    clRed = 0x0000FF,
    clGreen = 0x008000,
    clBlue = 0xFF0000,
    clFuchsia = 0xFF00FF,
    clOlive = 0x008080,
    clAqua = 0xFFFF00,
};

struct TGraphSeries {
    std::string Title;
    std::uint32_t Color = clRed;
    int LineWidth = 1;
    std::vector<std::pair<float, float>> Points;
};

struct TGraphContent {
    std::string BottomAxisTitle;
    std::string TitleLines; // lines separated by CR LF
    std::string FootLines;
    std::vector<TGraphSeries> Series;
};

class TGraphWindow {
public:
    virtual ~TGraphWindow() = default;
    virtual void SetBottomAxisTitle(const std::string& text) = 0;
    // Each CR LF-separated line of the text is added.
    virtual void SetTitleLines(const std::string& text) = 0;
    virtual void SetFootLines(const std::string& text) = 0;
    virtual void AddSeries(const TGraphSeries& series) = 0;
    virtual void ShowModal() = 0;
    // Among the main window's document windows, until the user closes it:
    // the window is the main window's from then on and its caller lets go of
    // it.
    virtual void ShowAsMDIChild() = 0;
};

using TGraphWindowFactory = std::function<std::unique_ptr<TGraphWindow>()>;
// Null puts the default back (the window of the shell where one is linked).
void SetGraphWindowFactory(TGraphWindowFactory factory);
const TGraphWindowFactory& GetGraphWindowFactory();

// The lines of a CR LF (or LF) separated text.
std::vector<std::string> SplitTextLines(const std::string& text);
// A new window filled with the content, shown modally and destroyed; nothing
// without a window.
void ShowGraph(const TGraphContent& content, const TGraphWindowFactory& fallback = {});
// The same window left open among the main window's document windows.
void ShowGraphAsChild(const TGraphContent& content, const TGraphWindowFactory& fallback = {});
