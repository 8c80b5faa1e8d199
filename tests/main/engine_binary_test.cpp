#include <gtest/gtest.h>

#include <cstdlib>

TEST(EngineBinary, NoArgumentsFails) {
    EXPECT_NE(std::system(VESKO_BINARY " >/dev/null 2>&1"), 0);
}
