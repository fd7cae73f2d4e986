#include "app/script_runner.h"

#include <chrono>
#include <cmath>
#include <ostream>
#include <thread>

#include <fmt/format.h>

#include "platform/scene/scene.h"
#include "platform/ui/hit_test.h"

namespace tiffinora {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Keeps frames at 60 a second of wall-clock time when pacing is on.
class FramePacer {
  public:
    explicit FramePacer(bool paced) : paced_(paced), next_(std::chrono::steady_clock::now()) {}
    void wait() {
        if (!paced_) {
            return;
        }
        next_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(kFrameSeconds));
        std::this_thread::sleep_until(next_);
    }

  private:
    bool paced_;
    std::chrono::steady_clock::time_point next_;
};

}  // namespace

std::optional<std::string> tapObject(ScriptHost& host, const std::string& path) {
    engine::SceneObject* target = host.scene().findByPathSuffix(path);
    if (target == nullptr) {
        return fmt::format("no active object matches '{}'", path);
    }
    const engine::Vec2 point = engine::designCentreOf(*target);
    const engine::HitResult hit = engine::hitTest(host.scene(), point);
    const auto isTargetOrBelow = [target](const engine::SceneObject* object) {
        for (; object != nullptr; object = object->parent()) {
            if (object == target) {
                return true;
            }
        }
        return false;
    };
    if (hit.object == nullptr) {
        return fmt::format("nothing at the centre of '{}' ({}, {}) takes a tap", target->path(), point.x,
                           point.y);
    }
    if (!isTargetOrBelow(hit.object)) {
        return fmt::format("'{}' lies on top of '{}' and took the tap", hit.object->path(), target->path());
    }
    engine::FrameInput input;
    input.pointer.push_back({engine::PointerPhase::Down, point, 0});
    input.pointer.push_back({engine::PointerPhase::Up, point, 0});
    host.stepFrame(input);
    return std::nullopt;
}

int runScript(const Script& script, ScriptHost& host, const ScriptRunOptions& options, std::ostream& err) {
    FramePacer pacer(options.paced);
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            pacer.wait();
            host.stepFrame(engine::FrameInput{});
        }
    };
    for (const ScriptCommand& command : script.commands) {
        const auto fail = [&](const std::string& why) {
            err << fmt::format("script line {} failed: {}: {}\n", command.lineNumber, command.lineText, why);
            return 1;
        };
        switch (command.kind) {
            case ScriptCommand::Kind::Frames:
                frames(command.frames);
                break;
            case ScriptCommand::Kind::Wait:
                frames(static_cast<int>(std::lround(command.seconds / kFrameSeconds)));
                break;
            case ScriptCommand::Kind::Tap:
                pacer.wait();
                if (const auto error = tapObject(host, command.argument)) {
                    return fail(*error);
                }
                break;
            case ScriptCommand::Kind::Back: {
                pacer.wait();
                engine::FrameInput input;
                input.backKeyDown = true;
                host.stepFrame(input);
                break;
            }
            case ScriptCommand::Kind::Pause:
                host.setPaused(true);
                break;
            case ScriptCommand::Kind::Resume:
                host.setPaused(false);
                break;
            case ScriptCommand::Kind::Screenshot:
                if (const auto error = host.screenshot(command.argument)) {
                    return fail(*error);
                }
                break;
            case ScriptCommand::Kind::ExpectActive:
                if (host.scene().findByPathSuffix(command.argument) == nullptr) {
                    return fail("no active object matches");
                }
                break;
            case ScriptCommand::Kind::ExpectInactive:
                if (engine::SceneObject* active = host.scene().findByPathSuffix(command.argument)) {
                    return fail(fmt::format("'{}' is active", active->path()));
                }
                break;
            case ScriptCommand::Kind::Quit:
                return 0;
        }
    }
    return 0;
}

}  // namespace tiffinora
