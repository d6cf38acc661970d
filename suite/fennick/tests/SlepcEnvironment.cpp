// SLEPc (and with it PETSc and MPI) for the whole test process.
#include <gtest/gtest.h>
#include <slepcsys.h>

namespace {
class TSlepcEnvironment : public testing::Environment {
public:
    void SetUp() override { ASSERT_EQ(0, SlepcInitialize(nullptr, nullptr, nullptr, nullptr)); }
    void TearDown() override { SlepcFinalize(); }
};

[[maybe_unused]] testing::Environment* const Registered = testing::AddGlobalTestEnvironment(new TSlepcEnvironment);
} // namespace
