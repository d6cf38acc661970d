/*
 * Shows graph content in a window made by a replaceable factory, so the callers need not know the
 * window class. Both show functions fill the window the same way and differ in who owns it
 * afterwards.
 */
#include "GraphPort.h"

#include "TextLines.h"

namespace {
TGraphWindowFactory& Factory()
{
    // Built on first use, so a factory can be installed even during static initialisation.
    static TGraphWindowFactory factory;
    return factory;
}
} // namespace

void SetGraphWindowFactory(TGraphWindowFactory factory)
{
    Factory() = std::move(factory);
}

const TGraphWindowFactory& GetGraphWindowFactory()
{
    return Factory();
}

std::vector<std::string> SplitTextLines(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::string_view line : TextLineViews(text))
        lines.emplace_back(line);
    return lines;
}

namespace {
std::unique_ptr<TGraphWindow> FilledWindow(const TGraphContent& content, const TGraphWindowFactory& fallback)
{
    // An installed factory wins over the caller's fallback. With neither, or when the factory
    // returns null, nothing is shown.
    const TGraphWindowFactory& factory = Factory() ? Factory() : fallback;
    if (!factory)
        return nullptr;
    std::unique_ptr<TGraphWindow> window = factory();
    if (window == nullptr)
        return nullptr;
    window->SetBottomAxisTitle(content.BottomAxisTitle);
    window->SetTitleLines(content.TitleLines);
    window->SetFootLines(content.FootLines);
    for (const TGraphSeries& series : content.Series)
        window->AddSeries(series);
    return window;
}
} // namespace

void ShowGraph(const TGraphContent& content, const TGraphWindowFactory& fallback)
{
    if (std::unique_ptr<TGraphWindow> window = FilledWindow(content, fallback))
        window->ShowModal();
}

void ShowGraphAsChild(const TGraphContent& content, const TGraphWindowFactory& fallback)
{
    // Ownership is given up before the call because the child window outlives this function;
    // nothing here deletes it.
    if (std::unique_ptr<TGraphWindow> window = FilledWindow(content, fallback))
        window.release()->ShowAsMDIChild();
}
