// The online status strip of every registered dialog.

#include <gtest/gtest.h>

#include "support/ScriptedCore.h"

namespace {

using txtest::StatusRecorder;

TEST(OnlineStatus, NotifiesEveryRegisteredDialog) {
    tx::OnlineStatusNotifier notifier;
    StatusRecorder first, late, windowless;
    windowless.hasStrip = false;
    notifier.Register(&first);
    notifier.Register(&windowless);
    EXPECT_EQ(first.strip, tx::kBitmapOffline);

    notifier.SetOnline();
    notifier.Register(&late);  // a dialog opened while the camera answers shows online at once
    EXPECT_EQ(late.strip, tx::kBitmapOnline);

    notifier.SetOffline();
    notifier.SetOffline();
    EXPECT_EQ(first.changes, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(late.changes, (std::vector<bool>{false, false}));
    EXPECT_TRUE(windowless.changes.empty());
    EXPECT_EQ(windowless.strip, 0);

    notifier.Unregister(&first);
    notifier.SetOnline();
    EXPECT_EQ(first.changes.size(), 3u);
    EXPECT_EQ(late.strip, tx::kBitmapOnline);
    EXPECT_TRUE(notifier.IsOnline());
}

}  // namespace
