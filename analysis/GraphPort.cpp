#include "GraphPort.h"

namespace {
TGraphWindowFactory& Factory()
{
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
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        at = end + 1;
    }
    return lines;
}

void ShowGraph(const TGraphContent& content, const TGraphWindowFactory& fallback)
{
    const TGraphWindowFactory& factory = Factory() ? Factory() : fallback;
    if (!factory)
        return;
    std::unique_ptr<TGraphWindow> window = factory();
    if (window == nullptr)
        return;
    window->SetBottomAxisTitle(content.BottomAxisTitle);
    window->SetTitleLines(content.TitleLines);
    window->SetFootLines(content.FootLines);
    for (const TGraphSeries& series : content.Series)
        window->AddSeries(series);
    window->ShowModal();
}
