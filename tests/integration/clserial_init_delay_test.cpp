// The substitute Camera Link library as the library of a grabber whose port init blocks a
// while (TXCAMSIM_INIT_DELAY_MS): the slow board that the benchmarks open against.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "clserial_env.h"
#include "platform/Clock.h"

namespace {

using Steady = std::chrono::steady_clock;

class ClSerialInitDelay : public txtest::ClSerialEnvTest,
                          protected txtest::ClSerialLinkParts<tx::SteadyClock> {
  protected:
    static constexpr const char* kSwitch = "TXCAMSIM_INIT_DELAY_MS";

    void SetUp() override {
        ClSerialEnvTest::SetUp();
        const char* saved = std::getenv(kSwitch);
        saved_ = saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
    }
    void TearDown() override {
        manager.Close();
        if (saved_) {
            setenv(kSwitch, saved_->c_str(), 1);
        } else {
            unsetenv(kSwitch);
        }
        ClSerialEnvTest::TearDown();
    }

  private:
    std::optional<std::string> saved_;
};

TEST_F(ClSerialInitDelay, OpeningThePortTakesTheDelayAndABadValueIsReportedAndIgnored) {
    setenv(kSwitch, "200", 1);
    const auto start = Steady::now();
    ASSERT_TRUE(manager.Open(tx::ModeCameraLinkV11, 9600, 0));
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start).count(),
              200);
    manager.Close();

    const struct {
        const char* value;
        bool reported;
    } cases[] = {{"soon", true}, {"99999999", true}, {"-5", true}, {"", false}};
    for (const auto& c : cases) {
        setenv(kSwitch, c.value, 1);
        testing::internal::CaptureStderr();
        const bool opened = manager.Open(tx::ModeCameraLinkV11, 9600, 0);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(opened) << c.value;
        EXPECT_EQ(said.find("TXCAMSIM_INIT_DELAY_MS") != std::string::npos, c.reported)
            << c.value << ": " << said;
        manager.Close();
    }
}

}  // namespace
