#pragma once

#include <string_view>

namespace tiffinora {

// The services library's diagnostic log. Every entry goes to the console as an information
// line and, while the scene holds an active object named "QVLogScrollView", is appended as a
// numbered entry to the text of that object's first child's first child (an engine::Label);
// a QVLogTail beside that label keeps only the newest entries on screen.
class QV {
  public:
    QV() = delete;

    static void Log(std::string_view text);
    // Accepted and dropped: errors of the services library are not shown anywhere.
    static void LogError(std::string_view text);

    // The number of the next on-screen entry. Process-wide and never reset: entries made
    // while no on-screen log exists do not use a number up.
    static inline int logCounter = 1;
};

}  // namespace tiffinora
