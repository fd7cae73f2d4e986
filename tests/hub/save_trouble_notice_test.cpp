#include <gtest/gtest.h>
#include <sys/wait.h>

#include "hub/qv_message_panel.h"
#include "hub/qv_save_trouble_notice.h"
#include "platform/ui/label.h"
#include "tests/support/hub_fixture.h"
#include "tests/support/killed_store.h"
#include "tests/support/small_file_system.h"

namespace tiffinora::testing {
namespace {

class SaveTroubleNoticeTest : public HubFixture {
  protected:
    bool messageShown() const { return hub().qvMessagePanel->activeSelf(); }
    std::string message() const {
        return hub().qvMessagePanel->getComponent<QVMessagePanel>()->text_message->text();
    }
};

// The disk fills up during play: the grown-up is told once, calmly, in the hub's pop-up, and
// not again frame after frame; once saving works again a later full disk is told again.
TEST_F(SaveTroubleNoticeTest, AFullDiskIsToldOnceInTheMessagePopUp) {
    const std::filesystem::path small = dataDirectory.path() / "small";
    std::filesystem::create_directory(small);
    const int status = testing_support::runInChild([&] {
        if (!testing_support::mountSmallFileSystem(small, 256)) {
            return testing_support::kNoSmallFileSystem;
        }
        prefs = engine::PreferencesStore::open(small / "prefs.sqlite3", log, nullptr);
        if (!prefs) {
            return 10;
        }
        storeConsent(1);
        startHub();
        step(5);
        const QVSaveTroubleNotice& notice = *hub().object().getComponent<QVSaveTroubleNotice>();
        if (messageShown() || notice.isBusy()) {
            return 11;  // nothing to tell while saving works, and no frames wanted
        }
        testing_support::fillUp(small / "filler");
        prefs->setString("big", std::string(64 * 1024, 'b'));
        step(1);
        if (!notice.isBusy()) {
            return 16;  // a frame is wanted, to tell
        }
        step(1);
        if (!messageShown() || message() != "Your progress cannot be saved: the disk is full" ||
            notice.isBusy()) {
            return 12;
        }
        tap("QVMessagePanel/Button_Okay");
        step(30);
        if (messageShown() || !prefs->hasPendingChanges()) {
            return 13;  // told once, while the changes wait
        }
        std::filesystem::remove(small / "filler");
        step(2);
        if (prefs->hasPendingChanges() || messageShown()) {
            return 14;
        }
        testing_support::fillUp(small / "filler");
        prefs->setString("bigger", std::string(96 * 1024, 'c'));  // more than the log has room for
        step(2);
        return messageShown() ? 0 : 15;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "child status " << status;
    if (WEXITSTATUS(status) == testing_support::kNoSmallFileSystem) {
        GTEST_SKIP() << "this system lets the tests mount no small file system";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace tiffinora::testing
