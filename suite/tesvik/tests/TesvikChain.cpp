#include "TesvikChain.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <sys/wait.h>
#include <unistd.h>

TSuperElement* AddRun(TPipeline& p, std::int32_t number, std::int32_t from, std::int32_t to,
                      const std::vector<CVector3D>& points, const TPipeSize& size)
{
    auto* run = new TSuperElement(&p);
    run->SetNumber(number);
    run->SetStartNode(from);
    run->SetEndNode(to);
    for (std::size_t i = 0; i < points.size(); ++i) {
        auto* s = new TSection(run);
        run->AddSection(s);
        if (i == 0)
            s->Coordinates = points[0];
        else
            s->Increment = points[i] - points[i - 1];
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        auto* pipe = new TPipe();
        SetPipeData(*pipe, size);
        run->GetSection(static_cast<std::int32_t>(i))->Segment = pipe;
        run->GetSection(static_cast<std::int32_t>(i))->RelinkElements();
    }
    run->UpdateGeometry();
    p.AppendRun(run);
    return run;
}

double SteelWeight(const TPipeSize& size)
{
    const double ro = size.D / 2000.0, ri = ro - size.S / 1000.0;
    return std::numbers::pi * (ro * ro - ri * ri) * 7.85 * 9.81;
}

void TesvikChain::SetUp()
{
    Dir = std::filesystem::temp_directory_path() /
          ("kestrune-tesvik-" + std::to_string(::getpid()) + "-" +
           testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(Dir);
    Saved = CurrentPipeline;
    CurrentPipeline = &Pipeline;
}

void TesvikChain::TearDown()
{
    CurrentPipeline = Saved;
    std::filesystem::remove_all(Dir);
}

int TesvikChain::Run(const char* input)
{
    const std::string dat = Base() + ".dat";
    EXPECT_TRUE(Pipeline.WriteDatFileByName(dat.c_str(), 1));
    const std::string in = (Dir / "stdin").string();
    std::ofstream(in, std::ios::binary) << (input != nullptr ? input : "");
    const std::string command = std::string("'") + TESVIK_PROGRAM + "' '" + dat + "' 0 < '" + in + "' > '" +
                                (Dir / "stdout").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream out(Dir / "stdout", std::ios::binary);
    Output.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<char> TesvikChain::Read(const char* extension)
{
    std::ifstream in(Base() + extension, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {
std::int32_t IntAt(const std::vector<char>& bytes, std::size_t offset)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes.at(offset + static_cast<std::size_t>(i)));
    return static_cast<std::int32_t>(v);
}

std::vector<float> FloatsAt(const std::vector<char>& bytes, std::size_t offset, std::size_t count)
{
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t v = IntAt(bytes, offset + 4 * i);
        std::memcpy(&out[i], &v, 4);
    }
    return out;
}
} // namespace

std::vector<std::int32_t> TesvikChain::RstaHeader()
{
    const std::vector<char> bytes = Read(".rsta");
    const std::int32_t n = IntAt(bytes, 4);
    std::vector<std::int32_t> words;
    std::size_t at = 8;
    for (std::int32_t i = 0; i < n; ++i, at += 4)
        words.push_back(IntAt(bytes, at));
    for (std::int32_t i = 0; i < words[0] + words[1] + words[2]; ++i, at += 4)
        words.push_back(IntAt(bytes, at));
    return words;
}

std::vector<float> TesvikChain::Displacements(int stage, int points)
{
    const std::vector<std::int32_t> h = RstaHeader();
    const std::size_t start = 8 + 4 * h.size();
    return FloatsAt(Read(".rsta"), start + 24u * static_cast<std::size_t>(points * stage), 6u * static_cast<std::size_t>(points));
}

std::vector<float> TesvikChain::Forces(int stage, int points, int elements)
{
    const std::vector<std::int32_t> h = RstaHeader();
    const std::size_t start = 8 + 4 * h.size() + 24u * static_cast<std::size_t>(points * h[0]);
    return FloatsAt(Read(".rsta"), start + 48u * static_cast<std::size_t>(elements * stage), 12u * static_cast<std::size_t>(elements));
}

std::vector<float> TesvikChain::SupportLoads(int stage, int records)
{
    const std::vector<char> bytes = Read(".lsta");
    const std::int32_t ls = IntAt(bytes, 4);
    return FloatsAt(bytes, 8 + 4u * static_cast<std::size_t>(ls) + 24u * static_cast<std::size_t>(records * stage),
                    6u * static_cast<std::size_t>(records));
}
