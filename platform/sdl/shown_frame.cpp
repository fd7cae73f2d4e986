/*
 * Compares a new frame's draw commands with those shown last and turns the differences into a
 * short list of rectangles to redraw. The shown frame is kept as parallel arrays of commands, text
 * stamps and touched areas, where one index means the same command in each. A caller asks
 * showsAlready or changedAreas first and calls show afterwards, since show replaces what they
 * compare against.
 */
#include "platform/sdl/shown_frame.h"

#include <algorithm>
#include <limits>
#include <span>

#include "platform/ui/text_content.h"

namespace engine {

namespace {

float area(const Rect& rect) {
    return rect.empty() ? 0 : rect.width() * rect.height();
}

// The comparisons are strict: x ranges 0 to 10 and 10 to 20 only share an edge and stay two areas.
bool overlap(const Rect& a, const Rect& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

}  // namespace

ShownFrame::TextStamp ShownFrame::TextStamp::of(const DrawCommand& command) {
    // A command without text gets the all-zero stamp, so between two of them the command
    // comparison alone decides.
    if (!command.content) {
        return {};
    }
    return {command.content->generation(), command.content->start(), command.content->end()};
}

bool ShownFrame::drawsAsShown(const DrawCommand& command, std::size_t shown) const {
    return command == list_.commands()[shown] && TextStamp::of(command) == texts_[shown];
}

bool ShownFrame::showsAlready(const DrawList& next) const {
    const std::span<const DrawCommand> commands = next.commands();
    if (commands.size() != list_.commands().size()) {
        return false;
    }
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (!drawsAsShown(commands[i], i)) {
            return false;
        }
    }
    return true;
}

std::vector<Rect> ShownFrame::changedAreas(const DrawList& next, const Extents& extents,
                                           std::size_t maxAreas) const {
    const std::span<const DrawCommand> commands = next.commands();
    const std::size_t shown = list_.commands().size();
    std::vector<Rect> areas;
    const auto add = [&](const std::optional<Rect>& touched) {
        if (touched && !touched->empty()) {
            areas.push_back(*touched);
        }
    };
    if (commands.size() == shown) {
        // The same number of commands: each compared with the one in its place.
        for (std::size_t i = 0; i < shown; ++i) {
            if (!drawsAsShown(commands[i], i)) {
                // Both places count: the old one must lose what was there, the new one must be
                // painted.
                add(extents_[i]);
                add(extents[i]);
            }
        }
    } else {
        // Commands came or went: what lies between the common start and the common end
        // changed, on both sides.
        std::size_t front = 0;
        while (front < shown && front < commands.size() && drawsAsShown(commands[front], front)) {
            ++front;
        }
        std::size_t back = 0;
        // The bounds leave out what the common start took, so no command is counted twice. Shown A
        // B C against next A X B C gives front 1 and back 2, leaving only X; shown A A against
        // next A gives front 1 and back 0, leaving the second shown A.
        while (back < shown - front && back < commands.size() - front &&
               drawsAsShown(commands[commands.size() - 1 - back], shown - 1 - back)) {
            ++back;
        }
        for (std::size_t i = front; i < shown - back; ++i) {
            add(extents_[i]);
        }
        for (std::size_t i = front; i < commands.size() - back; ++i) {
            add(extents[i]);
        }
    }
    return joinAreas(std::move(areas), maxAreas);
}

void ShownFrame::show(DrawList& next, Extents& extents) {
    std::swap(list_, next);
    std::swap(extents_, extents);
    const std::span<const DrawCommand> commands = list_.commands();
    // Keeps one entry for each command even if the caller passed fewer; the added ones hold
    // nothing.
    extents_.resize(commands.size());
    texts_.resize(commands.size());
    std::transform(commands.begin(), commands.end(), texts_.begin(), &TextStamp::of);
}

void ShownFrame::forget() {
    list_.clear();
    texts_.clear();
    extents_.clear();
}

std::vector<Rect> joinAreas(std::vector<Rect> areas, std::size_t maxAreas) {
    // Overlapping areas become one, until none overlaps another.
    for (bool joined = true; joined;) {
        // A join restarts the search, because the grown area may reach one already passed over.
        joined = false;
        for (std::size_t i = 0; i < areas.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                if (overlap(areas[i], areas[j])) {
                    areas[i] = areas[i].unite(areas[j]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
            }
        }
    }
    // A limit of 0 acts as 1, as a join needs two areas.
    while (areas.size() > std::max<std::size_t>(maxAreas, 1)) {
        std::size_t best = 0, other = 1;
        float cheapest = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < areas.size(); ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                // Squares of side 10 at x 0 and x 20 in the same row unite to 30 by 10, so joining
                // them adds 300 - 100 - 100 = 100.
                const float added = area(areas[i].unite(areas[j])) - area(areas[i]) - area(areas[j]);
                if (added < cheapest) {
                    cheapest = added;
                    best = i;
                    other = j;
                }
            }
        }
        areas[best] = areas[best].unite(areas[other]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(other));
        // A joined area may now overlap a third one.
        const std::size_t left = areas.size();
        // With the present count as its limit, the nested call only joins overlaps and never
        // enters this loop.
        areas = joinAreas(std::move(areas), left);
    }
    return areas;
}

}  // namespace engine
