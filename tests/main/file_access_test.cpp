#include "main/file_access.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "main/standard_output.hpp"
#include "support/engine_process.hpp"

namespace vesko::cli {
namespace {

namespace fs = std::filesystem;

// The sandbox serves only as a fresh directory here; no engine runs.
class HostFiles : public ::testing::Test {
protected:
    test::EngineSandbox sandbox{"/nonexistent"};
    Host host{sandbox.root().string()};
};

TEST_F(HostFiles, ReadingBytesStopsOneBytePastTheLimit) {
    sandbox.writeFile("fixtures/ten", "0123456789");
    sandbox.writeFile("fixtures/four", "0123");
    const struct {
        const char* path;
        std::size_t limit;
        std::size_t expectedLength;
    } cases[] = {
        {"fixtures/ten", 4, 5},
        {"fixtures/ten", 9, 10},
        {"fixtures/ten", 10, 10},
        {"fixtures/ten", 0, 1},
        {"fixtures/four", 4, 4},
    };
    for (const auto& c : cases) {
        const auto bytes = host.readBytes(c.path, c.limit);
        ASSERT_TRUE(bytes.has_value()) << bytes.error();
        EXPECT_EQ(bytes->size(), c.expectedLength) << c.path << " limit " << c.limit;
    }
}

TEST_F(HostFiles, ReadsAFileLongerThanOneReadInFull) {
    std::string large(200000, 'a');
    large.back() = 'z';
    sandbox.writeFile("fixtures/large", large);
    EXPECT_EQ(host.readText("fixtures/large"), large);
}

// A link inside fixtures is swapped between a file inside and one outside the root while it is
// being read; the descriptor check must refuse every read that reached the outside file, even
// when the path test ran before the swap.
TEST_F(HostFiles, ALinkSwappedDuringAReadNeverLeadsOutside) {
    test::EngineSandbox outsideRoot{"/nonexistent"};
    const fs::path secret = outsideRoot.writeFile("secret", "secret");
    sandbox.writeFile("fixtures/inside", "inside");
    const fs::path link = sandbox.root() / "fixtures/swapped";
    const fs::path staging = sandbox.root() / "fixtures/staging";
    fs::create_symlink("inside", link);

    std::atomic<bool> stop = false;
    std::thread swapper([&] {
        for (bool outside = true; !stop; outside = !outside) {
            fs::remove(staging);
            fs::create_symlink(outside ? secret : fs::path("inside"), staging);
            fs::rename(staging, link);  // atomic replacement of the link
        }
    });
    int insideReads = 0;
    for (int i = 0; i < 3000; ++i) {
        const auto text = host.readText("fixtures/swapped");
        ASSERT_NE(text, "secret") << "read " << i << " escaped the fixtures folder";
        if (text) ++insideReads;
    }
    stop = true;
    swapper.join();
    EXPECT_GT(insideReads, 0);
}

TEST(StandardOutput, AFailedWriteIsAFailureText) {
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    EXPECT_EQ(writeAll(full, "{}\n"), std::unexpected(std::string("No space left on device (os error 28)")));
    ::close(full);
}

}  // namespace
}  // namespace vesko::cli
