/*
 * Plays a parsed script against a host, one command after another, and turns the first failure
 * into a message and exit status 1. Pointer and key commands become frame inputs handed to the
 * host's stepFrame. Paths are resolved to objects when their line runs, and a tap or press is
 * first hit-tested at the object's centre, so a covered object fails the script. Helpers return an
 * error text, to which the runner adds the line. The held finger's position is what links press,
 * move and release across lines.
 */
#include "app/script_runner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <utility>
#include <variant>

#include <fmt/format.h>

#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/keyboard_focus.h"
#include "platform/ui/touch_target.h"

namespace tiffinora {

namespace {

// The most frames one `frames` or `wait` line runs: what an int counts.
constexpr int kMostFrames = std::numeric_limits<int>::max();
// A drag's finger moves over this many frames.
constexpr int kDragSteps = 12;

std::string failure(const ScriptCommand& command, const std::string& why) {
    return fmt::format("script line {} failed: {}: {}\n", command.lineNumber, command.lineText, why);
}

// The frames a `wait` takes at `frameSeconds` a frame; nothing when they cannot be run.
std::optional<int> waitFrames(double seconds, double frameSeconds) {
    // Rounds to the nearest whole frame: at 0.25 s a frame, 0.3 s gives 1.2 and runs 1 frame,
    // while 0.1 s gives 0.4 and runs none.
    const double frames = std::round(seconds / frameSeconds);
    // A zero frame step makes the quotient infinite, or NaN for a zero wait; both are refused
    // here, before the cast to int, which is undefined for values out of range.
    if (!std::isfinite(frames) || frames > static_cast<double>(kMostFrames)) {
        return std::nullopt;
    }
    return static_cast<int>(frames);
}

}  // namespace

// A count that cannot be run becomes 0 here, as there is no way to report it; runScript checks its
// waits beforehand and fails the line instead.
void ScriptHost::waitSeconds(double seconds) {
    const int count = waitFrames(seconds, frameSeconds()).value_or(0);
    for (int i = 0; i < count; ++i) {
        stepFrame(engine::FrameInput{});
    }
}

namespace {

// The centre of the first active object at the end of `path`, when a finger there reaches
// that object through the hit test; otherwise why not (naming what took the finger).
std::variant<engine::Vec2, std::string> reachableCentre(ScriptHost& host, const std::string& path) {
    engine::SceneObject* target = host.scene().findByPathSuffix(path);
    if (target == nullptr) {
        return fmt::format("no active object matches '{}'", path);
    }
    const engine::Vec2 point = engine::designCentreOf(*target);
    // The hit test finds what a finger at that point would touch, so an object that is active but
    // covered gives an error rather than a silent miss.
    const engine::TouchTarget hit = engine::findTouchTarget(host.scene(), point);
    // Walks up from the hit object, since the touch may land on a child of the target; that counts
    // as reaching it.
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
    return point;
}

// Empty when the keyboard focus shows on the button of the first active object at the end of
// `path`; otherwise what it is on.
std::optional<std::string> focusIsOn(const engine::Scene& scene, const std::string& path) {
    const engine::SceneObject* target = scene.findByPathSuffix(path);
    if (target == nullptr) {
        return fmt::format("no active object matches '{}'", path);
    }
    const engine::KeyboardFocus* focus = scene.findObjectOfType<engine::KeyboardFocus>();
    const engine::Button* focused = focus != nullptr ? focus->focused() : nullptr;
    if (focused == nullptr) {
        return std::string("no button has the keyboard focus");
    }
    // Compared by object identity, so another object with the same path ending does not pass.
    if (&focused->object() != target) {
        return fmt::format("the keyboard focus is on '{}'", focused->object().path());
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> tapObject(ScriptHost& host, const std::string& path) {
    const auto centre = reachableCentre(host, path);
    if (const auto* error = std::get_if<std::string>(&centre)) {
        return *error;
    }
    const engine::Vec2 point = std::get<engine::Vec2>(centre);
    engine::FrameInput input;
    input.pointer.push_back({engine::PointerPhase::Down, point, 0});
    input.pointer.push_back({engine::PointerPhase::Up, point, 0});
    host.stepFrame(input);
    return std::nullopt;
}

namespace {

// Runs one frame carrying a single pointer event, so each phase of a press, move or release
// reaches the scene in its own step.
void fingerFrame(ScriptHost& host, engine::PointerPhase phase, engine::Vec2 point) {
    engine::FrameInput input;
    input.pointer.push_back({phase, point, 0});
    host.stepFrame(input);
}

// A finger pressed at the centre of `path` (which it must reach, as a tap) and held there:
// where it is, or why not.
std::variant<engine::Vec2, std::string> pressObject(ScriptHost& host, const std::string& path) {
    const auto start = reachableCentre(host, path);
    // On failure no frame is run, so the finger does not go down and the caller has nothing to
    // release.
    if (const auto* point = std::get_if<engine::Vec2>(&start)) {
        fingerFrame(host, engine::PointerPhase::Down, *point);
    }
    return start;
}

// The held finger at `from` moved to the centre of `to` over `steps` frames: where it is
// then, or why not.
std::variant<engine::Vec2, std::string> moveFinger(ScriptHost& host, engine::Vec2 from, const std::string& to,
                                                   int steps) {
    // The destination must be active but is not hit-tested, so a move may end on something
    // covered.
    const engine::SceneObject* target = host.scene().findByPathSuffix(to);
    if (target == nullptr) {
        return fmt::format("no active object matches '{}'", to);
    }
    const engine::Vec2 end = engine::designCentreOf(*target);
    // At least one move frame, so that the finger reaches the end even when steps is 0 or less.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        // t runs from 1/steps to 1: with 12 steps, the third frame is a quarter of the way and the
        // twelfth is at the end.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        fingerFrame(host, engine::PointerPhase::Move, from + (end - from) * t);
    }
    return end;
}

}  // namespace

// Press, move and release in turn. A drag of 12 steps takes 14 frames: one down, twelve moves and
// one up. The destination is looked up after the press frame, so an object that the press itself
// brings up can be the goal.
std::optional<std::string> dragObject(ScriptHost& host, const std::string& from, const std::string& to,
                                      int steps) {
    const auto start = pressObject(host, from);
    if (const auto* error = std::get_if<std::string>(&start)) {
        return *error;
    }
    const auto end = moveFinger(host, std::get<engine::Vec2>(start), to, steps);
    if (const auto* error = std::get_if<std::string>(&end)) {
        // The finger does not stay down when the move has nowhere to go.
        fingerFrame(host, engine::PointerPhase::Up, std::get<engine::Vec2>(start));
        return *error;
    }
    fingerFrame(host, engine::PointerPhase::Up, std::get<engine::Vec2>(end));
    return std::nullopt;
}

int runScript(const Script& script, ScriptHost& host, std::ostream& err, bool* quitReached) {
    // Cleared first, so a script that fails or ends without quit leaves it false. Callers that do
    // not care pass null.
    if (quitReached != nullptr) {
        *quitReached = false;
    }
    const double frameSeconds = host.frameSeconds();
    // Every wait is checked before the first frame, so a script that cannot run costs nothing.
    for (const ScriptCommand& command : script.commands) {
        // A wait that rounds to no frames passes this check, because the optional then holds 0 and
        // is not empty.
        if (command.kind == ScriptCommand::Kind::Wait && !waitFrames(command.seconds, frameSeconds)) {
            err << failure(command,
                           fmt::format("{:g} s at {:g} s a frame is more than the {} frames a wait can run",
                                       command.seconds, frameSeconds, kMostFrames));
            return 1;
        }
    }
    const auto frames = [&](int count) {
        // Closing is checked before each frame, so a long count stops early; the next line, if
        // there is one, then reports the closed window.
        for (int i = 0; i < count && !host.closed(); ++i) {
            host.stepFrame(engine::FrameInput{});
        }
    };
    // Where the finger of `press` is held, until `release`.
    std::optional<engine::Vec2> heldFinger;
    for (const ScriptCommand& command : script.commands) {
        if (host.closed()) {
            err << failure(command, "the window was closed before this line");
            return 1;
        }
        const auto fail = [&](const std::string& why) {
            err << failure(command, why);
            return 1;
        };
        switch (command.kind) {
            case ScriptCommand::Kind::Frames:
                frames(command.frames);
                break;
            case ScriptCommand::Kind::Wait:
                host.waitSeconds(command.seconds);
                break;
            case ScriptCommand::Kind::Tap:
                if (const auto error = tapObject(host, command.argument)) {
                    return fail(*error);
                }
                break;
            case ScriptCommand::Kind::Drag:
                if (const auto error = dragObject(host, command.argument, command.target, kDragSteps)) {
                    return fail(*error);
                }
                break;
            case ScriptCommand::Kind::Press: {
                // One finger at a time: a second press would lose where the first is held.
                if (heldFinger) {
                    return fail("a finger is pressed already; release it first");
                }
                const auto pressed = pressObject(host, command.argument);
                if (const auto* error = std::get_if<std::string>(&pressed)) {
                    return fail(*error);
                }
                heldFinger = std::get<engine::Vec2>(pressed);
                break;
            }
            case ScriptCommand::Kind::Move: {
                if (!heldFinger) {
                    return fail("no finger is pressed");
                }
                const auto moved = moveFinger(host, *heldFinger, command.argument, kDragSteps);
                if (const auto* error = std::get_if<std::string>(&moved)) {
                    return fail(*error);
                }
                // The next move starts from here, not from the pressed object, so several moves
                // chain into one path.
                heldFinger = std::get<engine::Vec2>(moved);
                break;
            }
            case ScriptCommand::Kind::Release:
                if (!heldFinger) {
                    return fail("no finger is pressed");
                }
                // exchange empties heldFinger while handing over its point, so a second release
                // fails and a new press may follow.
                fingerFrame(host, engine::PointerPhase::Up, *std::exchange(heldFinger, std::nullopt));
                break;
            case ScriptCommand::Kind::Back: {
                engine::FrameInput input;
                input.backKeyDown = true;
                host.stepFrame(input);
                break;
            }
            case ScriptCommand::Kind::Key: {
                // Down and up in one frame, as a tap is.
                engine::FrameInput input;
                if (command.key) {
                    input.keys = {{*command.key, true}, {*command.key, false}};
                } else {
                    input.backKeyDown = true;
                }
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
                // Looked up at this moment, with no waiting: anything that appears later needs a
                // frames or wait line before it.
                if (host.scene().findByPathSuffix(command.argument) == nullptr) {
                    return fail("no active object matches");
                }
                break;
            case ScriptCommand::Kind::ExpectInactive:
                // A path that matches nothing passes, whether the object is inactive or does not
                // exist.
                if (engine::SceneObject* active = host.scene().findByPathSuffix(command.argument)) {
                    return fail(fmt::format("'{}' is active", active->path()));
                }
                break;
            case ScriptCommand::Kind::ExpectFocus:
                if (const auto error = focusIsOn(host.scene(), command.argument)) {
                    return fail(*error);
                }
                break;
            case ScriptCommand::Kind::Quit:
                // Quit ends the script with success at once; the lines after it do not run.
                if (quitReached != nullptr) {
                    *quitReached = true;
                }
                return 0;
        }
    }
    return 0;
}

}  // namespace tiffinora
