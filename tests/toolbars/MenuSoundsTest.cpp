// The menu sounds as the user hears them: each request plays its theme sound once on the sound
// thread, a busy thread hears only the latest request, and the framework's clean-up ends the thread.
// The headless display makes no sound; it notes what was played and lets a test hold the player.

#include "ui/toolbars/MenuSounds.h"
#include "platform/display/HeadlessDisplay.h"
#include "ui/foundation/GlobalData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

using Sounds = std::vector<std::string>;

// Hears the sounds as the sound thread plays them; can hold the thread inside its first sound.
class SoundEar {
public:
    explicit SoundEar(bool bHoldFirst) : m_bHold(bHoldFirst) {
        Display().SetThemeSoundListener([this](const std::string& name) { Hear(name); });
    }
    ~SoundEar() {
        Release();
        EndMenuSoundThread();
        Display().SetThemeSoundListener(nullptr);
    }

    // Waits (bounded) until this many sounds were heard; what was heard then.
    Sounds WaitFor(size_t nCount) {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_heard.size() >= nCount; });
        return m_heard;
    }
    void Release() {
        std::lock_guard lock(m_mutex);
        m_bHold = false;
        m_changed.notify_all();
    }

private:
    static platform::display::HeadlessDisplay& Display() {
        return dynamic_cast<platform::display::HeadlessDisplay&>(platform::display::Current());
    }
    void Hear(const std::string& name) {
        std::unique_lock lock(m_mutex);
        m_heard.push_back(name);
        m_changed.notify_all();
        m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return !m_bHold; });
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    Sounds m_heard;
    bool m_bHold;
};

TEST(MenuSoundsTest, EachKindPlaysItsThemeSound) {
    const struct {
        int nSound;
        const char* heard;
    } cases[] = {{QXV_MENUSOUND_COMMAND, "menu-click"}, {QXV_MENUSOUND_POPUP, "menu-popup"}};
    for (const auto& c : cases) {
        SoundEar ear(false);
        PlayMenuSound(c.nSound);
        EXPECT_EQ(ear.WaitFor(1), Sounds{c.heard}) << c.nSound;
    }
}

TEST(MenuSoundsTest, RequestsMadeWhilePlayingLeaveOnlyTheLatest) {
    SoundEar ear(true);
    PlayMenuSound(QXV_MENUSOUND_POPUP);
    ASSERT_EQ(ear.WaitFor(1).size(), 1u);
    // The thread is inside the popup sound: these overwrite one another.
    PlayMenuSound(QXV_MENUSOUND_POPUP);
    PlayMenuSound(QXV_MENUSOUND_COMMAND);
    ear.Release();
    EXPECT_EQ(ear.WaitFor(2), (Sounds{"menu-popup", "menu-click"}));
}

TEST(MenuSoundsTest, AnEndRequestBeforeAnyThreadStartsNothing) {
    SoundEar ear(false);
    PlayMenuSound(QXV_MENUSOUND_END);
    // Still not started: the next request starts the thread and is heard.
    PlayMenuSound(QXV_MENUSOUND_COMMAND);
    EXPECT_EQ(ear.WaitFor(1), Sounds{"menu-click"});
}

TEST(MenuSoundsTest, TheCleanUpEndsTheThreadAndALaterRequestStartsAnew) {
    SoundEar ear(false);
    PlayMenuSound(QXV_MENUSOUND_POPUP);
    ASSERT_EQ(ear.WaitFor(1).size(), 1u);
    // Returns only once the thread has ended.
    QXVCleanUp();
    PlayMenuSound(QXV_MENUSOUND_COMMAND);
    EXPECT_EQ(ear.WaitFor(2), (Sounds{"menu-popup", "menu-click"}));
}

} // namespace
