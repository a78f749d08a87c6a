// A sound started on a thread of its own while the user-interface thread replaces the display: the
// display being replaced lasts until the sound that uses it has started, and goes then.

#include "platform/display/HeadlessDisplay.h"
#include "platform/user/Sound.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

namespace {

// A headless display that notes when it goes.
class CNotedDisplay : public platform::display::HeadlessDisplay {
public:
    explicit CNotedDisplay(std::atomic<bool>& bGone) : m_bGone(bGone) {}
    ~CNotedDisplay() override { m_bGone = true; }

private:
    std::atomic<bool>& m_bGone;
};

TEST(SoundThreadTest, ADisplayReplacedWhileASoundStartsLastsUntilTheSoundHasStarted) {
    std::atomic<bool> bGone{false};
    std::promise<void> started;
    std::promise<void> resume;
    std::shared_future<void> resumed = resume.get_future().share();
    auto display = std::make_unique<CNotedDisplay>(bGone);
    // The sound waits in the middle of its start until the display has been replaced.
    display->SetThemeSoundListener([&](const std::string&) {
        started.set_value();
        resumed.wait();
    });
    platform::display::Install(std::move(display));

    BOOL bPlayed = FALSE;
    std::thread player([&] { bPlayed = PlaySoundW(L"MenuPopup", nullptr, SND_ALIAS | SND_NOWAIT); });
    started.get_future().wait();
    platform::display::Install(nullptr);
    EXPECT_FALSE(bGone);
    resume.set_value();
    player.join();
    EXPECT_TRUE(bPlayed);
    EXPECT_TRUE(bGone);
}

} // namespace
