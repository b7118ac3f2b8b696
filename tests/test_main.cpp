// The main of every test program: GoogleTest's, except that a run in which every test that
// ran skipped itself (no display, no font) exits with 77, which CTest reports as skipped. A
// failure is never hidden: any failed test exits with 1 as usual.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// The component types are declared first, as the program's own main does: the engine's alone
// for the engine's tests, the game's (with the engine's) for the others.
#if REFUGIO_TEST_GAME_TYPES
#include "game/register_game_types.h"
#else
#include "engine/register_types.h"
#endif

int main(int argc, char** argv) {
#if REFUGIO_TEST_GAME_TYPES
    registerGameTypes();
#else
    engine::registerEngineTypes();
#endif
    ::testing::InitGoogleMock(&argc, argv);
    int status = RUN_ALL_TESTS();
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    if (status == 0 && unit.successful_test_count() == 0 && unit.skipped_test_count() > 0)
        return 77;
    return status;
}
