/*
 * Records which callbacks the hub makes and in what order. action() ties an operation's name to
 * this recorder, the table in operations() leads from that name to a method, and the method writes
 * its line through note().
 */
#pragma once

#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "services/bound_action.h"

namespace tiffinora::testing {

// A game-side behaviour that the hub calls back: every call is written to `journal` as
// "<name>.<operation>".
class CallbackRecorder : public engine::Cloneable<CallbackRecorder> {
  public:
    std::string name = "recorder";
    // Not owned; it must outlive the calls. While null, calls leave no trace. Recorders sharing
    // one journal show their calls in a common order.
    std::vector<std::string>* journal = nullptr;

    void RewardUser() { note("RewardUser"); }
    void VideoNotAvailable() { note("VideoNotAvailable"); }
    void VideoNotWatched() { note("VideoNotWatched"); }
    void InterstitialOver() { note("InterstitialOver"); }

    // The action that calls `operation` on this recorder.
    BoundAction action(const std::string& operation) { return BoundAction(*this, operation); }

    const engine::OperationTable& operations() const override {
        // Built once and shared by all recorders, which works because it holds member pointers and
        // no object.
        static const engine::OperationTable table =
            engine::OperationTable()
                .add("RewardUser", &CallbackRecorder::RewardUser)
                .add("VideoNotAvailable", &CallbackRecorder::VideoNotAvailable)
                .add("VideoNotWatched", &CallbackRecorder::VideoNotWatched)
                .add("InterstitialOver", &CallbackRecorder::InterstitialOver);
        return table;
    }

  private:
    void note(const std::string& operation) {
        if (journal != nullptr) {
            journal->push_back(name + "." + operation);
        }
    }
};

}  // namespace tiffinora::testing
