/*
 * Checks where the program puts its cache and where it looks for the pictures folder on a desktop
 * that follows the XDG conventions. environmentOf() stands in for the process environment, so each
 * case lists just the variables it needs. The cache cases are about names alone, while the
 * pictures cases write real user-dirs.dirs files below a temporary home. In both, an unusable
 * value is passed over and the next source is tried.
 */
#include "platform/os/user_directories.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "tests/support/temporary_directory.h"

namespace engine {
namespace {

using Variables = std::map<std::string, std::string>;

Environment environmentOf(const Variables& variables) {
    // The map is captured by value because callers pass temporaries; a reference would dangle once
    // the returned function is called later.
    return [variables](const char* name) -> std::optional<std::string> {
        const auto it = variables.find(name);
        return it != variables.end() ? std::optional<std::string>(it->second) : std::nullopt;
    };
}

TEST(UserDirectories, CacheAndDataFollowTheirXdgVariableThenHome) {
    // The variable counts only when it holds an absolute path; empty or relative, it gives way to
    // the folder below home. An absolute variable works even without a home, but with neither the
    // result is an empty path rather than one relative to the working directory.
    const struct {
        Variables variables;
        std::string home;
        std::string expected;
    } cases[] = {
        {{{"XDG_CACHE_HOME", "/var/cache/kid"}}, "/home/kid", "/var/cache/kid/tiffinora"},
        {{}, "/home/kid", "/home/kid/.cache/tiffinora"},
        {{{"XDG_CACHE_HOME", ""}}, "/home/kid", "/home/kid/.cache/tiffinora"},
        {{{"XDG_CACHE_HOME", "relative/cache"}}, "/home/kid", "/home/kid/.cache/tiffinora"},
        {{{"XDG_CACHE_HOME", "/var/cache/kid"}}, "", "/var/cache/kid/tiffinora"},
        {{}, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(xdgApplicationDirectory(environmentOf(c.variables), "XDG_CACHE_HOME", c.home, ".cache",
                                          "tiffinora"),
                  std::filesystem::path(c.expected))
            << c.home << " " << c.variables.size();
    }
}

// The desktop's user-dirs.dirs names the pictures folder first (wherever XDG_CONFIG_HOME puts
// it), then the environment, then ~/Pictures.
TEST(UserDirectories, PicturesGoWhereTheDesktopsUserDirsFileSays) {
    TemporaryDirectory dir;
    // Home lies inside the temporary directory, so the files of the real user play no part.
    const std::string home = (dir.path() / "home").string();
    const std::filesystem::path config = dir.path() / "home" / ".config";
    const std::filesystem::path otherConfig = dir.path() / "elsewhere";
    std::filesystem::create_directories(config);
    std::filesystem::create_directories(otherConfig);
    const auto userDirs = [](const std::filesystem::path& folder, const std::string& text) {
        std::ofstream(folder / "user-dirs.dirs") << text;
    };
    // "$HOME" in the file stands for the home passed in, and escaped quotes lose their
    // backslashes. "$HOME/" means that no folder is chosen, so that case moves on to /srv/pictures
    // from the environment. A relative value is skipped in the file as well as in the environment,
    // which leaves ~/Pictures.
    const struct {
        const char* name;
        std::string file;  // in ~/.config; none when empty
        Variables variables;
        std::string expected;
    } cases[] = {
        {"the desktop's $HOME form",
         "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         {},
         home + "/Bilder"},
        {"an absolute folder",
         "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/media/photos\"\n",
         {},
         "/media/photos"},
        {"escaped quotes", "XDG_PICTURES_DIR=\"$HOME/My \\\"Pictures\\\"\"\n", {}, home + "/My \"Pictures\""},
        {"the last line wins",
         "XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"\n",
         {},
         home + "/New"},
        {"the file before the environment",
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         {{"XDG_PICTURES_DIR", "/srv/pictures"}},
         home + "/Bilder"},
        {"a commented line is no line", "#XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", {}, home + "/Pictures"},
        {"home itself means none",
         "XDG_PICTURES_DIR=\"$HOME/\"\n",
         {{"XDG_PICTURES_DIR", "/srv/pictures"}},
         "/srv/pictures"},
        {"a relative value is no value", "XDG_PICTURES_DIR=\"Bilder\"\n", {}, home + "/Pictures"},
        {"no file: the environment", "", {{"XDG_PICTURES_DIR", "/srv/pictures"}}, "/srv/pictures"},
        {"no file, a relative variable: ~/Pictures",
         "",
         {{"XDG_PICTURES_DIR", "Photos"}},
         home + "/Pictures"},
        {"no file, no variable: ~/Pictures", "", {}, home + "/Pictures"},
    };
    for (const auto& c : cases) {
        // The file of the previous case must go first, or a case without a file would read it.
        // Removing a file that is not there is no error.
        std::filesystem::remove(config / "user-dirs.dirs");
        if (!c.file.empty()) {
            userDirs(config, c.file);
        }
        EXPECT_EQ(picturesFolder(environmentOf(c.variables), home), std::filesystem::path(c.expected))
            << c.name;
    }

    // XDG_CONFIG_HOME moves the file; the one in ~/.config is not read then.
    userDirs(config, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    // The two files name different folders, so the result shows which one was read. "$HOME" still
    // means the home directory, not the folder that holds the file.
    userDirs(otherConfig, "XDG_PICTURES_DIR=\"$HOME/Obrazy\"\n");
    EXPECT_EQ(picturesFolder(environmentOf({{"XDG_CONFIG_HOME", otherConfig.string()}}), home),
              std::filesystem::path(home + "/Obrazy"));
    // Without a home there is no ~/Pictures to fall back on, and the answer is an empty path.
    EXPECT_EQ(picturesFolder(environmentOf({}), ""), std::filesystem::path()) << "nothing known";
}

}  // namespace
}  // namespace engine
