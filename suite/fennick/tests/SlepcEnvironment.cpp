// SLEPc (and with it PETSc and MPI) for the whole test process.
#include <gtest/gtest.h>
#include <slepcsys.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define KESTRUNE_LSAN 1
#endif

namespace {
// Open MPI keeps the state of its plugins from start to exit, some of it in
// memory of plugins it has unloaded, which no suppression can name: what
// the start and the end allocate is left out of the leak check.
class TLeakCheckPause {
public:
    TLeakCheckPause()
    {
#ifdef KESTRUNE_LSAN
        __lsan_disable();
#endif
    }
    ~TLeakCheckPause()
    {
#ifdef KESTRUNE_LSAN
        __lsan_enable();
#endif
    }
};

class TSlepcEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        const TLeakCheckPause pause;
        ASSERT_EQ(0, SlepcInitialize(nullptr, nullptr, nullptr, nullptr));
    }
    void TearDown() override
    {
        const TLeakCheckPause pause;
        SlepcFinalize();
    }
};

[[maybe_unused]] testing::Environment* const Registered = testing::AddGlobalTestEnvironment(new TSlepcEnvironment);
} // namespace
